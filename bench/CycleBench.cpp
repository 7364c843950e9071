// One fetch cycle over 40 pages of 8 local hosts that each take 200 ms to answer, side by side
// and one page after another, beside curl fetching the same 40 addresses 8 at a time.
#include "HeadlineScript.h"
#include "LocalSites.h"
#include "ScriptCheck.h"
#include "history/HistoryWindow.h"
#include "platform/fake/FakeHistoryView.h"
#include "retrieval/FetchCycle.h"
#include "retrieval/HttpClient.h"

#include <algorithm>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace zorvel {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPages = 40;
constexpr int kHosts = 8;
constexpr int kRounds = 3;

std::string Page(int n) {
    return "<html><body>" + bench::HeadlineMarkup(n) + "</body></html>";
}

template <class Run> double Seconds(Run run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The cycle zorvel-check runs, which starts the pages side by side.
double CheckSeconds(const bench::LocalSites& sites) {
    SearchScript script = bench::HeadlineScript(sites, kPages);
    HttpClient http(kFetchUserAgent, [] {});
    std::vector<check::EntryReport> reports;
    const double seconds = Seconds([&] { reports = check::CheckScript(script, http); });
    const auto failed = std::count_if(reports.begin(), reports.end(), [](const check::EntryReport& report) {
        return report.searchType == PageEntry && !report.ok;
    });
    if (failed > 0) std::fprintf(stderr, "%td pages failed\n", failed);
    return seconds;
}

// The same cycle asking for one page after another.
double SequentialSeconds(const bench::LocalSites& sites) {
    SearchScript script = bench::HeadlineScript(sites, kPages);
    const ShellState shell;
    FakeHistoryView view;
    HistoryWindow history(view, [](const std::string&) {});
    HttpClient http(kFetchUserAgent, [] {});
    FetchCycle cycle(shell, script, history, http, {});
    cycle.SetSideBySide(false);
    const double seconds = Seconds([&] { cycle.Run(); });
    if (history.Rows().Count() != kPages)
        std::fprintf(stderr, "%zu headlines of %d\n", history.Rows().Count(), kPages);
    return seconds;
}

double CurlSeconds(const bench::LocalSites& sites) {
    std::vector<std::string> args = {"curl", "--http1.0", "--parallel",         "--parallel-max",
                                     "8",    "--silent",  "--no-progress-meter"};
    for (int n = 0; n < kPages; ++n)
        args.insert(args.end(), {"http://" + sites.Address(n), "--output", "/dev/null"});
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "curl did not start: install the curl package\n");
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "curl failed\n");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace
} // namespace zorvel

int main() {
    using namespace zorvel;
    bench::LocalSites sites(kHosts, std::chrono::milliseconds(200), Page);
    std::vector<double> sideBySide, sequential, curl;
    for (int round = 0; round < kRounds; ++round) {
        curl.push_back(CurlSeconds(sites));
        sideBySide.push_back(CheckSeconds(sites));
        sequential.push_back(SequentialSeconds(sites));
    }
    const double reference = bench::Median(curl);
    std::printf("One cycle over %d pages of %d hosts answering in 200 ms, median of %d rounds:\n", kPages,
                kHosts, kRounds);
    std::printf("  curl --http1.0 --parallel --parallel-max 8   %6.3f s\n", reference);
    const double ratio = bench::Median(sideBySide) / reference;
    std::printf("  zorvel-check's cycle, side by side           %6.3f s   %5.2fx curl (target <= 1.3x) %s\n",
                bench::Median(sideBySide), ratio, ratio <= 1.3 ? "ok" : "MISSED");
    std::printf("  the same cycle, one page after another       %6.3f s   %5.2fx curl\n",
                bench::Median(sequential), bench::Median(sequential) / reference);
    return 0;
}
