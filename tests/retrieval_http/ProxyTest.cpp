/*
 * Sends requests to a local site, some through a proxy that wants credentials and some straight,
 * and judges them by what the site received. A Via header shows that a request came through the
 * proxy, and the hit count shows whether it reached the site at all. The proxy is shared by the
 * whole suite, while each test has its own site, client and count.
 */
#include "http/HttpClient.h"
#include "retrieval_http/TestServer.h"
#include "retrieval_http/Tinyproxy.h"
#include "support/HttpResults.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace zorvel {
namespace {

using test::TestServer;
using test::Tinyproxy;

struct Seen {
    std::string via, authorization, proxyAuthorization;
    // Tells a request that never arrived from one that arrived without these headers, as both
    // leave the strings empty.
    int hits = 0;
};

// One proxy for the suite: it takes more than a second to stop.
class ProxyTest : public testing::Test {
protected:
    // Tests that mean to get through must pass this same user and password to ThroughProxy.
    static void SetUpTestSuite() { proxy = std::make_unique<Tinyproxy>("relay", "s3cret"); }
    static void TearDownTestSuite() { proxy.reset(); }

    void SetUp() override {
        site->Get("/page", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            // The whole record is replaced, so no header of an earlier request lingers. The old
            // count is read before the assignment, which lets it carry on.
            seen_ = {request.get_header_value("Via"), request.get_header_value("Authorization"),
                     request.get_header_value("Proxy-Authorization"), seen_.hits + 1};
            response.set_content("headline", "text/html");
        });
        site.Start();
    }

    Seen LastSeen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    // Set only while the suite runs, between SetUpTestSuite and TearDownTestSuite.
    static std::unique_ptr<Tinyproxy> proxy;
    TestServer<> site;

private:
    std::mutex mutex_;
    Seen seen_;
};

std::unique_ptr<Tinyproxy> ProxyTest::proxy;

// Leaves the site's own user and password empty, so any Authorization the site sees with these
// settings would have come from the proxy's.
RequestSettings ThroughProxy(int port, const std::string& user, const std::string& password) {
    return {"", "", false, ProxySettings{"127.0.0.1", port, user, password}, false};
}

TEST_F(ProxyTest, A407FailsSayingTheProxyAskedThenTheRepeatWithCredentialsPasses) {
    HttpClient client(kFetchUserAgent, {});
    if (const auto error =
            test::Failed(client.Get(site.Url("/page"), ThroughProxy(proxy->Port(), "", "")),
                         testing::Message() << "the proxy let an unauthorised request through")) {
        EXPECT_EQ(error->Kind(), HttpFailure::ProxyRefused);
        EXPECT_TRUE(error->ProxyAskedForAuthorization());
    }
    // The proxy answered by itself; the request was not passed on to the site.
    EXPECT_EQ(LastSeen().hits, 0);

    EXPECT_EQ(
        test::Answered(client.Get(site.Url("/page"), ThroughProxy(proxy->Port(), "relay", "s3cret"))).body,
        "headline");
    EXPECT_NE(LastSeen().via, "") << "the request went through the proxy";
}

TEST_F(ProxyTest, EachRequestGoesThroughItsOwnProxyAndTheSitesCredentialsPassThrough) {
    HttpClient client(kFetchUserAgent, {});
    auto settings = ThroughProxy(proxy->Port(), "relay", "s3cret");
    settings.user = "joe";
    settings.password = "secret";
    settings.basicAuthentication = true;
    settings.credentialsFor = site.Url();
    // Sent twice with one client, so the credentials must reach the site on a repeat as well as on
    // the first request.
    for (int request = 0; request < 2; ++request) {
        test::Answered(client.Get(site.Url("/page"), settings));
        EXPECT_NE(LastSeen().via, "") << request;
        // Basic authentication sends user:password in Base64, here the joe and secret set above.
        EXPECT_EQ(LastSeen().authorization, "Basic am9lOnNlY3JldA==") << request;
        EXPECT_EQ(LastSeen().proxyAuthorization, "") << request;
    }
    test::Answered(client.Get(site.Url("/page"), {}));
    EXPECT_EQ(LastSeen().via, "") << "a request that names no proxy goes straight";
    EXPECT_EQ(LastSeen().authorization, "") << "nor does it carry the last request's credentials";
    // Two through the proxy and one straight.
    EXPECT_EQ(LastSeen().hits, 3);
}

// The proxy's user and password are the proxy's: with no proxy named they go nowhere, least of
// all to the site as its own credentials.
TEST_F(ProxyTest, ProxyCredentialsNeverReachTheSite) {
    HttpClient client(kFetchUserAgent, {});
    // Proxy credentials are given, but the address is empty and the port 0, so the request must go
    // straight.
    const RequestSettings unnamed{"", "", false, ProxySettings{"", 0, "relay", "s3cret"}, false};
    test::Answered(client.Get(site.Url("/page"), unnamed));
    EXPECT_EQ(LastSeen().via, "");
    EXPECT_EQ(LastSeen().authorization, "");
    EXPECT_EQ(LastSeen().proxyAuthorization, "");
    // The same credentials, now with the proxy named: they open the proxy, and the site still sees
    // no Authorization.
    test::Answered(client.Get(site.Url("/page"), ThroughProxy(proxy->Port(), "relay", "s3cret")));
    EXPECT_NE(LastSeen().via, "");
    EXPECT_EQ(LastSeen().authorization, "");
}

TEST_F(ProxyTest, AWrongProxyPasswordFails) {
    HttpClient client(kFetchUserAgent, {});
    const auto answer = client.Get(site.Url("/page"), ThroughProxy(proxy->Port(), "relay", "wrong"));
    EXPECT_FALSE(answer.has_value());
    // No hit means the refusal came before the site was reached.
    EXPECT_EQ(LastSeen().hits, 0);
}

} // namespace
} // namespace zorvel
