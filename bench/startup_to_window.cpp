// Measures the time from starting a program to its first window being mapped on the X server,
// for the floor program and each program named after it, in turn, and prints their medians with
// their ratios to the floor. The first program is the band, which has a target.
//   bench_startup_to_window RUNS FOLDER FLOOR BAND [REFERENCE...]
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s RUNS FOLDER FLOOR BAND [REFERENCE...]\n", argv[0]);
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

    const std::vector<const char*> programs(argv + 3, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    for (int i = 0; i < runs; ++i)
        for (std::size_t p = 0; p < programs.size(); ++p)
            times[p].push_back(TimeToFirstMap(connection, argv[2], programs[p]));
    const double floorMs = Median(times[0]);
    std::printf("start-up to window shown (median of %d): minimal Qt window %.1f ms\n", runs, floorMs);
    for (std::size_t p = 1; p < programs.size(); ++p) {
        const double ms = Median(times[p]);
        const char* slash = std::strrchr(programs[p], '/');
        std::printf("  %s: %.1f ms, ratio %.2f%s\n", slash ? slash + 1 : programs[p], ms, ms / floorMs,
                    p == 1 ? " (target at most 1.30)" : "");
    }
    xcb_disconnect(connection);
    return 0;
}
