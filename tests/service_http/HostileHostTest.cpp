#include "ReferenceHost.h"
#include "app/Application.h"
#include "http/HttpClient.h"
#include "platform/fake/FakePlatform.h"
#include "retrieval_http/TestServer.h"
#include "support/RowName.h"
#include "support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace zorvel {
namespace {

using namespace std::chrono_literals;
using service::DemoSite;
using service::ParseServiceConfig;
using service::ReferenceHost;
using test::TempFolder;

enum class Misbehaviour { Silent, OverTheSizeLimit, Garbage };

struct Case {
    const char* name;
    const char* path; // the check-in or the script download
    Misbehaviour misbehaviour;
    bool checkInDone;
    int client; // the client number the band holds after the check-in
    int tray;   // red (0) for a failure; blue (2) when nothing was asked of the band
};

// A row is shown by its name in test lists and failures.
void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

// The demo site and a service host offering a new script, on one server whose answers at one
// path misbehave. The client's limits are short: connect 2 s, whole request 0.7 s, body 64 KiB.
class HostileServiceHost : public testing::TestWithParam<Case> {
protected:
    HostileServiceHost() {
        reference.emplace(DemoSite{}, ParseServiceConfig("script = 2\n", hostFolder.Path()));
        reference->Install(*server, "");
        server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            if (request.path != GetParam().path) return httplib::Server::HandlerResponse::Unhandled;
            ++misbehaved;
            switch (GetParam().misbehaviour) {
            case Misbehaviour::Silent:
                server.Hold();
                break;
            case Misbehaviour::OverTheSizeLimit:
                response.set_content(std::string(1024 * 1024, 'x'), "text/plain");
                break;
            case Misbehaviour::Garbage:
                response.set_content(std::string("\0[CONF]\xFF\r\n\0\0\x01\r\n[MSG\r\n", 18), "text/plain");
                break;
            }
            return httplib::Server::HandlerResponse::Handled;
        });
        server.Start();
        const auto host = "127.0.0.1:" + std::to_string(server.Port());
        work.Write("Zorvel.ini", DemoSite::SearchScript(host));
        work.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nServiceHost=" + host + "\r\n");
    }

    TempFolder hostFolder;
    TempFolder work;
    std::atomic<int> misbehaved{0};
    std::optional<ReferenceHost> reference;
    test::TestServer<> server;

    FakePlatform platform;
    const HttpLimits limits{2000ms, 700ms, 64 * 1024};
    HttpClient pageHttp{kFetchUserAgent, [this] { platform.ProcessMessages(); }, limits};
    HttpClient archiveHttp{kPageSaveUserAgent, [this] { platform.ProcessMessages(); }, limits};
};

// Whatever the host does, the band starts with its headlines within the limits, keeps its
// script, holds no client number but one the host really gave, and the next cycle runs.
TEST_P(HostileServiceHost, TheBandGoesOnWithItsFilesAsTheyWere) {
    const auto script = work.Read("Zorvel.ini");
    Application app(platform, work.Path(), {pageHttp, archiveHttp, pageHttp});
    platform.answers = {true, true};
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(app.Start());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(misbehaved, 1);
    EXPECT_GT(app.History().Rows().Count(), 0u) << "the headlines came before the check-in";
    EXPECT_EQ(app.Cycle().State().checkInDone, GetParam().checkInDone);
    EXPECT_EQ(app.Service().Record().client, GetParam().client);
    EXPECT_EQ(work.Read("Zorvel.ini"), script);
    EXPECT_EQ(app.Lamp().State(), static_cast<TrayState>(GetParam().tray));
    EXPECT_TRUE(platform.informations.empty()) << "no success is told";

    app.RunFetchCycle();
    EXPECT_EQ(misbehaved, GetParam().checkInDone ? 1 : 2) << "a failed check-in is tried again";
    app.Quit();
    EXPECT_EQ(work.Read("Zorvel.ini"), script);
    EXPECT_NE(work.Read("Config.ini").find("\r\nClient=" + std::to_string(GetParam().client) + "\r\n"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    , HostileServiceHost,
    testing::Values(Case{"SilentCheckIn", "/updatezorvel.jsp", Misbehaviour::Silent, false, 0, 0},
                    Case{"HugeCheckInReply", "/updatezorvel.jsp", Misbehaviour::OverTheSizeLimit, false, 0,
                         0},
                    Case{"GarbageCheckInReply", "/updatezorvel.jsp", Misbehaviour::Garbage, true, 0, 2},
                    Case{"SilentScriptDownload", "/zorvel.ini", Misbehaviour::Silent, true, 1, 0},
                    Case{"HugeScript", "/zorvel.ini", Misbehaviour::OverTheSizeLimit, true, 1, 0},
                    Case{"GarbageScript", "/zorvel.ini", Misbehaviour::Garbage, true, 1, 0}),
    test::RowName{});

} // namespace
} // namespace zorvel
