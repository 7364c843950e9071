#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "history/ArchiveText.h"
#include "history/DiskArchive.h"
#include "history/HistoryList.h"
#include "history/RowDate.h"
#include "http/HttpClient.h"
#include "http/TransferGroup.h"
#include "platform/fake/FakePlatform.h"
#include "retrieval/FetchCycle.h"
#include "retrieval_http/TestServer.h"
#include "retrieval_http/Tinyproxy.h"
#include "support/CycleRecord.h"
#include "support/CycleWorld.h"
#include "support/HttpResults.h"
#include "support/RowName.h"
#include "support/ScriptText.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <optional>

namespace zorvel {
namespace {

using namespace std::chrono_literals;
using test::TestServer;

using test::Section;
using test::Story;

// What a cycle works with besides its client: its script, read from a folder of its own, and
// the world around it, whose archive goes to that folder once asked for.
struct Surroundings : test::CycleWorld {
    explicit Surroundings(const std::string& scriptText) {
        folder.Write(kScriptFileName, scriptText);
        EXPECT_TRUE(ReadSearchScript(folder.Path(), script));
    }

    test::TempFolder folder;
};

// `count` page entries of one address.
std::string Pages(const std::string& address, int count) {
    std::string script;
    for (int page = 0; page < count; ++page)
        script += "SEARCHTYPE=2\r\nSEARCHURL=" + address + "\r\n";
    return script;
}

// Local sites for the same script run both ways: a slow page and a fast one on one host, a
// missing page, a redirect, a page of another host through a proxy that wants credentials, and
// a page of the first host after it, which keeps that proxy; then the check-in.
class SideBySideHttp : public testing::Test {
protected:
    static void SetUpTestSuite() { proxy = std::make_unique<test::Tinyproxy>("relay", "s3cret"); }
    static void TearDownTestSuite() { proxy.reset(); }

    SideBySideHttp() {
        site->Get("/slow", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            site.Hold(300ms);
            response.set_content(Story("s", "Lent"), "text/html");
        });
        site->Get("/fast", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            std::lock_guard lock(mutex);
            response.set_content(Story("f", fastHeadline) + Story("g", "Gamma"), "text/html; charset=UTF-8");
        });
        site->Get("/moved", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_redirect("/fast");
        });
        for (auto* server : {&site, &other})
            (*server)->Get(R"(/\w+/1\.html)",
                           [this](const httplib::Request& request, httplib::Response& response) {
                               Record(request);
                               response.set_content("<p>" + request.path + "</p>", "text/html");
                           });
        other->Get("/far", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content(Story("p", "Par le relais"), "text/html");
        });
        other->Get("/updatezorvel.jsp", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content("[CLIENT]\r\n42\r\n", "text/html");
        });
        site.Start();
        other.Start();
    }

    void Record(const httplib::Request& request) {
        std::lock_guard lock(mutex);
        seen.push_back(request.path + " auth=" + request.get_header_value("Authorization") +
                       " via=" + std::to_string(request.has_header("Via")));
    }

    std::string Script() const {
        const auto host = "127.0.0.1:" + std::to_string(site.Port());
        const auto far = "127.0.0.1:" + std::to_string(other.Port());
        return "SEARCHTYPE=2\r\nSEARCHURL=" + host + "/slow\r\nSETUSER=alice\r\nSETPASSWORD=secret\r\n" +
               Section("s") + "SEARCHTYPE=2\r\nSEARCHURL=" + host + "/fast\r\n" + Section("f") +
               "SEARCHTYPE=2\r\nSEARCHURL=" + host + "/missing\r\n" + Section("m") +
               "SEARCHTYPE=2\r\nSEARCHURL=" + host + "/moved\r\n" + Section("r") +
               "SEARCHTYPE=2\r\nSEARCHURL=" + far +
               "/far\r\nUSEPROXY=1\r\nPROXYADDRESS=127.0.0.1\r\nPROXYPORT=" + std::to_string(proxy->Port()) +
               "\r\nPROXYUSER=relay\r\nPROXYPASSWORD=s3cret\r\n" + Section("p") +
               "SEARCHTYPE=2\r\nSEARCHURL=" + host + "/fast\r\n" + Section("g");
    }

    // What two cycles in a row leave behind: in the script, the history, the tray, the archive
    // and its page files, the service's replies and what the servers were asked.
    struct Produced {
        std::string record;
        std::vector<int> tray;
        std::vector<std::string> files, replies, seen;
    };

    Produced RunTwice(bool sideBySide) {
        {
            std::lock_guard lock(mutex);
            seen.clear();
            fastHeadline = "Rapide";
        }
        Surroundings around(Script());
        TransferGroup group([&around] { around.platform.ProcessMessages(); });
        HttpClient http1(group, kFetchUserAgent);
        HttpClient http2(group, kPageSaveUserAgent);
        around.UseArchive(around.folder.Path(), http2);
        Produced produced;
        around.checkInUrl = other.Url("/updatezorvel.jsp");
        around.Cycle(http1, sideBySide).Run();
        {
            std::lock_guard lock(mutex);
            fastHeadline = "Rapide, d\xC3\xA9j\xC3\xA0 chang\xC3\xA9";
        }
        around.settings.archive = Archiving::TitlesAndPages;
        // A cycle of its own, which checks in again as the first did.
        around.Cycle(http1, sideBySide).Run();

        produced.tray = around.TrayNumbers();
        produced.replies = around.replies;
        produced.record = test::CycleRecord(around.script, around.Board(), around.history.Rows());
        const auto& folder = around.folder;
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder.Path()))
            if (file.is_regular_file())
                produced.files.push_back(std::filesystem::relative(file.path(), folder.Path()).string() +
                                         ":\n" +
                                         folder.Read(std::filesystem::relative(file.path(), folder.Path())));
        std::sort(produced.files.begin(), produced.files.end());
        std::lock_guard lock(mutex);
        produced.seen = seen;
        std::sort(produced.seen.begin(), produced.seen.end());
        return produced;
    }

    static std::unique_ptr<test::Tinyproxy> proxy;
    TestServer<> site, other;
    std::mutex mutex;
    std::vector<std::string> seen;
    std::string fastHeadline;
};

std::unique_ptr<test::Tinyproxy> SideBySideHttp::proxy;

TEST_F(SideBySideHttp, BothWaysProduceTheSameBytes) {
    const auto sequential = RunTwice(false);
    const auto sideBySide = RunTwice(true);
    EXPECT_EQ(sideBySide.record, sequential.record);
    EXPECT_EQ(sideBySide.tray, sequential.tray);
    EXPECT_EQ(sideBySide.files, sequential.files);
    EXPECT_EQ(sideBySide.replies, sequential.replies);
    EXPECT_EQ(sideBySide.seen, sequential.seen);

    // The comparison means something only if the cycles did all this.
    EXPECT_EQ(sequential.tray, (std::vector<int>{1, 0, 0, 1, 0, 0})) << "missing and moved fail";
    EXPECT_NE(sequential.record.find("[Par le relais]"), std::string::npos) << sequential.record;
    EXPECT_NE(sequential.record.find(FromUtf8("Rapide, déjà changé")), std::string::npos);
    EXPECT_EQ(sequential.replies.size(), 2u);
    EXPECT_GE(sequential.files.size(), 3u) << "the index, the script and a saved page";
    EXPECT_NE(std::find(sequential.seen.begin(), sequential.seen.end(), "/fast auth= via=1"),
              sequential.seen.end())
        << "the page after the proxied one keeps its proxy";
}

TEST_F(SideBySideHttp, AShutdownInThePumpBreaksOffEveryPageStillOnItsWay) {
    site->Get("/stall", [this](const httplib::Request& request, httplib::Response&) {
        Record(request);
        site.Hold();
    });
    Surroundings around(Pages("127.0.0.1:" + std::to_string(site.Port()) + "/stall", 3));
    std::unique_ptr<HttpClient> http;
    // The shutdown comes once the first two requests are in, the third waiting for a connection.
    auto pump = [&] {
        std::lock_guard lock(mutex);
        if (seen.size() < 2 || around.shell.closing) return;
        around.shell.closing = true;
        http->Disconnect();
    };
    http = std::make_unique<HttpClient>(kFetchUserAgent, pump, HttpLimits{5s, 20s});
    const auto started = std::chrono::steady_clock::now();
    auto& cycle = around.Cycle(*http);
    cycle.Run();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "the cycle did not wait for the limits";
    EXPECT_EQ(around.TrayNumbers(), (std::vector<int>{1}));
    EXPECT_TRUE(cycle.State().cycleBusy);
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.size(), 2u) << "at most two connections to one host";
}

// How many requests the servers answer at once, each server on its own and all together.
class Crowd {
public:
    // Holds the request for `longest`, or until `gathered` requests are in at once.
    void Serve(int server, std::chrono::milliseconds longest, int gathered = 0) {
        std::unique_lock lock(mutex_);
        ++total_;
        ++atServer_[server];
        mostInAll_ = std::max(mostInAll_, total_);
        mostAtServer_[server] = std::max(mostAtServer_[server], atServer_[server]);
        changed_.notify_all();
        changed_.wait_for(lock, longest, [&] { return gathered > 0 && total_ >= gathered; });
        --total_;
        --atServer_[server];
    }
    int MostInAll() {
        std::lock_guard lock(mutex_);
        return mostInAll_;
    }
    std::map<int, int> MostAtServer() {
        std::lock_guard lock(mutex_);
        return mostAtServer_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int total_ = 0, mostInAll_ = 0;
    std::map<int, int> atServer_, mostAtServer_;
};

struct Spellings {
    const char* name;
    std::vector<std::string> hosts; // of the three pages, all naming the test server
};

void PrintTo(const Spellings& spellings, std::ostream* out) {
    *out << spellings.name;
}

class HostSpellings : public SideBySideHttp, public testing::WithParamInterface<Spellings> {};

// The third page of the host waits for one of its two connections, longer than its limit
// would allow if the limit counted from the cycle's start, however its host is spelt.
TEST_P(HostSpellings, APageWaitingForAConnectionKeepsItsWholeTimeLimit) {
    Crowd crowd;
    site->Get("/late", [&crowd](const httplib::Request&, httplib::Response& response) {
        crowd.Serve(0, 600ms);
        response.set_content(Story("l", "En retard"), "text/html");
    });
    std::string script;
    for (const auto& host : GetParam().hosts)
        script += Pages(host + ":" + std::to_string(site.Port()) + "/late", 1);
    Surroundings around(script);
    HttpClient http(
        kFetchUserAgent, [] {}, HttpLimits{1000ms, 1000ms});
    around.Cycle(http).Run();
    EXPECT_EQ(around.TrayNumbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(crowd.MostInAll(), 2) << "at most two connections to one host";
}

INSTANTIATE_TEST_SUITE_P(SideBySideHttp, HostSpellings,
                         testing::Values(Spellings{"OneSpelling", {"127.0.0.1", "127.0.0.1", "127.0.0.1"}},
                                         Spellings{"LetterCase", {"localhost", "LOCALHOST", "LocalHost"}}),
                         test::RowName{});

// Through a proxy each site still gets its two connections, and no more.
TEST_F(SideBySideHttp, PagesThroughAProxyGoTwoToASite) {
    Crowd crowd;
    for (int server : {0, 1})
        (server == 0 ? site : other)
            ->Get("/held", [&crowd, server](const httplib::Request&, httplib::Response& response) {
                crowd.Serve(server, 500ms, 4);
                response.set_content(Story("h", "Tenu"), "text/html");
            });
    std::string script =
        "SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:" + std::to_string(site.Port()) +
        "/held\r\nUSEPROXY=1\r\nPROXYADDRESS=127.0.0.1\r\nPROXYPORT=" + std::to_string(proxy->Port()) +
        "\r\nPROXYUSER=relay\r\nPROXYPASSWORD=s3cret\r\n";
    script += Pages("127.0.0.1:" + std::to_string(site.Port()) + "/held", 2) +
              Pages("127.0.0.1:" + std::to_string(other.Port()) + "/held", 3);
    Surroundings around(script);
    HttpClient http(kFetchUserAgent, [] {});
    around.Cycle(http).Run();
    EXPECT_EQ(around.TrayNumbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(crowd.MostInAll(), 4);
    EXPECT_EQ(crowd.MostAtServer(), (std::map<int, int>{{0, 2}, {1, 2}}));
}

struct Waiting {
    const char* name;
    HttpLimits limits;
    // Else the page is within the limit, but larger than the budget.
    bool inflatesPastTheLimit;
    // Most bytes held while the cycle waits: a refused answer keeps nothing.
    std::size_t most;
};

void PrintTo(const Waiting& waiting, std::ostream* out) {
    *out << waiting.name;
}

// Limits of 2 MiB a body and 1 MiB for all that wait, and the reverse.
const HttpLimits kTwoMiBInOneMiB{5s, 20s, 2 * 1024 * 1024, 1024 * 1024};
const HttpLimits kOneMiBInTwoMiB{5s, 20s, 1024 * 1024, 2 * 1024 * 1024};

class AnswersInWaiting : public SideBySideHttp, public testing::WithParamInterface<Waiting> {};

// One slow page, then eight large ones: while the cycle waits for the first, the others must
// not pile up in memory, and each still comes whole (or is refused) when its turn comes.
TEST_P(AnswersInWaiting, ShareOneBudgetAndTheAwaitedPageIsNeverHeldBack) {
    const auto limits = GetParam().limits;
    test::SitePage large;
    if (GetParam().inflatesPastTheLimit) {
        large.gzipped = test::Gzip(std::string(2 * limits.maxBody, ' '));
    } else {
        large.body = std::string(limits.maxBody * 3 / 4, ' ') + Story("e", "Fin");
        ASSERT_GT(large.body.size(), limits.waitingBodies);
    }
    site->Get("/first", [this](const httplib::Request&, httplib::Response& response) {
        site.Hold(1000ms);
        response.set_content(Story("s", "Lent"), "text/html");
    });
    site->Get(R"(/large/\d)", [&large](const httplib::Request& request, httplib::Response& response) {
        test::Answer(request, response, large);
    });
    const auto host = "127.0.0.1:" + std::to_string(site.Port());
    std::string script = Pages(host + "/first", 1) + Section("s");
    for (int page = 0; page < 8; ++page)
        script += Pages(host + "/large/" + std::to_string(page), 1) + Section("e");
    Surroundings around(script);
    std::size_t most = 0;
    std::unique_ptr<HttpClient> http;
    http = std::make_unique<HttpClient>(
        kFetchUserAgent, [&] { most = std::max(most, http->WaitingBodyBytes()); }, limits);
    auto& cycle = around.Cycle(*http);
    cycle.Run();
    EXPECT_LE(most, GetParam().most + 64 * 1024);
    EXPECT_GT(most, 0u) << "the pages behind the slow one were not fetched while it was awaited";
    if (GetParam().inflatesPastTheLimit) {
        EXPECT_EQ(around.TrayNumbers(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}))
            << "green, then red at each page";
        EXPECT_EQ(cycle.State().failedPages.size(), 8u);
    } else {
        EXPECT_EQ(around.TrayNumbers(), (std::vector<int>{1, 2}));
    }
}

INSTANTIATE_TEST_SUITE_P(SideBySideHttp, AnswersInWaiting,
                         testing::Values(Waiting{"LargerThanTheBudget", kTwoMiBInOneMiB, false, 1024 * 1024},
                                         Waiting{"InflatingPastTheLimit", kOneMiBInTwoMiB, true,
                                                 1024 * 1024}),
                         test::RowName{});

// Collected before the requests started ahead of it, an answer must not wait for a connection
// that a paused answer holds.
TEST_F(SideBySideHttp, AnAnswerCollectedOutOfOrderIsNotHeldBehindPausedOnes) {
    const std::string large(1536 * 1024, 'x');
    site->Get(R"(/large/\d)", [&large](const httplib::Request&, httplib::Response& response) {
        response.set_content(large, "text/plain");
    });
    HttpClient http(
        kFetchUserAgent, [] {}, HttpLimits{2000ms, 2000ms, 2 * 1024 * 1024, 1024 * 1024});
    std::vector<std::size_t> requests;
    for (int page = 0; page < 4; ++page)
        requests.push_back(http.Start(site.Url("/large/" + std::to_string(page)), {}));
    for (auto request : {requests[3], requests[0], requests[1], requests[2]})
        EXPECT_EQ(test::Answered(http.Collect(request)).body.size(), large.size());
}

TEST_F(SideBySideHttp, PagesGoOnArrivingWhileANewHeadlinesPageIsSaved) {
    site->Get("/first", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<h2 class=\"a\">Premier</h2><a href='/held-page/1.html'>", "text/html");
    });
    site->Get("/second", [this](const httplib::Request&, httplib::Response& response) {
        site.Hold(300ms);
        response.set_content(Story("b", "Second"), "text/html");
    });
    site->Get("/held-page/1.html", [this](const httplib::Request&, httplib::Response& response) {
        site.Hold(1200ms);
        response.set_content("<p>article</p>", "text/html");
    });
    const auto host = "127.0.0.1:" + std::to_string(site.Port());
    Surroundings around(Pages(host + "/first", 1) + Section("a") + Pages(host + "/second", 1) + Section("b"));
    // The second page would run out of time unread if nothing read it while the first
    // headline's page is saved.
    TransferGroup group([] {});
    HttpClient http1(group, kFetchUserAgent, HttpLimits{1000ms, 1000ms});
    HttpClient http2(group, kPageSaveUserAgent);
    around.settings.archive = Archiving::TitlesAndPages;
    around.UseArchive(around.folder.Path(), http2);
    around.Cycle(http1).Run();
    EXPECT_EQ(around.TrayNumbers(), (std::vector<int>{1, 2}));
    ASSERT_EQ(around.history.Rows().Count(), 2u);
    EXPECT_EQ(around.history.Rows().HeadlineText(0), "b Second");
}

} // namespace
} // namespace zorvel
