// Marker suggestion on large and hostile pages, beside a plain find pass over the same page.
// Each row runs in a child process of its own, which builds the page, suggests markers for the
// headline at its end once, and reports its time and its peak memory: the page, and what the
// process grew by while suggesting, against the page's size.
//   bench_suggestion [MIB...]      page sizes in MiB, default 1 4 16
#include "base/Cp1252.h"
#include "suggestion/MarkerSuggestion.h"
#include "support/HostilePages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zorvel {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMiB = 1 << 20;
constexpr int kFindRounds = 5;
// The reference: the search for the title marker the band makes in the page at every cycle.
constexpr std::string_view kTitleMarker = "<h2 class=\"une\">";

template <class Run> double Seconds(Run run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Row {
    double suggestion = 0; // seconds
    double findPass = 0;   // seconds, the best of a few rounds
    double peak = 0;       // the page, and what the process grew by while suggesting
    double pageBytes = 0;
    char result[64] = {};
};

Row Measure(const test::PageShape& shape, std::size_t size) {
    Row row;
    const std::string page = test::ShapedPage(shape, size);
    row.pageBytes = static_cast<double>(page.size());
    const long before = PeakKiB();
    Suggestion suggestion;
    row.suggestion = Seconds([&] {
        suggestion = SuggestMarkers({"exemple.fr/", std::string(test::kShapedHeadline), ""}, page);
    });
    row.peak = row.pageBytes + static_cast<double>(PeakKiB() - before) * 1024;
    row.findPass = 1e9;
    for (int round = 0; round < kFindRounds; ++round) {
        std::size_t found = 0;
        row.findPass =
            std::min(row.findPass, Seconds([&] { found = std::string_view(page).find(kTitleMarker); }));
        if (found == std::string_view::npos) std::abort();
    }
    const std::string result = suggestion.found ? "found " + suggestion.link : suggestion.reason;
    std::snprintf(row.result, sizeof row.result, "%s", result.c_str());
    return row;
}

// Runs one row in a child, so that its peak memory is its own.
bool MeasureApart(const test::PageShape& shape, std::size_t size, Row& row) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const Row measured = Measure(shape, size);
        const bool written = write(pipeEnds[1], &measured, sizeof measured) == sizeof measured;
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    const bool read = child > 0 && ::read(pipeEnds[0], &row, sizeof row) == sizeof row;
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace
} // namespace zorvel

int main(int argc, char** argv) {
    using namespace zorvel;
    std::vector<double> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atof(argv[i]));
    if (sizes.empty()) sizes = {1, 4, 16};

    std::printf("Suggesting markers for the headline at the end of a page, beside a find pass for its title "
                "marker:\n");
    std::printf("%-27s %9s %11s %12s %9s %11s %6s  %s\n", "page", "size", "suggestion", "find pass", "ratio",
                "peak memory", "/page", "result");
    for (const test::PageShape& shape : test::kPageShapes) {
        for (const double mib : sizes) {
            Row row;
            if (!MeasureApart(shape, static_cast<std::size_t>(mib * kMiB), row)) {
                std::printf("%-27s %5.2f MiB   failed\n", shape.name, mib);
                continue;
            }
            std::printf("%-27s %5.2f MiB %9.3f s %9.3f ms %8.0fx %7.1f MiB %5.1fx  %s\n", shape.name,
                        row.pageBytes / kMiB, row.suggestion, row.findPass * 1e3,
                        row.suggestion / row.findPass, row.peak / kMiB, row.peak / row.pageBytes, row.result);
            std::fflush(stdout);
        }
    }
    return 0;
}
