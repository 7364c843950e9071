#include "retrieval/HttpClient.h"
#include "retrieval_http/TestServer.h"
#include "retrieval_http/Tinyproxy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace zorvel {
namespace {

using test::TestServer;
using test::Tinyproxy;

struct Seen {
    std::string via, authorization;
    int hits = 0;
};

// One proxy for the suite: it takes more than a second to stop.
class ProxyTest : public testing::Test {
protected:
    static void SetUpTestSuite() { proxy = std::make_unique<Tinyproxy>("relay", "s3cret"); }
    static void TearDownTestSuite() { proxy.reset(); }

    void SetUp() override {
        site->Get("/page", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            seen_ = {request.get_header_value("Via"), request.get_header_value("Authorization"),
                     seen_.hits + 1};
            response.set_content("headline", "text/html");
        });
        site.Start();
    }

    Seen LastSeen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    static std::unique_ptr<Tinyproxy> proxy;
    TestServer<> site;

private:
    std::mutex mutex_;
    Seen seen_;
};

std::unique_ptr<Tinyproxy> ProxyTest::proxy;

TEST_F(ProxyTest, A407CallsTheHandlerAndFailsThenTheRepeatWithCredentialsPasses) {
    int asked = 0;
    HttpClient client(kFetchUserAgent, {});
    client.SetProxyAuthorizationHandler([&] { ++asked; });

    client.SetProxy("127.0.0.1", proxy->Port(), "", "");
    try {
        client.Get(site.Url("/page"));
        ADD_FAILURE() << "the proxy let an unauthorised request through";
    } catch (const HttpError& error) {
        EXPECT_EQ(error.Kind(), HttpFailure::ProxyRefused);
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(LastSeen().hits, 0);

    client.SetProxy("127.0.0.1", proxy->Port(), "relay", "s3cret");
    EXPECT_EQ(client.Get(site.Url("/page")).body, "headline");
    EXPECT_EQ(asked, 1) << "no request for authorization when the credentials are right";
    EXPECT_NE(LastSeen().via, "") << "the request went through the proxy";
}

TEST_F(ProxyTest, TheProxyStaysUntilReplacedAndTheSitesCredentialsPassThrough) {
    HttpClient client(kFetchUserAgent, {});
    client.SetProxy("127.0.0.1", proxy->Port(), "relay", "s3cret");
    client.SetCredentials("joe", "secret", true);
    for (int request = 0; request < 2; ++request) {
        client.Get(site.Url("/page"));
        EXPECT_NE(LastSeen().via, "") << request;
        EXPECT_EQ(LastSeen().authorization, "Basic am9lOnNlY3JldA==") << request;
    }
    client.SetProxy("", 0, "", "");
    client.Get(site.Url("/page"));
    EXPECT_EQ(LastSeen().via, "") << "a proxy replaced by none is no longer used";
    EXPECT_EQ(LastSeen().hits, 3);
}

TEST_F(ProxyTest, AWrongProxyPasswordFails) {
    HttpClient client(kFetchUserAgent, {});
    client.SetProxy("127.0.0.1", proxy->Port(), "relay", "wrong");
    EXPECT_THROW(client.Get(site.Url("/page")), HttpError);
    EXPECT_EQ(LastSeen().hits, 0);
}

} // namespace
} // namespace zorvel
