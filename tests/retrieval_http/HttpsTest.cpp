/*
 * Checks that HttpClient accepts an HTTPS server only when its certificate fits both the given
 * authority file and the host name. The suite makes two certificates once in a shared folder, and
 * each test starts its own TLS server with the first. The second serves only as an authority that
 * did not sign it.
 */
#include "http/HttpClient.h"
#include "retrieval_http/TestCertificate.h"
#include "retrieval_http/TestServer.h"
#include "support/HttpResults.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

using test::MakeCertificate;
using test::TempFolder;
using test::TestServer;

class HttpsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TempFolder;
        MakeCertificate(*folder, "server");
        MakeCertificate(*folder, "stranger");
    }
    static void TearDownTestSuite() { delete folder; }

    // Needs the shared folder, which SetUpTestSuite creates before the first fixture and its
    // server member are built.
    static std::string File(const std::string& name) { return (folder->Path() / name).string(); }

    void SetUp() override {
        // A fatal failure here keeps the test body from running against a server that could not be
        // set up.
        ASSERT_TRUE(server->is_valid());
        server->Get("/page", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("secure " + request.version, "text/html");
        });
        server.Start();
    }

    std::string Url(const std::string& host = "127.0.0.1") {
        return "https://" + host + ":" + std::to_string(server.Port()) + "/page";
    }

    static TempFolder* folder;
    TestServer<httplib::SSLServer> server{File("server.pem").c_str(), File("server.key").c_str()};
};

TempFolder* HttpsTest::folder = nullptr;

TEST_F(HttpsTest, ATrustedCertificatePasses) {
    HttpClient client(kFetchUserAgent, {});
    client.SetCaFile(File("server.pem"));
    EXPECT_EQ(test::Answered(client.Get(Url(), {})).body, "secure HTTP/1.1");
}

TEST_F(HttpsTest, CertificatesAreVerified) {
    struct Case {
        const char* what;
        std::string caFile;
        std::string host;
    };
    const Case cases[] = {
        {"the system's authorities do not know it", "", "127.0.0.1"},
        {"signed by someone else", File("stranger.pem"), "127.0.0.1"},
        {"issued for another name", File("server.pem"), "localhost"},
    };
    for (const auto& c : cases) {
        // A new client for each case, so no authority file carries over.
        HttpClient client(kFetchUserAgent, {});
        client.SetCaFile(c.caFile);
        if (const auto error =
                test::Failed(client.Get(Url(c.host), {}), testing::Message() << c.what << ": passed")) {
            // The kind matters, since a refused connection would fail too without any certificate
            // being checked.
            EXPECT_EQ(error->Kind(), HttpFailure::Certificate) << c.what << ": " << error->Message();
        }
    }
}

} // namespace
} // namespace zorvel
