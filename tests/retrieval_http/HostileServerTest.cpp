#include "retrieval/HttpClient.h"
#include "retrieval_http/TestServer.h"

#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>

namespace zorvel {
namespace {

using namespace std::string_literals;
using test::TestServer;

constexpr std::size_t kBodyLimit = 64 * 1024;

// Accepted sockets take this from the listening one: closing them then resets the connection.
void ResetOnClose(int socket) {
    httplib::default_socket_options(socket);
    linger reset{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

// Servers that misbehave in the ways a real site on a bad day might. Every request must end,
// by an error or with a body, within the client's limits; none may hang or grow without bound.
class HostileServerTest : public testing::Test {
protected:
    void SetUp() override {
        // Promises 1000 bytes, sends 500, then drops the connection with a reset.
        resetting->set_socket_options(ResetOnClose);
        resetting->Get("/reset", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(1000, "text/html",
                                          [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              std::string half(500, 'x');
                                              sink.write(half.data(), half.size());
                                              return false;
                                          });
        });
        resetting.Start();
        server->Get("/silent", [this](const httplib::Request&, httplib::Response&) { server.Hold(); });
        server->Get("/trickle", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/html", [this](std::size_t, httplib::DataSink& sink) {
                bool stopping = server.Hold(std::chrono::milliseconds(100));
                return !stopping && sink.write("x", 1);
            });
        });
        server->Get("/endless", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/html", [this](std::size_t, httplib::DataSink& sink) {
                std::string block(4096, 'x');
                return !server.Hold(std::chrono::milliseconds(0)) && sink.write(block.data(), block.size());
            });
        });
        server->Get("/bad-chunks", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Transfer-Encoding", "chunked");
            response.set_content("5\r\nhello\r\nzz\r\nnot a size\r\n0\r\n\r\n", "text/html");
        });
        server->Get("/short-body", [](const httplib::Request&, httplib::Response& response) {
            // Promises 1000 bytes, sends 10, then drops the connection.
            response.set_content_provider(1000, "text/html",
                                          [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write("0123456789", 10);
                                              return false;
                                          });
        });
        server->Get("/long-body", [](const httplib::Request&, httplib::Response& response) {
            // Promises 4 bytes and sends more: only the promised ones count.
            response.set_content_provider(4, "text/html",
                                          [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write("abcdefgh", 8);
                                              return true;
                                          });
        });
        server->Get("/nul", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("a\0b\0\0c"s, "text/html");
        });
        server->Get("/huge-header", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Filler", std::string(300 * 1024, 'h'));
            response.set_content("body", "text/html");
        });
        server.Start();
    }

    TestServer<> server;
    TestServer<> resetting;
};

TEST_F(HostileServerTest, EveryRequestEndsWithinTheLimits) {
    struct Case {
        std::string url;
        std::optional<std::string> body; // none: the request fails
    };
    const Case cases[] = {
        {server.Url("/silent"), std::nullopt},      {server.Url("/trickle"), std::nullopt},
        {server.Url("/endless"), std::nullopt},     {server.Url("/bad-chunks"), std::nullopt},
        {server.Url("/short-body"), std::nullopt},  {resetting.Url("/reset"), std::nullopt},
        {server.Url("/long-body"), "abcd"},         {server.Url("/nul"), "a\0b\0\0c"s},
        {server.Url("/huge-header"), std::nullopt},
    };
    HttpClient client(
        kFetchUserAgent, {},
        {.connect = std::chrono::seconds(2), .total = std::chrono::milliseconds(600), .maxBody = kBodyLimit});
    for (const auto& c : cases) {
        std::optional<std::string> body;
        std::string error;
        try {
            body = client.Get(c.url).body;
        } catch (const HttpError& failure) {
            error = failure.what();
        }
        EXPECT_EQ(body, c.body) << c.url << " " << error;
    }
}

} // namespace
} // namespace zorvel
