#include "retrieval/HttpClient.h"
#include "retrieval_http/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace zorvel {
namespace {

using test::TestServer;
using namespace std::chrono_literals;

// What the server saw of the last request for a page.
struct Asked {
    std::string ifNoneMatch, ifModifiedSince, acceptEncoding;
};

// Validators, 304s and compressed bodies between the real client and a local site.
class PoliteFetchTest : public testing::Test {
protected:
    void SetUp() override {
        // Answers with the header lines given for the page, exactly as written.
        server->Get("/raw/(\\d+)", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            const auto& [headers, body] = raw_.at(std::stoul(request.matches[1]));
            Note(request);
            for (const auto& [name, value] : headers)
                response.set_header(name, value);
            response.set_content(body, "text/html");
        });
        server->Get("/page", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            Note(request);
            test::Answer(request, response, page_);
        });
        server->Get("/unmodified",
                    [](const httplib::Request&, httplib::Response& response) { response.status = 304; });
        // Sends all of a gzip bomb but one byte more than that was announced, so that only a
        // client that gives up as soon as the decoded bytes pass its limit sees the answer end.
        server->Get("/bomb", [this](const httplib::Request&, httplib::Response& response) {
            response.set_header("Content-Encoding", "gzip");
            response.set_content_provider(
                bomb_.size() + 1, "text/html",
                [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    if (offset < bomb_.size()) return sink.write(bomb_.data() + offset, length - 1);
                    server.Hold();
                    return false;
                });
        });
        server.Start();
    }

    void Note(const httplib::Request& request) {
        last_ = {request.get_header_value("If-None-Match"), request.get_header_value("If-Modified-Since"),
                 request.get_header_value("Accept-Encoding")};
    }
    Asked Last() {
        std::lock_guard lock(mutex_);
        return last_;
    }
    void SetPage(test::SitePage page) {
        std::lock_guard lock(mutex_);
        page_ = std::move(page);
    }
    // The cycle's way of asking for a page.
    static HttpResponse Revalidate(HttpClient& client, const std::string& url) {
        RequestSettings settings;
        settings.revalidate = true;
        return client.Collect(client.Start(url, settings));
    }

    TestServer<> server;
    using Headers = std::vector<std::pair<std::string, std::string>>;
    std::vector<std::pair<Headers, std::string>> raw_; // set before the first request
    std::string bomb_;

private:
    std::mutex mutex_;
    test::SitePage page_;
    Asked last_;
};

TEST_F(PoliteFetchTest, ThePagesNextRequestAsksWithTheValidatorsOfItsLastFullAnswer) {
    const struct {
        const char* name;
        Headers headers;
        std::string body;
        const char* ifNoneMatch;
        const char* ifModifiedSince;
    } cases[] = {
        {"Both",
         {{"ETag", "\"v1\""}, {"Last-Modified", "Tue, 15 Dec 2026 10:00:00 GMT"}},
         "<h1>Un</h1>",
         "\"v1\"",
         "Tue, 15 Dec 2026 10:00:00 GMT"},
        {"NamesInAnyCaseAndAWeakTagAsWritten", {{"etag", "W/\"a b\""}}, "<h1>Un</h1>", "W/\"a b\"", ""},
        {"DateOnly",
         {{"LAST-MODIFIED", "Mon, 14 Dec 2026 08:00:00 GMT"}},
         "x",
         "",
         "Mon, 14 Dec 2026 08:00:00 GMT"},
        {"NoValidators", {{"Cache-Control", "no-cache"}}, "x", "", ""},
        {"NoBodyToStandFor", {{"ETag", "\"vide\""}}, "", "", ""},
    };
    for (const auto& c : cases)
        raw_.emplace_back(c.headers, c.body);
    HttpClient client(kFetchUserAgent, {});
    for (std::size_t i = 0; i < raw_.size(); ++i) {
        const auto url = server.Url("/raw/" + std::to_string(i));
        Revalidate(client, url);
        EXPECT_EQ(Revalidate(client, url).body, cases[i].body) << cases[i].name;
        EXPECT_EQ(Last().ifNoneMatch, cases[i].ifNoneMatch) << cases[i].name;
        EXPECT_EQ(Last().ifModifiedSince, cases[i].ifModifiedSince) << cases[i].name;
        // A check-in or a script download asks plainly, whatever the page's answers were.
        client.Get(url);
        EXPECT_EQ(Last().ifNoneMatch, "") << cases[i].name;
        EXPECT_EQ(Last().ifModifiedSince, "") << cases[i].name;
    }
}

TEST_F(PoliteFetchTest, A304StandsForTheLastFullAnswerAndForNothingElse) {
    SetPage({"<h1>\xC3\xA9t\xC3\xA9</h1>", "text/html; charset=utf-8", "\"v1\"", "", ""});
    HttpClient client(kFetchUserAgent, {});
    const auto first = Revalidate(client, server.Url("/page"));
    const auto again = Revalidate(client, server.Url("/page"));
    EXPECT_EQ(Last().ifNoneMatch, "\"v1\"") << "answered 304";
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(again.contentType, "text/html; charset=utf-8");

    SetPage({"<h1>Neuf</h1>", "text/html", "\"v2\"", "", ""});
    EXPECT_EQ(Revalidate(client, server.Url("/page")).body, "<h1>Neuf</h1>");
    EXPECT_EQ(Revalidate(client, server.Url("/page")).body, "<h1>Neuf</h1>");
    EXPECT_EQ(Last().ifNoneMatch, "\"v2\"");

    // Nothing was asked with: the 304 is an unexpected status.
    for (bool revalidate : {true, false}) {
        try {
            if (revalidate)
                Revalidate(client, server.Url("/unmodified"));
            else
                client.Get(server.Url("/unmodified"));
            ADD_FAILURE() << "a 304 out of the blue was taken, revalidate=" << revalidate;
        } catch (const HttpError& error) {
            EXPECT_EQ(error.Kind(), HttpFailure::Status);
            EXPECT_EQ(error.Status(), 304);
        }
    }
}

TEST_F(PoliteFetchTest, GzipBodiesArriveDecoded) {
    const std::string body = "<h1>Titre</h1>" + std::string(5000, ' ') + "<p>fin</p>";
    HttpClient client(kFetchUserAgent, {});
    for (bool gzipped : {true, false}) {
        SetPage({body, "text/html", "", "", gzipped ? test::Gzip(body) : ""});
        EXPECT_EQ(client.Get(server.Url("/page")).body, body) << gzipped;
        EXPECT_EQ(Last().acceptEncoding, "gzip, deflate");
    }
}

TEST_F(PoliteFetchTest, AGzipBombFailsAsTooLargeAsSoonAsItsDecodedBytesPassTheLimit) {
    constexpr std::size_t kLimit = 1024 * 1024;
    bomb_ = test::Gzip(std::string(8 * kLimit, '\0'));
    ASSERT_LT(bomb_.size(), kLimit / 16) << "the announced length alone cannot tell";
    // Had the client waited for the end, the total limit would end it as timed out.
    HttpClient client(kFetchUserAgent, {}, {.connect = 5s, .total = 30s, .maxBody = kLimit});
    try {
        client.Get(server.Url("/bomb"));
        ADD_FAILURE() << "the bomb was taken";
    } catch (const HttpError& error) {
        EXPECT_EQ(error.Kind(), HttpFailure::TooLarge) << error.what();
        EXPECT_THAT(error.what(), testing::HasSubstr("larger than 1048576 bytes"));
    }
}

} // namespace
} // namespace zorvel
