/*
 * Runs HttpClient against a real HTTP server on the local machine and checks what each side saw.
 * The fixture's handlers answer on server threads, and the one at /page records the headers of the
 * last request and a hit count, which the tests read back through a locked copy. The pump, a
 * callback the client runs while a request waits, is used to count, to disconnect and to nest a
 * second request. Many tests send one more plain request after a failure, to show that the same
 * client still works.
 */
#include "http/HttpClient.h"

#include "retrieval_http/Sockets.h"
#include "retrieval_http/TestServer.h"
#include "support/HttpResults.h"
#include "support/RowName.h"

#include <atomic>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace zorvel {
namespace {

using test::LocalPort;
using test::TestServer;
using testing::HasSubstr;

// The limit that is meant to run out in the two time-out tests: once as the total, once as the
// connect limit. The other limit is set to seconds there, so it cannot be the one that ends the
// request.
constexpr auto kShort = std::chrono::milliseconds(400);

// What the server saw of a request.
struct Seen {
    // A header the request did not carry is recorded as an empty string, so the tests compare with
    // "" to check that nothing was sent.
    std::string version, userAgent, accept, authorization, cookie;
    int hits = 0;
};

// GoogleTest builds a new fixture for each test, so the server, the hit count and the pump count
// start afresh every time.
class HttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        server->Get("/page", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on a server thread while the test thread may read the record
            // through LastSeen.
            std::lock_guard lock(mutex_);
            // The old count is read before the assignment replaces the record, so hits adds up
            // over the requests while the other fields describe only the last one.
            seen_ = {request.version,
                     request.get_header_value("User-Agent"),
                     request.get_header_value("Accept"),
                     request.get_header_value("Authorization"),
                     request.get_header_value("Cookie"),
                     seen_.hits + 1};
            // Offered with every answer, so a client that kept cookies would send this one back
            // with its second request.
            response.set_header("Set-Cookie", "visit=1");
            // The byte E9 is é in windows-1252 and is not valid UTF-8 here, so an equal body shows
            // that the client hands over the bytes without converting them.
            response.set_content("<p>caf\xE9</p>", "text/html; charset=windows-1252");
        });
        server->Get("/echo/.*", [](const httplib::Request& request, httplib::Response& response) {
            // The server library has already decoded the path and the parameter, so the answer
            // shows what the client's escapes meant, not how they were written.
            response.set_content(request.path + "|" + request.get_param_value("q"), "text/plain");
        });
        server->Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            server.Hold();
            response.set_content("late", "text/plain");
        });
        server->Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Long enough for the pump to run while the request is still waiting.
            server.Hold(std::chrono::milliseconds(300));
            response.set_content("slow page", "text/plain");
        });
        // With a size, the error page is that long, and not a text the server would compress.
        server->Get("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            if (!request.has_param("size")) return response.set_content("an error page", "text/html");
            response.set_content(std::string(std::stoul(request.get_param_value("size")), 'e'),
                                 "application/octet-stream");
        });
        server->Get("/moved/(\\d+)", [this](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            // The target is the page that counts its hits, so a redirect that was followed would
            // show in the record.
            response.set_header("Location", server.Url("/page"));
            response.set_content("moved", "text/html");
        });
        server->Get("/sized/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "text/plain");
        });
        // The answer waits until the client has pumped a few times, so the test needs no clock.
        server->Get("/after-pump", [this](const httplib::Request&, httplib::Response& response) {
            // Gives up after 2000 waits of 5 ms, about ten seconds, so a client that does not pump
            // gets the wrong body instead of hanging the test.
            for (int i = 0; i < 2000 && pumps < 3; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            response.set_content(pumps >= 3 ? "pumped" : "never pumped", "text/plain");
        });
        // Without a Content-Length the size is known only as the bytes come.
        server->Get("/streamed/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
            auto size = std::stoul(request.matches[1]);
            // The library calls the provider after this handler has returned, so the size is
            // captured by value.
            response.set_chunked_content_provider(
                "text/plain", [size](std::size_t offset, httplib::DataSink& sink) {
                    // The offset counts the bytes sent so far. For a size of 65537 the provider
                    // sends 65 chunks of 1000 and one of 537, then finds the offset at the size
                    // and ends the body.
                    if (offset >= size) {
                        sink.done();
                        return true;
                    }
                    std::string chunk(std::min<std::size_t>(1000, size - offset), 'x');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        server.Start();
    }

    Seen LastSeen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    // Atomic because the client's pump raises it while a server thread polls it in /after-pump.
    std::atomic<int> pumps = 0;
    TestServer<> server;

private:
    // Guards seen_, which server threads write and the test thread reads.
    std::mutex mutex_;
    Seen seen_;
};

struct Agent {
    const char* name;
    const char* userAgent;
};

// Joins the server and its handlers to the parameter, so the test body can use both.
class EachAgent : public HttpClientTest, public testing::WithParamInterface<Agent> {};

TEST_P(EachAgent, SendsAnHttp11GetWithTheClientsHeaders) {
    const char* agent = GetParam().userAgent;
    HttpClient client(agent, {});
    HttpResponse response = test::Answered(client.Get(server.Url("/page"), {}));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "<p>caf\xE9</p>");
    EXPECT_EQ(response.contentType, "text/html; charset=windows-1252");
    EXPECT_EQ(LastSeen().version, "HTTP/1.1");
    EXPECT_EQ(LastSeen().userAgent, agent);
    EXPECT_EQ(LastSeen().accept, "text/html, */*");
    EXPECT_EQ(LastSeen().authorization, "");
}

INSTANTIATE_TEST_SUITE_P(HttpClientTest, EachAgent,
                         testing::Values(Agent{"Fetch", kFetchUserAgent},
                                         Agent{"PageSave", kPageSaveUserAgent}),
                         test::RowName{});

TEST(UserAgents, NameTheProgram) {
    EXPECT_THAT(kFetchUserAgent, HasSubstr("Windows NT 5.1; Zorvel)"));
    EXPECT_THAT(kPageSaveUserAgent, HasSubstr("Zorvel on approach)"));
}

TEST_F(HttpClientTest, UrlsWithSpacesAndAccentsAreSentEscaped) {
    HttpClient client(kFetchUserAgent, {});
    // The literal is split because a hex escape takes in every hex digit that follows: \xE9
    // directly before the last e would be read as one escape, \xE9e.
    EXPECT_EQ(test::Answered(client.Get(server.Url("/echo/caf\xE9 page?q=cr\xE8"
                                                   "me br\xFBl\xE9"
                                                   "e"),
                                        {}))
                  .body,
              "/echo/caf\xE9 page|cr\xE8"
              "me br\xFBl\xE9"
              "e");
    // Were the percent sign escaped once more, the server would decode %2541 to %41 and not to A.
    EXPECT_EQ(test::Answered(client.Get(server.Url("/echo/%41?q=a%20b"), {})).body, "/echo/A|a b")
        << "escapes stay as they are";
}

TEST_F(HttpClientTest, CookiesAreNeitherKeptNorSent) {
    HttpClient client(kFetchUserAgent, {});
    test::Answered(client.Get(server.Url("/page"), {}));
    test::Answered(client.Get(server.Url("/page"), {}));
    // Two hits show that both requests arrived, so the empty cookie below belongs to the one sent
    // after the Set-Cookie.
    EXPECT_EQ(LastSeen().hits, 2);
    EXPECT_EQ(LastSeen().cookie, "");
}

TEST_F(HttpClientTest, CredentialsGoOnlyWhenBasicAuthenticationIsOn) {
    struct Case {
        const char* user;
        const char* password;
        bool basic;
        // The Base64 text shows the encoding of the password: é goes out as the single byte E9,
        // while ğ, which has no place in Latin-1, goes out as its UTF-8 bytes C4 9F.
        const char* authorization;
    };
    // One client throughout: no request's credentials go with the next.
    const Case cases[] = {
        {"joe", "secret", true, "Basic am9lOnNlY3JldA=="},
        {"joe", "secret", false, ""},
        {"ann", "pé", true, "Basic YW5uOnDp"},
        {"ann", "ğ", true, "Basic YW5uOsSf"},
        {"", "", false, ""},
    };
    HttpClient client(kFetchUserAgent, {});
    for (const auto& c : cases) {
        test::Answered(client.Get(server.Url("/page"),
                                  {c.user, c.password, c.basic, std::nullopt, false, server.Url()}));
        EXPECT_EQ(LastSeen().authorization, c.authorization) << c.user << " " << c.basic;
    }
}

TEST_F(HttpClientTest, ErrorStatusesAndRefusedConnectionsFail) {
    HttpClient client(kFetchUserAgent, {});
    for (int status : {400, 401, 403, 404, 500, 503}) {
        // The error is read only if there is one, so a status that wrongly passes does not stop
        // the loop over the others.
        if (const auto error = test::Failed(client.Get(server.Url("/status/" + std::to_string(status)), {}),
                                            testing::Message() << status << " did not fail")) {
            EXPECT_THAT(error->Message(), HasSubstr(std::to_string(status)));
            EXPECT_EQ(error->Kind(), HttpFailure::Status);
            EXPECT_EQ(error->Status(), status);
        }
    }
    LocalPort refusing;
    if (const auto error =
            test::Failed(client.Get("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/", {}),
                         testing::Message() << "a refused connection did not fail")) {
        EXPECT_EQ(error->Kind(), HttpFailure::Refused) << error->Message();
    }
    // Only the failure matters for these two, so neither its kind nor its message is fixed.
    EXPECT_FALSE(client.Get("not a url at all", {}).has_value());
    EXPECT_FALSE(client.Get("file:///etc/hostname", {}).has_value()) << "only http and https";
    EXPECT_EQ(test::Answered(client.Get(server.Url("/page"), {})).status, 200)
        << "the client works after failures";
}

TEST_F(HttpClientTest, RedirectsAreNotFollowed) {
    HttpClient client(kFetchUserAgent, {});
    for (int status : {301, 302, 303, 307}) {
        if (const auto error = test::Failed(client.Get(server.Url("/moved/" + std::to_string(status)), {}),
                                            testing::Message() << status << " did not fail")) {
            EXPECT_THAT(error->Message(), HasSubstr(std::to_string(status)));
            EXPECT_EQ(error->Kind(), HttpFailure::Status);
            EXPECT_EQ(error->Status(), status);
        }
    }
    // The count can be zero only if no request reached /page, as the fixture is new and no other
    // handler raises it.
    EXPECT_EQ(LastSeen().hits, 0) << "the target of a redirect is never requested";
}

TEST_F(HttpClientTest, PumpRunsWhileTheRequestWaits) {
    HttpClient client(kFetchUserAgent, [&] { ++pumps; });
    EXPECT_EQ(test::Answered(client.Get(server.Url("/after-pump"), {})).body, "pumped");
}

TEST_F(HttpClientTest, DisconnectFromThePumpAbortsTheWaitingRequest) {
    // Declared before the client, so it outlives the pump that refers to it. The test can change
    // what the pump does without building another client.
    std::function<void()> onPump;
    HttpClient client(kFetchUserAgent, [&] {
        // Calling an empty std::function throws, and onPump is empty during the plain requests.
        if (onPump) onPump();
    });
    client.Disconnect(); // nothing to abort: harmless
    // Also shows that a Disconnect with nothing waiting is not saved up for the next request.
    EXPECT_EQ(test::Answered(client.Get(server.Url("/page"), {})).status, 200);

    int pumpsAfterDisconnect = 0;
    bool disconnected = false;
    onPump = [&] {
        // Tested before the flag is set below, so the pump that disconnects is not counted and
        // only a later one would be.
        if (disconnected) ++pumpsAfterDisconnect;
        client.Disconnect();
        disconnected = true;
    };
    if (const auto error = test::Failed(client.Get(server.Url("/stall"), {}),
                                        testing::Message() << "the request was not aborted")) {
        EXPECT_THAT(error->Message(), HasSubstr("aborted"));
        EXPECT_EQ(error->Kind(), HttpFailure::Aborted);
    }
    EXPECT_EQ(pumpsAfterDisconnect, 0) << "the wait ends right after the pump that disconnected";

    // Left in place, the callback would disconnect the next request as well.
    onPump = nullptr;
    EXPECT_EQ(test::Answered(client.Get(server.Url("/page"), {})).status, 200)
        << "an abort does not carry over";
}

TEST_F(HttpClientTest, AGetFromInsideThePumpFailsAndLeavesTheWaitingOneAlone) {
    std::optional<std::string> nestedError;
    std::function<void()> onPump;
    HttpClient client(kFetchUserAgent, [&] {
        if (onPump) onPump();
    });
    onPump = [&] {
        // Any value ends the nesting, even the empty text of a success, so later pumps leave the
        // outer request alone.
        if (nestedError) return;
        const auto nested = client.Get(server.Url("/page"), {});
        // A nested request that wrongly succeeds is stored as an empty message. The check for a
        // value then fails only if the pump never got here, and the check of the text catches the
        // success.
        nestedError = nested ? "" : nested.error().Message();
    };
    EXPECT_EQ(test::Answered(client.Get(server.Url("/slow"), {})).body, "slow page");
    ASSERT_TRUE(nestedError.has_value());
    EXPECT_THAT(*nestedError, HasSubstr("still waiting"));
}

TEST_F(HttpClientTest, AnswersThatTakeTooLongFailAndTheNextRequestWorks) {
    HttpClient client(kFetchUserAgent, {}, {.connect = std::chrono::seconds(5), .total = kShort});
    if (const auto error =
            test::Failed(client.Get(server.Url("/stall"), {}), testing::Message() << "no time limit")) {
        // Both time limits give the kind TimedOut, so the message is what tells the total limit
        // from the connect limit.
        EXPECT_THAT(error->Message(), HasSubstr("no complete answer in time"));
        EXPECT_EQ(error->Kind(), HttpFailure::TimedOut);
    }
    EXPECT_EQ(test::Answered(client.Get(server.Url("/page"), {})).status, 200);
}

TEST_F(HttpClientTest, AServerThatNeverAcceptsFailsAtTheConnectLimit) {
    LocalPort stalled(true);
    // The total limit is far off, so only the connect limit can end this request.
    HttpClient client(kFetchUserAgent, {}, {.connect = kShort, .total = std::chrono::seconds(60)});
    if (const auto error =
            test::Failed(client.Get("http://127.0.0.1:" + std::to_string(stalled.Port()) + "/", {}),
                         testing::Message() << "no connect limit")) {
        EXPECT_THAT(error->Message(), HasSubstr("no connection in time"));
        EXPECT_EQ(error->Kind(), HttpFailure::TimedOut);
    }
}

TEST_F(HttpClientTest, BodiesOverTheSizeLimitFail) {
    constexpr std::size_t kLimit = 64 * 1024;
    HttpClient client(kFetchUserAgent, {}, {.maxBody = kLimit});
    // A sized body announces its length in the header, while a streamed one can be measured only
    // as it arrives. The limit has to hold on both ways.
    for (std::string kind : {"/sized/", "/streamed/"}) {
        // The limit itself is still allowed: 65536 bytes pass and 65537 fail.
        EXPECT_EQ(test::Answered(client.Get(server.Url(kind + std::to_string(kLimit)), {})).body.size(),
                  kLimit)
            << kind;
        if (const auto error = test::Failed(client.Get(server.Url(kind + std::to_string(kLimit + 1)), {}),
                                            testing::Message() << kind << " over the limit")) {
            EXPECT_THAT(error->Message(), HasSubstr("larger than 65536 bytes")) << kind;
            EXPECT_EQ(error->Kind(), HttpFailure::TooLarge) << kind;
        }
    }
    // The status is judged before the size its page announces.
    for (int status : {404, 503}) {
        // The error page is one byte over the limit, so a client that looked at the size first
        // would report TooLarge.
        if (const auto error = test::Failed(client.Get(server.Url("/status/" + std::to_string(status) +
                                                                  "?size=" + std::to_string(kLimit + 1)),
                                                       {}),
                                            testing::Message() << status << " did not fail")) {
            EXPECT_EQ(error->Kind(), HttpFailure::Status) << status << " " << error->Message();
            EXPECT_EQ(error->Status(), status);
        }
    }
    EXPECT_EQ(HttpLimits{}.maxBody, 16u * 1024 * 1024);
}

// Sets an environment variable for the life of the object.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::string& value) : name_(name) {
        // Read before setenv replaces the value, and copied because the pointer from getenv may
        // not survive that call.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariable() {
        // A variable that was not set before is removed again, which is not the same as leaving it
        // empty.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the old value a second time, at the end of its own life.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(HttpClientTest, TheEnvironmentsProxySettingsAreNeverUsed) {
    LocalPort deadProxy;
    EnvironmentVariable proxy("http_proxy", "http://127.0.0.1:" + std::to_string(deadProxy.Port()));
    // Exempts the test server's own address, so a client that applied this list to a named proxy
    // would connect directly, and the request that has to fail below would succeed.
    EnvironmentVariable exceptions("no_proxy", "127.0.0.1,localhost");

    HttpClient client(kFetchUserAgent, {});
    const RequestSettings throughDeadProxy{"", "", false,
                                           ProxySettings{"127.0.0.1", deadProxy.Port(), "", ""}, false};
    EXPECT_TRUE(client.Get(server.Url("/page"), {}).has_value()) << "no proxy unless the request names one";
    EXPECT_FALSE(client.Get(server.Url("/page"), throughDeadProxy).has_value())
        << "a proxy that is named is used for every host";
    EXPECT_TRUE(client.Get(server.Url("/page"), {}).has_value()) << "and only for the request that names it";
}

} // namespace
} // namespace zorvel
