#include "ReferenceHost.h"

#include "app/Application.h"
#include "http/HttpClient.h"
#include "platform/fake/FakePlatform.h"
#include "retrieval_http/TestServer.h"
#include "support/HttpResults.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

using service::DemoSite;
using service::ParseServiceConfig;
using service::ReferenceHost;
using test::TempFolder;

// The program against the reference service host over real HTTP on 127.0.0.1: the demo site
// gives the headlines, the host takes the check-ins.
class ServiceOverHttp : public testing::Test {
protected:
    void StartHost(const std::string& configuration) {
        reference.emplace(DemoSite{}, ParseServiceConfig(configuration, hostFolder.Path()));
        reference->Install(*server, "");
        server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            if (request.path != "/updatezorvel.jsp") return httplib::Server::HandlerResponse::Unhandled;
            std::lock_guard lock(mutex);
            checkIns.push_back(request.target);
            if (failures == 0) return httplib::Server::HandlerResponse::Unhandled;
            --failures;
            response.status = 503;
            return httplib::Server::HandlerResponse::Handled;
        });
        server.Start();
        const auto host = "127.0.0.1:" + std::to_string(server.Port());
        work.Write("Zorvel.ini", DemoSite::SearchScript(host));
        work.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nServiceHost=" + host + "\r\n");
    }

    // One run of the program: start-up with its first cycle, then what the test does, then quit.
    struct Run {
        explicit Run(const TempFolder& work)
            : pageHttp(kFetchUserAgent, [this] { platform.ProcessMessages(); }),
              archiveHttp(kPageSaveUserAgent, [this] { platform.ProcessMessages(); }),
              app(platform, work.Path(), {pageHttp, archiveHttp, pageHttp}) {}
        FakePlatform platform;
        HttpClient pageHttp, archiveHttp;
        Application app;
    };

    std::vector<std::string> CheckIns() {
        std::lock_guard lock(mutex);
        return checkIns;
    }

    static std::string Query(const std::string& values) {
        return "/updatezorvel.jsp?" + values + "&v=" + ReadAppVersion().text;
    }

    TempFolder hostFolder;
    TempFolder work;
    // What the server's handlers use outlives the server.
    std::mutex mutex;
    std::vector<std::string> checkIns;
    int failures = 0;
    std::optional<ReferenceHost> reference;
    test::TestServer<> server;
};

TEST_F(ServiceOverHttp, AFirstRunGetsAClientNumberThatTheNextRunSendsBack) {
    StartHost("counter = clients.counter\n");
    {
        Run run(work);
        ASSERT_TRUE(run.app.Start());
        EXPECT_EQ(CheckIns(), std::vector<std::string>{Query("c=0&lastmsg=&conf=1")});
        EXPECT_EQ(run.app.Service().Record().client, 1);
        EXPECT_EQ(run.app.Lamp().State(), TrayState::Blue);
        run.app.Quit();
    }
    EXPECT_NE(work.Read("Config.ini").find("\r\nClient=1\r\n"), std::string::npos);
    EXPECT_EQ(hostFolder.Read("clients.counter"), "1\n");

    Run next(work);
    ASSERT_TRUE(next.app.Start());
    EXPECT_EQ(CheckIns().back(), Query("c=1&lastmsg=&conf=1"));
    EXPECT_EQ(next.app.Service().Record().client, 1);
}

TEST_F(ServiceOverHttp, AFailedCheckInIsTriedAgainAfterTheNextCycleOnly) {
    failures = 1;
    StartHost("counter = clients.counter\n");
    Run run(work);
    ASSERT_TRUE(run.app.Start());
    EXPECT_EQ(CheckIns().size(), 1u);
    EXPECT_EQ(run.app.Lamp().State(), TrayState::Red);
    EXPECT_EQ(run.app.Service().Record().client, 0);

    run.app.RunFetchCycle();
    EXPECT_EQ(CheckIns().size(), 2u);
    EXPECT_EQ(run.app.Lamp().State(), TrayState::Blue);
    EXPECT_EQ(run.app.Service().Record().client, 1);

    run.app.RunFetchCycle();
    run.platform.Advance(60'000);
    EXPECT_EQ(CheckIns().size(), 2u) << "never again after one success";
}

TEST_F(ServiceOverHttp, AnOfferedScriptIsDownloadedAndTheOfferRemembered) {
    StartHost("script = 2\nmessage = m1\nmessage-line = Bonjour\n");
    const auto oldScript = work.Read("Zorvel.ini");
    work.Write("Zorvel.ini", oldScript + "; local edit\r\n");
    {
        Run run(work);
        run.platform.answers = {true};
        ASSERT_TRUE(run.app.Start());
        ASSERT_EQ(run.platform.questions.size(), 1u);
        EXPECT_EQ(work.Read("Zorvel.ini"), oldScript + "\r\n") << "the host's script, followed by CR LF";
        EXPECT_EQ(run.platform.informations.size(), 1u);
        run.app.Quit();
    }
    Run next(work);
    ASSERT_TRUE(next.app.Start());
    EXPECT_EQ(CheckIns().back(), Query("c=1&lastmsg=&conf=2"));
    EXPECT_TRUE(next.platform.questions.empty());
    ASSERT_EQ(next.platform.informationWindows.size(), 1u) << "the message comes next";
    EXPECT_EQ(next.platform.informationWindows[0].window.text, "Bonjour\r\n");
}

TEST_F(ServiceOverHttp, TheHostServesItsPages) {
    StartHost("");
    FakePlatform platform;
    HttpClient client(kFetchUserAgent, [&] { platform.ProcessMessages(); });
    for (const char* path : {"/", "/generic/51/"})
        EXPECT_NE(test::Answered(client.Get(server.Url(path), {})).body.find("Zorvel"), std::string::npos)
            << path;
}

} // namespace
} // namespace zorvel
