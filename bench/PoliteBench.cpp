// One fetch cycle over 20 local pages that do not change, after a first cycle that learnt
// their validators, against four kinds of site: one that honours neither validators nor
// compression (the reference), one that answers 304 to a page that has not changed, one that
// gzips its pages, and one that does both. The client is the same in all four: it always asks
// with validators and accepts gzip. Bytes are counted where the site writes them.
#include "HeadlineScript.h"
#include "LocalSites.h"
#include "http/HttpClient.h"
#include "retrieval_http/TestServer.h"
#include "support/CycleWorld.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace zorvel {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kPages = 20;
constexpr int kHosts = 4;
constexpr int kRounds = 51;

struct Way {
    const char* name;
    bool validators, gzip;
};
constexpr Way kWays[] = {
    {"plain (reference)", false, false},
    {"validators only", true, false},
    {"compression only", false, true},
    {"both", true, true},
};

// About 40 KB of a news page's markup: a menu, teasers of varied words, a footer, and the
// headline the script cuts out.
std::string PageText(int n) {
    static const char* const kWords[] = {
        "le",      "gouvernement", "annonce",  "une",    "projet", "des",    "retraites", "pour", "la",
        "semaine", "selon",        "ministre", "budget", "villes", "maires", "contre",    "plan", "vote"};
    std::string page = "<html><head><title>Journal " + std::to_string(n) +
                       "</title><link rel=stylesheet href=/s.css></head><body><ul class=menu>";
    for (int i = 0; i < 30; ++i)
        page +=
            "<li><a href=\"/rubrique/" + std::to_string(i) + "\">Rubrique " + std::to_string(i) + "</a></li>";
    page += "</ul>" + bench::HeadlineMarkup(n);
    unsigned seed = static_cast<unsigned>(n) * 2654435761u + 1;
    while (page.size() < 40'000) {
        page += "<div class=\"teaser\"><a href=\"/article/" + std::to_string(seed % 100000) + ".html\"><p>";
        for (int word = 0; word < 24; ++word) {
            seed = seed * 1103515245u + 12345u;
            page += kWords[(seed >> 16) % std::size(kWords)];
            page += ' ';
        }
        page += "</p></a></div>\n";
    }
    return page + "<footer>Tous droits r\xE9serv\xE9s</footer></body></html>";
}

// What the client read: the status line, the header lines and the body, as the site wrote them.
std::size_t BytesSent(const httplib::Response& response) {
    // "HTTP/1.1 200 OK" or "HTTP/1.1 304 Not Modified", and the blank line after the headers.
    std::size_t bytes = std::string("HTTP/1.1 200 \r\n\r\n").size() +
                        std::string(response.status == 304 ? "Not Modified" : "OK").size();
    for (const auto& [name, value] : response.headers)
        bytes += name.size() + value.size() + 4;
    const auto length = response.get_header_value("Content-Length");
    return bytes + (length.empty() ? 0 : std::stoul(length));
}

// One client and one cycle that live through every round, as in the band.
struct Run : test::CycleWorld {
    explicit Run(const bench::LocalSites& sites) {
        script = bench::HeadlineScript(sites, kPages);
        Cycle(http);
    }
    HttpClient http{kFetchUserAgent, [] {}};
    std::vector<double> seconds;
    std::size_t bytes = 0;
};

} // namespace
} // namespace zorvel

int main() {
    using namespace zorvel;
    std::vector<test::SitePage> pages;
    for (int n = 0; n < kPages; ++n) {
        const auto text = PageText(n);
        pages.push_back({text, "text/html; charset=windows-1252", "\"p" + std::to_string(n) + "\"",
                         "Tue, 15 Dec 2026 10:00:00 GMT", test::Gzip(text)});
    }
    // Which way the sites answer now; the requests of one cycle all come in the same way.
    std::atomic<int> way = 0;
    std::atomic<std::size_t> bytes = 0;
    bench::LocalSites sites(
        kHosts, std::chrono::milliseconds(0),
        [&](int n, const httplib::Request& request, httplib::Response& response) {
            auto page = pages.at(static_cast<std::size_t>(n));
            if (!kWays[way].validators) page.etag = page.lastModified = "";
            if (!kWays[way].gzip) page.gzipped.clear();
            test::Answer(request, response, page);
        },
        [&](const httplib::Request&, const httplib::Response& response) { bytes += BytesSent(response); });

    std::vector<std::unique_ptr<Run>> runs;
    for (std::size_t w = 0; w < std::size(kWays); ++w) {
        way = static_cast<int>(w);
        runs.push_back(std::make_unique<Run>(sites));
        runs.back()->current->Run(); // learns the validators and the headlines
    }
    for (int round = 0; round < kRounds; ++round)
        for (std::size_t w = 0; w < std::size(kWays); ++w) {
            auto& run = *runs[w];
            way = static_cast<int>(w);
            bytes = 0;
            const auto start = SteadyClock::now();
            run.current->Run();
            run.seconds.push_back(std::chrono::duration<double>(SteadyClock::now() - start).count());
            run.bytes = bytes;
            if (run.history.Rows().Count() != kPages || run.lamp.State() != TrayState::Blue)
                std::fprintf(stderr, "%s: %zu headlines of %d, tray %d\n", kWays[w].name,
                             run.history.Rows().Count(), kPages, static_cast<int>(run.lamp.State()));
        }

    const double plainSeconds = bench::Median(runs[0]->seconds);
    const auto plainBytes = static_cast<double>(runs[0]->bytes);
    std::printf("One cycle over %d unchanged pages of about 40 KB on %d local hosts, after a first cycle;\n"
                "bytes the sites sent, and the median time of %d rounds:\n",
                kPages, kHosts, kRounds);
    for (std::size_t w = 0; w < std::size(kWays); ++w) {
        const auto& run = *runs[w];
        std::printf("  %-18s %9zu bytes %6.3fx plain   %7.2f ms %5.2fx plain\n", kWays[w].name, run.bytes,
                    static_cast<double>(run.bytes) / plainBytes, bench::Median(run.seconds) * 1000,
                    bench::Median(run.seconds) / plainSeconds);
    }
    return 0;
}
