#include "base/Cp1252.h"
#include "http/HttpClient.h"
#include "retrieval_http/HostileServers.h"
#include "support/CycleWorld.h"
#include "support/TrayStateNames.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace zorvel {
namespace {

using namespace std::chrono_literals;

// Reads the high-water mark of resident memory, which Linux gives in KiB. It never falls, so the
// difference of two readings is how far the peak rose between them.
long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

SearchEntry Entry(int type, std::vector<SearchMarker> markers = {}) {
    SearchEntry entry;
    entry.searchType = type;
    if (type != PageEntry) entry.searchItems = std::move(markers);
    return entry;
}

// The whole fetch cycle, with the real client, against each hostile server in turn: the hostile
// page is followed by a good one, so the cycle must get past it, and a second cycle must run.
class FetchCycleHostileTest : public testing::Test {
protected:
    FetchCycleHostileTest() {
        // Runs on a server thread while the test reads the count, hence the atomic `goodRequests`.
        good->Get("/news", [this](const httplib::Request&, httplib::Response& response) {
            ++goodRequests;
            response.set_content("<h1>Bonne nouvelle</h1><a href='/ok'>", "text/html");
        });
        good.Start();
    }

    // A hostile page and a good page, each with a title and a link entry.
    SearchScript Script(const std::string& hostilePage) {
        const std::vector<SearchMarker> title = {{"<h1>"}, {"</h1>", false, true}};
        const std::vector<SearchMarker> link = {{"href='/"}, {"'", false, true}};
        SearchScript script = {Entry(PageEntry), Entry(TitleEntry, title), Entry(LinkEntry, link),
                               Entry(PageEntry), Entry(TitleEntry, title), Entry(LinkEntry, link)};
        script[0].value = hostilePage;
        script[1].caption = "Hostile";
        script[3].value = "127.0.0.1:" + std::to_string(good.Port()) + "/news";
        script[4].caption = "Bon";
        return script;
    }

    test::HostileServers hostile;
    test::TestServer<> good;
    std::atomic<int> goodRequests = 0;
    // Short limits keep the test quick; the band's own are longer but just as firm.
    HttpClient client{kFetchUserAgent, [] {}, HttpLimits{2000ms, 700ms, 1024 * 1024}};
};

TEST_F(FetchCycleHostileTest, EachCycleEndsRedWhereARequestFailedAndTheNextOneRuns) {
    struct Case {
        std::string page;
        bool fails;           // the request, or the markers on what it read
        std::string headline; // of the hostile page's title entry
        // History rows: the fallback headline is new, the error of markers that find nothing no news.
        std::size_t rows = 2;
    };
    const std::string host = "127.0.0.1:" + std::to_string(hostile.server.Port());
    const std::string unavailable = "Information non disponible.";
    const Case cases[] = {
        {host + "/silent", true, unavailable},
        {host + "/trickle", true, unavailable},
        {host + "/endless", true, unavailable},
        {host + "/huge", true, unavailable},
        {host + "/gzip-bomb", true, unavailable},
        {"127.0.0.1:" + std::to_string(hostile.resetting.Port()) + "/reset", true, unavailable},
        {host + "/bad-chunks", true, unavailable},
        {host + "/short-body", true, unavailable},
        {host + "/long-body", true, FromUtf8("Chaîne de caractères non trouvée !"), 1},
        {host + "/nul", false, FromUtf8("a b\x7Fÿ")},
        {host + "/huge-header", true, unavailable},
        {host + "/long-title", false, std::string(140, 'T') + "..."},
        {host + "/coded/gzip/cut/sized", true, unavailable},
        {host + "/coded/deflate/cut/chunked", true, unavailable},
        {host + "/coded/raw-deflate/whole/unsized", false, "Titre entier"},
    };
    const long memoryBefore = PeakMemoryKiB();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        test::CycleWorld world;
        world.script = Script(c.page);
        auto& cycle = world.Cycle(client);
        const auto& tray = world.tray;
        const auto& history = world.history;
        const int goodBefore = goodRequests;

        const auto started = std::chrono::steady_clock::now();
        cycle.Run();
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        RecordProperty(c.page.substr(c.page.find('/')), std::to_string(took.count()) + " ms");
        EXPECT_EQ(tray, (c.fails ? std::vector<TrayState>{TrayState::Green, TrayState::Red}
                                 : std::vector<TrayState>{TrayState::Green, TrayState::Blue}));
        EXPECT_FALSE(cycle.State().cycleBusy);
        EXPECT_EQ(cycle.Board().At(1).text, c.headline);
        EXPECT_EQ(cycle.Board().At(4).text, "Bonne nouvelle")
            << "the page after the hostile one is still read";
        EXPECT_EQ(history.Rows().Count(), c.rows);

        world.tray.clear();
        cycle.Run();
        EXPECT_EQ(tray.front(), TrayState::Green) << "the next cycle runs";
        EXPECT_EQ(goodRequests - goodBefore, 2);
    }
    // Bodies are cut at the client's limit, so no answer can fill the memory.
    const long growthKiB = PeakMemoryKiB() - memoryBefore;
    RecordProperty("peak memory growth", std::to_string(growthKiB) + " KiB");
    EXPECT_LT(growthKiB, 48 * 1024);
}

} // namespace
} // namespace zorvel
