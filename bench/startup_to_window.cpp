// Measures the time from starting a program to its first window being mapped on the X server,
// for the band and for the floor program, alternately, and prints both with their ratio.
//   bench_startup_to_window RUNS FOLDER BAND FLOOR
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// Starts the program in the folder and returns the milliseconds until a window is mapped.
double TimeToFirstMap(xcb_connection_t* connection, const char* folder, const char* program) {
    const auto start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder) != 0) _exit(127);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    double elapsed = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
        if (mapped) {
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Let the unmapping of the killed program's windows pass before the next run.
    usleep(200000);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        std::free(event);
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s RUNS FOLDER BAND FLOOR\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<double> band, floor;
    for (int i = 0; i < runs; ++i) {
        band.push_back(TimeToFirstMap(connection, argv[2], argv[3]));
        floor.push_back(TimeToFirstMap(connection, argv[2], argv[4]));
    }
    const double bandMs = Median(band), floorMs = Median(floor);
    std::printf("start-up to window shown (median of %d): band %.1f ms, minimal Qt window %.1f ms, "
                "ratio %.2f (target at most 1.30)\n",
                runs, bandMs, floorMs, bandMs / floorMs);
    xcb_disconnect(connection);
    return 0;
}
