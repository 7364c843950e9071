#include "config/SearchScriptReader.h"
#include "support/CycleRecord.h"
#include "support/CycleWorld.h"
#include "support/ScriptText.h"
#include "support/ScriptedHttp.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace zorvel {
namespace {

using test::ScriptedHttp;
using test::Section;
using test::Story;

std::string ProxyName(const FetchCycle& cycle) {
    const auto& proxy = cycle.ProxyInForce();
    return proxy ? proxy->server + ":" + std::to_string(proxy->port) : std::string();
}

// Pages of one host and of others, a page that fails, a proxy that asks for authorization once,
// a page after it that keeps its proxy, and a headline read before any page.
const std::string kScript =
    Section("early") + "SEARCHTYPE=2\r\nSEARCHURL=one/a\r\nSETUSER=alice\r\nSETPASSWORD=secret\r\n" +
    Section("a") + "SEARCHTYPE=2\r\nSEARCHURL=down/\r\n" + Section("d") +
    "SEARCHTYPE=2\r\nSEARCHURL=one/b\r\nUSEPROXY=1\r\nPROXYADDRESS=relay\r\n"
    "PROXYPORT=3128\r\n" +
    Section("b") + "SEARCHTYPE=2\r\nSEARCHURL=two/c\r\n" + Section("c") + Section("c2");

// One fetch cycle with all it touches, over the scripted client.
struct World : test::CycleWorld {
    explicit World(bool sideBySide) {
        test::TempFolder folder;
        folder.Write(kScriptFileName, kScript);
        EXPECT_TRUE(ReadSearchScript(folder.Path(), script));
        http.answers["http://one/a"] = {Story("a", "Alpha")};
        http.answers["http://one/b"] = {Story("b", "Bravo")};
        http.answers["http://one/b"].asksProxyAuthorization = true;
        http.answers["http://two/c"] = {Story("c", "Charlie") + Story("c2", "Echo")};
        http.answers[kService] = {"[CLIENT]\r\n7\r\n"};
        checkInUrl = kService;
        Cycle(http, sideBySide);
    }

    // Each request with the settings it went with, in the order they were made.
    std::vector<std::string> Requests() const {
        std::vector<std::string> made;
        for (std::size_t i = 0; i < http.requests.size(); ++i)
            made.push_back(http.requests[i] + " " + http.credentials[i] + " " + http.proxies[i]);
        return made;
    }

    static constexpr const char* kService = "http://service/updatezorvel.jsp";
    ScriptedHttp http;
};

TEST(SideBySide, GivesWhatTheSequentialCycleGivesWhateverOrderThePagesArriveIn) {
    const std::vector<std::vector<std::string>> arrivalOrders = {
        {}, {"http://two/c", "http://one/b", "http://one/a"}, {"http://one/b", "http://one/a"}};
    for (const auto& arrivals : arrivalOrders) {
        World sequential(false), sideBySide(true);
        sideBySide.http.arrivals = arrivals;
        for (auto* world : {&sequential, &sideBySide}) {
            world->current->Run();
            world->http.answers["http://two/c"] = {Story("c", "Delta") + Story("c2", "Echo")};
            world->current->Run();
        }
        const auto trace = testing::Message() << arrivals.size() << " early arrivals";
        EXPECT_EQ(
            test::CycleRecord(sideBySide.script, sideBySide.current->Board(), sideBySide.history.Rows()),
            test::CycleRecord(sequential.script, sequential.current->Board(), sequential.history.Rows()))
            << trace;
        EXPECT_EQ(sideBySide.archive, sequential.archive) << trace;
        EXPECT_EQ(sideBySide.replies, sequential.replies) << trace;
        EXPECT_EQ(sideBySide.tray, sequential.tray) << trace;
        EXPECT_EQ(sideBySide.current->State().checkInDone, sequential.current->State().checkInDone) << trace;
        EXPECT_EQ(ProxyName(*sideBySide.current), ProxyName(*sequential.current))
            << "the proxy left in force" << trace;
        // The same requests with the same settings; only the moment of the repeat differs.
        auto made = sideBySide.Requests(), expected = sequential.Requests();
        std::sort(made.begin(), made.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(made, expected) << trace;
    }
}

TEST(SideBySide, TheStartedRequestsCarryEachPageEntrysOwnSettings) {
    World world(true);
    world.current->Run();
    EXPECT_EQ(world.Requests(), (std::vector<std::string>{
                                    "http://one/a alice/secret/on ", "http://down/ //off ",
                                    "http://one/b //off relay:3128", "http://two/c //off relay:3128",
                                    "http://one/b //off relay:3128", // the proxy asked: once more, when taken
                                    "http://service/updatezorvel.jsp //off relay:3128"}));

    // The next cycle's first pages go through the proxy that the last one left in force.
    world.http.requests.clear();
    world.http.credentials.clear();
    world.http.proxies.clear();
    world.current->Run();
    EXPECT_EQ(
        world.Requests(),
        (std::vector<std::string>{"http://one/a alice/secret/on relay:3128", "http://down/ //off relay:3128",
                                  "http://one/b //off relay:3128", "http://two/c //off relay:3128"}));
}

// Three pages whose answers come last first; what runs while one waits may come with any.
class OutOfOrder : public testing::Test {
protected:
    OutOfOrder() { world.http.arrivals = {"http://two/c", "http://one/b", "http://one/a"}; }

    // Runs `action` when the answer of `url` arrives, while the first page still waits.
    void OnArrival(const std::string& url, std::function<void()> action) {
        world.http.answers[url].whileWaiting = std::move(action);
    }

    World world{true};
};

TEST_F(OutOfOrder, ARefreshChangesNothing) {
    OnArrival("http://two/c", [this] { world.current->Run(); });
    world.current->Run();
    EXPECT_EQ(world.http.requests.size(), 6u) << "four pages, one repeat, one check-in";
    EXPECT_EQ(world.TrayNumbers(), (std::vector<int>{1, 0}));
}

TEST_F(OutOfOrder, AShutdownBreaksOffEveryPageAndTouchesNothing) {
    OnArrival("http://two/c", [this] {
        world.shell.closing = true;
        world.http.Disconnect();
        world.current->Stop();
    });
    world.current->Run();
    EXPECT_TRUE(world.current->State().cycleBusy);
    EXPECT_EQ(world.http.aborts, 1) << "the page waited for is broken off";
    EXPECT_EQ(world.http.requests.size(), 4u) << "no page is asked again, no check-in";
    EXPECT_EQ(world.history.Rows().Count(), 1u) << "only the headline read before any page";
    EXPECT_EQ(world.archive.size(), 1u);
    EXPECT_EQ(world.TrayNumbers(), (std::vector<int>{1}));
}

TEST_F(OutOfOrder, AResetOfTheHistoryEmptiesItBeforeTheNewHeadlinesArrive) {
    world.current->Run();
    ASSERT_EQ(world.history.Rows().Count(), 6u);
    world.http.answers["http://one/a"] = {Story("a", "Alpha 2")};
    world.http.answers["http://two/c"] = {Story("c", "Charlie 2") + Story("c2", "Echo")};
    OnArrival("http://two/c", [this] { world.history.Reset(); });
    world.current->Run();
    ASSERT_EQ(world.history.Rows().Count(), 2u) << "only the headlines handed on after the reset";
    EXPECT_EQ(world.history.Rows().HeadlineText(0), "c Charlie 2");
    EXPECT_EQ(world.history.Rows().HeadlineText(1), "a Alpha 2");
    EXPECT_EQ(world.view.rows.size(), 2u);
}

} // namespace
} // namespace zorvel
