#include "http/HttpClient.h"
#include "retrieval_http/HostileServers.h"
#include "support/HttpResults.h"

#include <gtest/gtest.h>
#include <optional>

namespace zorvel {
namespace {

using test::TestServer;

// Large enough for CodedPage, which stays under 40,000 bytes, and far below the 8 MiB that the
// bomb inflates to.
constexpr std::size_t kBodyLimit = 64 * 1024;

// Every request must end, by an error or with a body, within the client's limits; none may hang
// or grow without bound.
class HostileServerTest : public testing::Test {
protected:
    test::HostileServers hostile;
    // Short names for the members of `hostile`, which must be declared first for these references
    // to bind to living objects.
    TestServer<>& server = hostile.server;
    TestServer<>& resetting = hostile.resetting;
};

TEST_F(HostileServerTest, EveryRequestEndsWithinTheLimits) {
    struct Case {
        std::string url;
        std::optional<std::string> body; // none: the request fails, as `failure`
        // Looked at only when `body` is empty. /bad-chunks and /huge-header leave it at Other.
        HttpFailure failure = HttpFailure::Other;
    };
    const auto page = test::HostileServers::CodedPage();
    const auto cut = HttpFailure::Incomplete;
    // A body longer than promised is no failure: /long-body is cut to its 4 announced bytes. For
    // coded pages the stream decides, not the transfer: a missing half, a missing gzip trailer or
    // bytes after the end all count as Incomplete, whatever the framing.
    const Case cases[] = {
        {server.Url("/silent"), std::nullopt, HttpFailure::TimedOut},
        {server.Url("/trickle"), std::nullopt, HttpFailure::TimedOut},
        {server.Url("/endless"), std::nullopt, HttpFailure::TooLarge},
        {server.Url("/bad-chunks"), std::nullopt},
        {server.Url("/short-body"), std::nullopt, cut},
        {resetting.Url("/reset"), std::nullopt, cut},
        {server.Url("/long-body"), "abcd"},
        {server.Url("/nul"), test::HostileServers::NulBody()},
        {server.Url("/huge-header"), std::nullopt},
        {server.Url("/huge"), std::nullopt, HttpFailure::TooLarge},
        {server.Url("/gzip-bomb"), std::nullopt, HttpFailure::TooLarge},
        {server.Url("/coded/gzip/whole/chunked"), page},
        {server.Url("/coded/deflate/whole/unsized"), page},
        {server.Url("/coded/raw-deflate/whole/sized"), page},
        {server.Url("/coded/gzip/cut/sized"), std::nullopt, cut},
        {server.Url("/coded/gzip/cut/unsized"), std::nullopt, cut},
        {server.Url("/coded/gzip/cut/chunked"), std::nullopt, cut},
        {server.Url("/coded/deflate/cut/sized"), std::nullopt, cut},
        {server.Url("/coded/deflate/cut/unsized"), std::nullopt, cut},
        {server.Url("/coded/raw-deflate/cut/chunked"), std::nullopt, cut},
        {server.Url("/coded/gzip/no-trailer/sized"), std::nullopt, cut},
        {server.Url("/coded/gzip/trailing/chunked"), std::nullopt, cut},
    };
    HttpClient client(
        kFetchUserAgent, {},
        {.connect = std::chrono::seconds(2), .total = std::chrono::milliseconds(600), .maxBody = kBodyLimit});
    for (const auto& c : cases) {
        std::optional<std::string> body;
        std::optional<HttpFailure> failure;
        std::string error;
        const auto answer = client.Get(c.url, {});
        if (answer) {
            body = answer->body;
        } else {
            error = answer.error().Message();
            failure = answer.error().Kind();
        }
        // Compares optionals, so a body where a failure was due is reported as well as the
        // reverse.
        EXPECT_EQ(body, c.body) << c.url << " " << error;
        if (!c.body) {
            EXPECT_EQ(failure, c.failure) << c.url << " " << error;
        }
    }
}

TEST_F(HostileServerTest, AGzipBombFailsAsTooLargeAsSoonAsItsDecodedBytesPassTheLimit) {
    // The compressed size must be under 16 KiB, so that a client judging by Content-Length would
    // let the bomb through. The server holds back the last promised byte, so the transfer does not
    // complete by itself.
    ASSERT_LT(test::HostileServers::GzipBomb().size(), kBodyLimit / 4)
        << "its announced length alone cannot tell";
    // Had the client waited for the end, the total limit would have ended it as timed out.
    HttpClient client(
        kFetchUserAgent, {},
        {.connect = std::chrono::seconds(5), .total = std::chrono::seconds(30), .maxBody = kBodyLimit});
    if (const auto error = test::Failed(client.Get(server.Url("/gzip-bomb"), {}),
                                        testing::Message() << "the bomb was taken")) {
        EXPECT_EQ(error->Kind(), HttpFailure::TooLarge) << error->Message();
    }
}

} // namespace
} // namespace zorvel
