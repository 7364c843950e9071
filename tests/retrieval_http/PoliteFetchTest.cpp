/*
 * Runs the real HttpClient against a local server to see what it remembers between requests: which
 * validators it sends back, what it makes of a 304, how it keeps accounts apart, and whether gzip
 * bodies arrive decoded. A test first fills raw_ or page_, then sends requests through Revalidate
 * or Get, and reads the headers the server got from Last(). The handlers run on the server's
 * threads, so page_ and last_ are shared with the test thread under mutex_. Last() describes the
 * latest noted request only, so it has to be read before the next one is sent.
 */
#include "http/HttpClient.h"
#include "retrieval_http/TestServer.h"
#include "support/HttpResults.h"

#include <gtest/gtest.h>
#include <mutex>
#include <utility>
#include <vector>

namespace zorvel {
namespace {

using test::TestServer;

// What the server saw of the last request for a page.
struct Asked {
    // A header that was not sent reads as an empty string, which is why the tests compare with ""
    // to say that nothing was asked with.
    std::string ifNoneMatch, ifModifiedSince, acceptEncoding;
};

// Validators, 304s and compressed bodies between the real client and a local site. A gzip
// bomb is among the hostile servers.
class PoliteFetchTest : public testing::Test {
protected:
    void SetUp() override {
        // Answers with the header lines given for the page, exactly as written.
        server->Get("/raw/(\\d+)", [this](const httplib::Request& request, httplib::Response& response) {
            // Held for the whole handler, since Note writes last_, which the test thread reads
            // through Last().
            std::lock_guard lock(mutex_);
            // The number in the address is the index in raw_: /raw/2 serves the third entry. An
            // index past the end throws.
            const auto& [headers, body] = raw_.at(std::stoul(request.matches[1]));
            Note(request);
            for (const auto& [name, value] : headers)
                response.set_header(name, value);
            response.set_content(body, "text/html");
        });
        // Unlike /raw, one address whose content SetPage can replace between two requests.
        server->Get("/page", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            Note(request);
            test::Answer(request, response, page_);
        });
        // One page per account, all with the same ETag, as a site that tags its template.
        server->Get("/account", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            Note(request);
            response.set_header("ETag", "\"commun\"");
            // The tag alone decides, whoever asks. A client that sent one account's tag for
            // another would get a 304 here and hand over the wrong page.
            if (request.get_header_value("If-None-Match") == "\"commun\"")
                response.status = 304;
            else
                response.set_content("page pour " + request.get_header_value("Authorization"), "text/html");
        });
        // Answers 304 even to a request without validators. It does not call Note, so Last() keeps
        // what an earlier request left.
        server->Get("/unmodified",
                    [](const httplib::Request&, httplib::Response& response) { response.status = 304; });
        server.Start();
    }

    // The caller must hold mutex_. Locking it here as well would lock a non-recursive mutex twice
    // in the handlers.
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
    static HttpResponse Revalidate(HttpClient& client, const std::string& url,
                                   RequestSettings settings = {}) {
        // Set here whatever the caller passed; `settings` is a copy, so the caller's own stay as
        // they were.
        settings.revalidate = true;
        return test::Answered(client.Collect(client.Start(url, settings)));
    }

    TestServer<> server;
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // Entry N holds the headers and body that /raw/N answers with.
    std::vector<std::pair<Headers, std::string>> raw_; // set before the first request

private:
    // Guards page_ and last_. raw_ is filled without it, which holds only as long as no request is
    // under way.
    std::mutex mutex_;
    test::SitePage page_;
    Asked last_;
};

// Each page is asked for three times: once to give the client an answer to remember, once to see
// the validators it sends, and once plainly to see that it sends none.
TEST_F(PoliteFetchTest, ThePagesNextRequestAsksWithTheValidatorsOfItsLastFullAnswer) {
    // The last two columns are what the second request must carry. In the last case a tag was
    // given but the body was empty, so no If-None-Match is expected.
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
    // One client for all cases, so a validator kept under the wrong page would show: NoValidators
    // expects no date although DateOnly just before it received one.
    HttpClient client(kFetchUserAgent, {});
    for (std::size_t i = 0; i < raw_.size(); ++i) {
        const auto url = server.Url("/raw/" + std::to_string(i));
        Revalidate(client, url);
        // This handler ignores validators and sends the full body again, so the body check holds
        // with or without them.
        EXPECT_EQ(Revalidate(client, url).body, cases[i].body) << cases[i].name;
        EXPECT_EQ(Last().ifNoneMatch, cases[i].ifNoneMatch) << cases[i].name;
        EXPECT_EQ(Last().ifModifiedSince, cases[i].ifModifiedSince) << cases[i].name;
        // A check-in or a script download asks plainly, whatever the page's answers were.
        test::Answered(client.Get(url, {}));
        EXPECT_EQ(Last().ifNoneMatch, "") << cases[i].name;
        EXPECT_EQ(Last().ifModifiedSince, "") << cases[i].name;
    }
}

TEST_F(PoliteFetchTest, A304StandsForTheLastFullAnswerAndForNothingElse) {
    // The accented letters are two bytes each in UTF-8, so the body and its charset must both come
    // back unchanged after the 304.
    SetPage({"<h1>\xC3\xA9t\xC3\xA9</h1>", "text/html; charset=utf-8", "\"v1\"", "", ""});
    HttpClient client(kFetchUserAgent, {});
    const auto first = Revalidate(client, server.Url("/page"));
    const auto again = Revalidate(client, server.Url("/page"));
    EXPECT_EQ(Last().ifNoneMatch, "\"v1\"") << "answered 304";
    // The caller sees the remembered answer's 200, with its body and content type, not the 304
    // that came over the wire.
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(again.contentType, "text/html; charset=utf-8");

    // A new tag at the same address: the first request brings in the new page, which must replace
    // the old one, and the second must ask with "v2".
    SetPage({"<h1>Neuf</h1>", "text/html", "\"v2\"", "", ""});
    EXPECT_EQ(Revalidate(client, server.Url("/page")).body, "<h1>Neuf</h1>");
    EXPECT_EQ(Revalidate(client, server.Url("/page")).body, "<h1>Neuf</h1>");
    EXPECT_EQ(Last().ifNoneMatch, "\"v2\"");

    // Nothing was asked with: the 304 is an unexpected status.
    for (bool revalidate : {true, false}) {
        // The client has only asked for /page so far, so it holds no answer for this address that
        // a 304 could stand for. Both ways of asking must fail.
        const auto url = server.Url("/unmodified");
        const auto answer = revalidate
                                ? client.Collect(client.Start(url, {"", "", false, std::nullopt, true}))
                                : client.Get(url, {});
        if (const auto error = test::Failed(
                answer, testing::Message() << "a 304 out of the blue was taken, revalidate=" << revalidate)) {
            EXPECT_EQ(error->Kind(), HttpFailure::Status);
            EXPECT_EQ(error->Status(), 304);
        }
    }
}

TEST_F(PoliteFetchTest, EachAccountRevalidatesItsOwnPage) {
    // Each row differs from alice/1 in one part only, so both the user and the password must count
    // in telling accounts apart.
    const struct {
        const char* name;
        const char* user;
        const char* password;
    } others[] = {{"AnotherUser", "bob", "1"}, {"AnotherPassword", "alice", "2"}};
    for (const auto& other : others) {
        // A new client for each row, so that alice's page from the row before is not remembered.
        HttpClient client(kFetchUserAgent, {});
        const RequestSettings alice{"alice", "1", true, std::nullopt, false, server.Url()};
        const RequestSettings second{other.user, other.password, true, std::nullopt, false, server.Url()};
        const auto alicesPage = Revalidate(client, server.Url("/account"), alice).body;
        const auto secondPage = Revalidate(client, server.Url("/account"), second).body;
        EXPECT_NE(secondPage, alicesPage) << other.name << ": one account's page handed to another";
        // Both repeats are answered 304 because the tag is shared, so the body can only come from
        // what the client kept. Kept by address alone, the last one would give alice the second
        // account's page.
        EXPECT_EQ(Revalidate(client, server.Url("/account"), second).body, secondPage) << other.name;
        EXPECT_EQ(Revalidate(client, server.Url("/account"), alice).body, alicesPage) << other.name;
        EXPECT_EQ(Last().ifNoneMatch, "\"commun\"") << other.name << ": each asks with its own answer";
    }
}

TEST_F(PoliteFetchTest, GzipBodiesArriveDecoded) {
    // 5024 bytes, nearly all spaces, so the compressed form is far shorter. The text at both ends
    // shows that the decoded body is whole.
    const std::string body = "<h1>Titre</h1>" + std::string(5000, ' ') + "<p>fin</p>";
    HttpClient client(kFetchUserAgent, {});
    for (bool gzipped : {true, false}) {
        SetPage({body, "text/html", "", "", gzipped ? test::Gzip(body) : ""});
        EXPECT_EQ(test::Answered(client.Get(server.Url("/page"), {})).body, body) << gzipped;
        // The same in both rounds: the request goes out before the client can know how the page
        // will be sent.
        EXPECT_EQ(Last().acceptEncoding, "gzip, deflate");
    }
}

} // namespace
} // namespace zorvel
