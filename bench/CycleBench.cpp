// One fetch cycle over 40 pages of 8 local hosts that each take 200 ms to answer, side by side
// and one page after another, beside curl fetching the same 40 addresses 8 at a time; then the
// side by side cycle and curl again, both through a local proxy.
#include "HeadlineScript.h"
#include "LocalSites.h"
#include "ScriptCheck.h"
#include "http/HttpClient.h"
#include "retrieval_http/Tinyproxy.h"
#include "support/CycleWorld.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>

// Measures how close the program's own fetch cycle comes to curl on pages whose cost is almost all
// waiting. One set of local sites lives through the whole run, and in each round every variant
// runs once against it, so that a slow spell of the machine touches them all. Each variant returns
// wall-clock seconds, and the medians are divided by curl's. Without a proxy the second table is
// skipped.
extern char** environ;

namespace zorvel {
namespace {

using Clock = std::chrono::steady_clock;
// With 200 ms an answer, one page after another needs at least 40 x 0.2 = 8 s, and 8 at a time at
// least 40 / 8 x 0.2 = 1 s.
constexpr int kPages = 40;
constexpr int kHosts = 8;
constexpr int kRounds = 3;
// The proxy is started with this pair and both clients log in with it. curl receives it joined by
// a colon, so the user name must not contain one.
constexpr const char* kProxyUser = "relay";
constexpr const char* kProxyPassword = "s3cret";

std::string Page(int n) {
    return "<html><body>" + bench::HeadlineMarkup(n) + "</body></html>";
}

template <class Run> double Seconds(Run run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The cycle zorvel-check runs, which starts the pages side by side; every page goes through
// `proxy` when there is one, as the first entry names it.
double CheckSeconds(const bench::LocalSites& sites, const test::Tinyproxy* proxy) {
    SearchScript script = bench::HeadlineScript(sites, kPages);
    if (proxy) {
        script[0].useProxy = 1;
        script[0].proxyAddress = "127.0.0.1";
        script[0].proxyPort = proxy->Port();
        script[0].proxyUser = kProxyUser;
        script[0].proxyPassword = kProxyPassword;
    }
    // Made before the clock starts, so that setting up the client is not timed.
    HttpClient http(kFetchUserAgent, [] {});
    std::vector<check::EntryReport> reports;
    const double seconds = Seconds([&] { reports = check::CheckScript(script, http); });
    // Title and link entries are left out: one page that fails counts once, not three times.
    const auto failed = std::count_if(reports.begin(), reports.end(), [](const check::EntryReport& report) {
        return report.searchType == PageEntry && !report.ok;
    });
    if (failed > 0) std::fprintf(stderr, "%td pages failed\n", failed);
    return seconds;
}

// The same cycle asking for one page after another.
double SequentialSeconds(const bench::LocalSites& sites) {
    test::CycleWorld world;
    world.script = bench::HeadlineScript(sites, kPages);
    HttpClient http(kFetchUserAgent, [] {});
    auto& cycle = world.Cycle(http, false);
    const double seconds = Seconds([&] { cycle.Run(); });
    // Each page's headline carries its own number and the history starts empty, so a full cycle
    // leaves one row a page.
    if (world.history.Rows().Count() != kPages)
        std::fprintf(stderr, "%zu headlines of %d\n", world.history.Rows().Count(), kPages);
    return seconds;
}

// The time includes starting the curl process, as well as its transfers.
double CurlSeconds(const bench::LocalSites& sites, const test::Tinyproxy* proxy) {
    std::vector<std::string> args = {"curl", "--http1.1", "--parallel",         "--parallel-max",
                                     "8",    "--silent",  "--no-progress-meter"};
    if (proxy)
        args.insert(args.end(), {"--proxy", "http://127.0.0.1:" + std::to_string(proxy->Port()),
                                 "--proxy-user", std::string(kProxyUser) + ":" + kProxyPassword});
    // Each address needs its own --output, or its page would be written into the printed table.
    for (int n = 0; n < kPages; ++n)
        args.insert(args.end(), {"http://" + sites.Address(n), "--output", "/dev/null"});
    // These pointers borrow the strings in args, so args must be complete by now and outlive the
    // spawn.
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
    // The spawn returns while curl is still running; the wait makes the time cover all its
    // transfers.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "curl failed\n");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace
} // namespace zorvel

int main() {
    using namespace zorvel;
    bench::LocalSites sites(kHosts, std::chrono::milliseconds(200), Page);
    std::optional<test::Tinyproxy> proxy;
    try {
        // If the constructor throws, the optional stays empty, and the rounds and the table below
        // leave the proxy out.
        proxy.emplace(kProxyUser, kProxyPassword);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: install the tinyproxy package for the rows through a proxy\n",
                     error.what());
    }
    std::vector<double> sideBySide, sequential, curl, proxied, curlProxied;
    for (int round = 0; round < kRounds; ++round) {
        curl.push_back(CurlSeconds(sites, nullptr));
        sideBySide.push_back(CheckSeconds(sites, nullptr));
        sequential.push_back(SequentialSeconds(sites));
        if (!proxy) continue;
        curlProxied.push_back(CurlSeconds(sites, &*proxy));
        proxied.push_back(CheckSeconds(sites, &*proxy));
    }
    // Of 3 sorted values the median is the one at index 3 / 2 = 1.
    const double reference = bench::Median(curl);
    // The 200 ms here, and the 8 in curl's label, are plain text: change them together with the
    // sites' delay and curl's arguments.
    std::printf("One cycle over %d pages of %d hosts answering in 200 ms, median of %d rounds:\n", kPages,
                kHosts, kRounds);
    std::printf("  curl --http1.1 --parallel --parallel-max 8   %6.3f s\n", reference);
    // For example, 1.2 s beside curl's 1.0 s gives 1.20x and "ok", 1.4 s gives "MISSED". The exit
    // status is 0 either way.
    const double ratio = bench::Median(sideBySide) / reference;
    std::printf("  zorvel-check's cycle, side by side           %6.3f s   %5.2fx curl (target <= 1.3x) %s\n",
                bench::Median(sideBySide), ratio, ratio <= 1.3 ? "ok" : "MISSED");
    std::printf("  the same cycle, one page after another       %6.3f s   %5.2fx curl\n",
                bench::Median(sequential), bench::Median(sequential) / reference);
    // The proxied lists are empty here, and Median needs at least one value.
    if (!proxy) return 0;
    // Through the proxy each host still gets its two connections; only the total is shared.
    const double proxiedReference = bench::Median(curlProxied);
    const double proxiedRatio = bench::Median(proxied) / proxiedReference;
    std::printf("Through a local proxy:\n");
    std::printf("  curl --parallel --parallel-max 8 --proxy     %6.3f s\n", proxiedReference);
    std::printf("  zorvel-check's cycle, side by side           %6.3f s   %5.2fx curl (target <= 1.3x) %s\n",
                bench::Median(proxied), proxiedRatio, proxiedRatio <= 1.3 ? "ok" : "MISSED");
    return 0;
}
