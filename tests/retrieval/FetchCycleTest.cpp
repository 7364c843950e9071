#include "retrieval/FetchCycle.h"

#include "http/PageAddresses.h"
#include "support/CycleWorld.h"
#include "support/RowName.h"
#include "support/ScriptedHttp.h"
#include "support/TrayStateNames.h"

#include <gtest/gtest.h>
#include <optional>

namespace zorvel {
namespace {

using test::ScriptedHttp;

// Builds script entries the way the reader does, without files.
SearchEntry Page(const std::string& url, const std::string& user = "") {
    SearchEntry entry;
    entry.searchType = PageEntry;
    entry.value = url;
    entry.user = user;
    entry.password = user.empty() ? "" : "secret";
    return entry;
}

SearchEntry Marked(int type, std::vector<SearchMarker> items, const std::string& caption = "") {
    SearchEntry entry;
    entry.searchType = type;
    entry.searchItems = std::move(items);
    entry.caption = caption;
    return entry;
}

SearchEntry Title(const std::string& section) {
    return Marked(TitleEntry, {{"<h2 class=\"" + section + "\">"}, {"</h2>", false, true}}, section);
}

SearchEntry Link(const std::string& section) {
    return Marked(LinkEntry, {{"<h2 class=\"" + section + "\">"}, {"href='/"}, {"'", false, true}});
}

std::string FrontPage(const std::string& first, const std::string& second) {
    return "<h2 class=\"a\">" + first + "</h2><a href='/a/1.html'>\r\n<h2 class=\"b\">" + second +
           "</h2><a href='/b/2.html'>";
}

class FetchCycleTest : public testing::Test, protected test::CycleWorld {
protected:
    FetchCycleTest() {
        script = {Page("site/news/"), Title("a"), Link("a"), Title("b"), Link("b")};
        http.answers["http://site/news/"] = {FrontPage("Premier", "Second")};
    }

    FetchCycle& Cycle() { return CycleWorld::Cycle(http); }

    ScriptedHttp http;
};

TEST_F(FetchCycleTest, FirstCycleHandsEveryHeadlineToHistoryAndArchive) {
    Cycle().Run();
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green, TrayState::Blue}));
    EXPECT_FALSE(State().cycleBusy);
    EXPECT_TRUE(State().titlesSeen);
    ASSERT_EQ(history.Rows().Count(), 2u);
    EXPECT_EQ(history.Rows().HeadlineText(0), "b Second");
    EXPECT_EQ(history.Rows().DateText(0), "15/12/2026 09:30:05");
    EXPECT_EQ(*history.Rows().Link(0), "http://site/b/2.html");
    EXPECT_EQ(history.Rows().HeadlineText(1), "a Premier");
    EXPECT_EQ(view.rows[0], "15/12/2026 09:30:05 | b Second");
    EXPECT_EQ(archive, (std::vector<std::string>{"http://site/a/1.html 15/12/2026 09:30:05-a Premier",
                                                 "http://site/b/2.html 15/12/2026 09:30:05-b Second"}));
}

TEST_F(FetchCycleTest, OnlyChangedHeadlinesAddRowsAndMidnightHasNoTime) {
    auto& cycle = Cycle();
    cycle.Run();
    http.answers["http://site/news/"] = {FrontPage("Premier", "Nouveau")};
    platform.localNow = {2026, 12, 16, 0, 0, 0};
    cycle.Run();
    ASSERT_EQ(history.Rows().Count(), 3u);
    EXPECT_EQ(history.Rows().HeadlineText(0), "b Nouveau");
    EXPECT_EQ(history.Rows().DateText(0), "16/12/2026");
    EXPECT_FALSE(Board().At(1).changed);
    EXPECT_TRUE(Board().At(3).changed);

    // Back to a headline already listed with the same link: changed, but no new row.
    http.answers["http://site/news/"] = {FrontPage("Premier", "Second")};
    const auto newHeadlines = Board().At(3).newHeadlines;
    cycle.Run();
    EXPECT_TRUE(Board().At(3).changed);
    EXPECT_EQ(history.Rows().Count(), 3u);
    EXPECT_EQ(Board().At(3).newHeadlines, newHeadlines) << "the band keeps its count of shows";
}

TEST_F(FetchCycleTest, FailedPageTurnsTrayRedAndTheCycleGoesOn) {
    script.push_back(Page("down/"));
    script.push_back(Title("c"));
    script.push_back(Page("site/news/"));
    script.push_back(Title("a"));
    auto& cycle = Cycle();
    cycle.Run();
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green, TrayState::Red}));
    EXPECT_EQ(Board().At(6).text, "Information non disponible.");
    EXPECT_EQ(Board().At(8).text, "Premier") << "a later page still counts";
    EXPECT_EQ(http.requests.size(), 3u);

    http.answers["http://down/"] = {"<h2 class=\"c\">Revenu</h2>"};
    tray.clear();
    cycle.Run();
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green, TrayState::Blue}));
}

// Which of the front page's two sections keep their markup, and what the cycle makes of the rest.
struct BrokenSections {
    const char* name;
    bool aKept, bKept;
    std::size_t rows; // history rows of the broken cycle, after the first cycle's two
};

class MarkersFindNothing : public FetchCycleTest, public testing::WithParamInterface<BrokenSections> {};

TEST_P(MarkersFindNothing, TheErrorIsNoNewsAndThePageIsNamedOnce) {
    const auto& c = GetParam();
    auto& cycle = Cycle();
    cycle.Run();
    auto section = [](const char* id, bool kept, const char* text) {
        return std::string(kept ? "<h2 class=\"" : "<h3 class=\"") + id + "\">" + text + "</h2><a href='/" +
               id + "/new.html'>";
    };
    http.answers["http://site/news/"] = {section("a", c.aKept, "Autre a") + section("b", c.bKept, "Autre b")};
    tray.clear();
    cycle.Run();
    EXPECT_EQ(history.Rows().Count(), 2 + c.rows);
    for (const auto& row : archive)
        EXPECT_EQ(row.find("non trouv"), std::string::npos) << row;
    for (const auto& [index, kept] : {std::pair{1u, c.aKept}, std::pair{3u, c.bKept}}) {
        EXPECT_EQ(Board().At(index).failed, !kept) << index;
        EXPECT_TRUE(Board().At(index).changed) << "the error is the entry's value, changed as before";
    }
    ASSERT_EQ(State().failedPages.size(), 1u) << "one page, however many of its entries failed";
    EXPECT_EQ(State().failedPages[0], (FailedPage{.url = "http://site/news/", .markersMissing = true}));
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green, TrayState::Red}));
}

INSTANTIATE_TEST_SUITE_P(FetchCycle, MarkersFindNothing,
                         testing::Values(BrokenSections{"OneOfTwoSections", true, false, 1},
                                         BrokenSections{"BothSections", false, false, 0}),
                         test::RowName{});

TEST_F(FetchCycleTest, APageBackFromFailingWithTheSameHeadlineHasNothingNew) {
    auto& cycle = Cycle();
    cycle.Run();
    const auto changes = Board().At(1).changes;
    http.answers["http://site/news/"] = {"<p>nothing here</p>"};
    cycle.Run();
    http.answers["http://site/news/"].fails = true;
    cycle.Run();
    EXPECT_TRUE(Board().At(1).failed) << "a page left unread does not mend its entries";

    http.answers["http://site/news/"] = {FrontPage("Premier", "Nouveau")};
    cycle.Run();
    EXPECT_FALSE(Board().At(1).failed);
    EXPECT_EQ(Board().At(1).changes, changes) << "the band does not show the old headline as new";
    EXPECT_EQ(Board().At(3).changes, changes + 1);
    ASSERT_EQ(history.Rows().Count(), 3u);
    EXPECT_EQ(history.Rows().HeadlineText(0), "b Nouveau");
}

TEST_F(FetchCycleTest, TitleAndLinkBeforeAnyPage) {
    script = {Title("a"), Link("a")};
    Cycle().Run();
    EXPECT_EQ(Board().At(0).text, "Information non disponible.");
    EXPECT_TRUE(Board().At(0).changed);
    ASSERT_EQ(history.Rows().Count(), 1u);
    EXPECT_EQ(*history.Rows().Link(0), "");
}

TEST_F(FetchCycleTest, CredentialsOnlyWhereTheEntryHasAUserAndTheProxyStays) {
    script = {Page("one/", "alice"), Page("two/"), Page("three/")};
    script[0].useProxy = 1;
    script[0].proxyAddress = "proxy";
    script[0].proxyPort = 3128;
    Cycle().Run();
    EXPECT_EQ(http.credentials, (std::vector<std::string>{"alice/secret/on", "//off", "//off"}));
    EXPECT_EQ(http.proxies, (std::vector<std::string>(3, "proxy:3128")));
}

TEST_F(FetchCycleTest, ProxyAskingForAuthorizationGetsOneRepeat) {
    http.answers["http://site/news/"].asksProxyAuthorization = true;
    Cycle().Run();
    EXPECT_EQ(http.requests.size(), 2u);
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green, TrayState::Blue}));
    EXPECT_EQ(history.Rows().Count(), 2u);
}

TEST_F(FetchCycleTest, RefreshDuringACycleChangesNothing) {
    auto& cycle = Cycle();
    http.answers["http://site/news/"].whileWaiting = [&] { cycle.Run(); };
    cycle.Run();
    EXPECT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green, TrayState::Blue}));
}

TEST_F(FetchCycleTest, ShutdownWhileAPageWaitsTouchesNothing) {
    auto& cycle = Cycle();
    http.answers["http://site/news/"].whileWaiting = [&] {
        shell.closing = true;
        http.Disconnect();
        cycle.Stop();
    };
    cycle.Run();
    EXPECT_TRUE(State().cycleBusy) << "a return on closing leaves the cycle marked busy";
    EXPECT_EQ(history.Rows().Count(), 0u);
    EXPECT_TRUE(archive.empty());
    EXPECT_EQ(tray, (std::vector<TrayState>{TrayState::Green}));
}

// The shutdown comes as a window message while the cycle pumps them: it removes the tray icon
// and stops the cycle. Whatever entry was to follow, the cycle touches neither again.
// The moment in the cycle at which the shutdown's message runs, and the history rows it leaves.
enum class ShutdownMoment { BeforeThePage, AfterThePage, InTheHandOff };
struct ShutdownInThePump {
    const char* name;
    ShutdownMoment moment;
    std::size_t rows;
};

class ShutdownInTheCycle : public FetchCycleTest, public testing::WithParamInterface<ShutdownInThePump> {};

TEST_P(ShutdownInTheCycle, LeavesTheRemovedIconAlone) {
    const auto& c = GetParam();
    std::optional<std::size_t> trayCallsWhenRemoved;
    auto postShutdown = [&] {
        platform.Post([&] {
            shell.closing = true;
            trayCallsWhenRemoved = tray.size();
            current->Stop();
        });
    };
    if (c.moment == ShutdownMoment::BeforeThePage) postShutdown();
    if (c.moment == ShutdownMoment::AfterThePage)
        http.answers["http://site/news/"].whileWaiting = postShutdown;
    if (c.moment == ShutdownMoment::InTheHandOff) onWakeUp = postShutdown;
    Cycle().Run();
    ASSERT_TRUE(trayCallsWhenRemoved);
    EXPECT_EQ(tray.size(), *trayCallsWhenRemoved) << "no tray call after the icon is removed";
    EXPECT_TRUE(State().cycleBusy) << "a return on closing leaves the cycle marked busy";
    EXPECT_EQ(history.Rows().Count(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    FetchCycle, ShutdownInTheCycle,
    testing::Values(ShutdownInThePump{"BeforeThePageIsAskedFor", ShutdownMoment::BeforeThePage, 0},
                    // A title entry follows the page fetch.
                    ShutdownInThePump{"AfterAPageFetch", ShutdownMoment::AfterThePage, 0},
                    ShutdownInThePump{"InTheFirstHandOff", ShutdownMoment::InTheHandOff, 1}),
    test::RowName{});

TEST_F(FetchCycleTest, HistoryEmptiedDuringAHandOffKeepsNoHalfRow) {
    script.resize(3);
    onWakeUp = [&] { platform.Post([&] { history.Reset(); }); };
    Cycle().Run();
    EXPECT_EQ(history.Rows().Count(), 0u);
    EXPECT_TRUE(view.rows.empty());
    EXPECT_FALSE(State().cycleBusy);
    ASSERT_EQ(archive.size(), 1u) << "the headline is still archived";
}

TEST_F(FetchCycleTest, UncaughtErrorEndsTheCycleButLeavesItFree) {
    onWakeUp = [] { throw std::runtime_error("the band failed to wake"); };
    auto& cycle = Cycle();
    EXPECT_THROW(cycle.Run(), std::runtime_error);
    EXPECT_FALSE(State().cycleBusy);
}

TEST_F(FetchCycleTest, CheckInAfterFirstCycleRetriedUntilItSucceeds) {
    const std::string service = "http://service/updatezorvel.jsp?c=0";
    checkInUrl = service;
    auto& cycle = Cycle();

    cycle.Run(); // the service is down
    EXPECT_FALSE(State().checkInDone);
    EXPECT_EQ(tray.back(), TrayState::Red);
    EXPECT_FALSE(State().cycleBusy);

    http.answers[service] = {"[CLIENT]\r\n12\r\n"};
    cycle.Run();
    EXPECT_TRUE(State().checkInDone);
    EXPECT_EQ(replies, (std::vector<std::string>{"[CLIENT]\r\n12\r\n"}));
    EXPECT_EQ(tray.back(), TrayState::Blue);

    cycle.Run();
    EXPECT_EQ(std::count(http.requests.begin(), http.requests.end(), service), 2);
}

TEST_F(FetchCycleTest, NoCheckInWithoutAServiceHostOrBeforeAnyTitle) {
    checkInUrl.clear();
    Cycle().Run();
    EXPECT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(tray.back(), TrayState::Blue);

    script = {Page("site/news/")};
    shell = ShellState{};
    checkInUrl = "http://service/x";
    Cycle().Run();
    EXPECT_EQ(http.requests.size(), 2u) << "no title seen yet: no check-in";
}

TEST(PageUrl, SchemeKeptWhenWrittenElseHttpPrefixed) {
    EXPECT_EQ(PageUrl("site/news/"), "http://site/news/");
    EXPECT_EQ(PageUrl("HTTPS://site/a"), "HTTPS://site/a");
    EXPECT_EQ(PageUrl("http://site/a"), "http://site/a");
    EXPECT_EQ(PageUrl("httpsite/a"), "http://httpsite/a");
}

TEST_F(FetchCycleTest, ReportsEachPageAndCompletedLink) {
    script.push_back(Page("down/"));
    Cycle().Run();
    const auto size = http.answers["http://site/news/"].body.size();
    EXPECT_EQ(reads, (std::vector<std::string>{"0 ok " + std::to_string(size), "2 http://site/a/1.html",
                                               "4 http://site/b/2.html", "5 failed"}));
}

} // namespace
} // namespace zorvel
