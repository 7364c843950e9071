#include "http/KnownAnswers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

KnownAnswer Answer(std::string etag, std::string lastModified, std::string body) {
    return {std::move(etag), std::move(lastModified), {200, std::move(body), "text/html"}};
}

AnswerKey Key(const std::string& url) {
    return KnownAnswers::KeyOf(url, {});
}

TEST(KnownAnswers, ThePageIsAskedWithWhatItsLastFullAnswerGave) {
    const std::string date = "Tue, 15 Dec 2026 10:00:00 GMT";
    const struct {
        const char* name;
        std::vector<KnownAnswer> answers; // recorded in turn for one page
        std::vector<std::string> headers;
    } cases[] = {
        {"Both", {Answer("\"v1\"", date, "x")}, {"If-None-Match: \"v1\"", "If-Modified-Since: " + date}},
        {"TagOnly", {Answer("W/\"v1\"", "", "x")}, {"If-None-Match: W/\"v1\""}},
        {"DateOnly", {Answer("", date, "x")}, {"If-Modified-Since: " + date}},
        {"Neither", {Answer("", "", "x")}, {}},
        {"NoBody", {Answer("\"v1\"", date, "")}, {}},
        {"TheLatestCounts",
         {Answer("\"v1\"", "", "x"), Answer("\"v2\"", "", "y")},
         {"If-None-Match: \"v2\""}},
        {"ALaterAnswerWithoutValidatorsForgets", {Answer("\"v1\"", date, "x"), Answer("", "", "y")}, {}},
        {"ALaterEmptyAnswerForgets", {Answer("\"v1\"", date, "x"), Answer("\"v2\"", "", "")}, {}},
    };
    for (const auto& c : cases) {
        KnownAnswers known;
        for (const auto& answer : c.answers)
            known.Record(Key("http://a.fr/"), answer);
        const auto found = known.Find(Key("http://a.fr/"));
        EXPECT_EQ(found ? ConditionalHeaders(*found) : std::vector<std::string>{}, c.headers) << c.name;
        EXPECT_EQ(found != nullptr, !c.headers.empty()) << c.name;
        EXPECT_EQ(known.Find(Key("http://b.fr/")), nullptr) << c.name << ": each address has its own";
    }
}

TEST(KnownAnswers, AnAnswerAskedWithOutlivesTheNextRecord) {
    KnownAnswers known;
    known.Record(Key("http://a.fr/"), Answer("\"v1\"", "", "ancien"));
    const auto asked = known.Find(Key("http://a.fr/"));
    known.Record(Key("http://a.fr/"), Answer("\"v2\"", "", "nouveau"));
    EXPECT_EQ(asked->response.body, "ancien") << "a 304 to the first request stands for the first body";
    EXPECT_EQ(known.Find(Key("http://a.fr/"))->response.body, "nouveau");
}

// Whatever a site or a proxy may answer by sets requests apart; how the address is written
// does not, where libcurl sends the same request.
TEST(KnownAnswers, ARequestIsItsAddressCredentialsAndProxy) {
    const std::string page = "http://a.fr/page?q=1";
    const RequestSettings plain;
    const RequestSettings alice{"alice", "s3cret", true, std::nullopt, false};
    const ProxySettings relay{"relay.fr", 3128, "", ""};
    const struct {
        const char* name;
        std::string url;
        RequestSettings settings;
        bool same; // as `page` asked with `plain`
    } cases[] = {
        {"AsWritten", page, plain, true},
        {"SchemeInCapitals", "HTTP://a.fr/page?q=1", plain, true},
        {"AFragment", page + "#suite", plain, true},
        {"CredentialsNotSent", page, {"alice", "s3cret", false, std::nullopt, false}, true},
        {"AnotherPath", "http://a.fr/Page?q=1", plain, false},
        {"AnotherQuery", "http://a.fr/page?q=2", plain, false},
        {"AUser", page, alice, false},
        {"APasswordInTheAddress", "http://alice:s3cret@a.fr/page?q=1", plain, false},
        {"AProxy", page, {"", "", false, relay, false}, false},
        {"AProxyUser", page, {"", "", false, ProxySettings{"relay.fr", 3128, "relais", ""}, false}, false},
    };
    const auto reference = KnownAnswers::KeyOf(page, plain);
    for (const auto& c : cases) {
        const auto key = KnownAnswers::KeyOf(c.url, c.settings);
        EXPECT_EQ(key == reference, c.same) << c.name << " " << key.url;
        for (const auto& text : {key.url, key.user, key.proxy})
            EXPECT_EQ(text.find("s3cret"), std::string::npos) << c.name << ": a password in the clear";
    }
    // The same user with another password, at the site or at the proxy.
    EXPECT_NE(KnownAnswers::KeyOf(page, alice),
              KnownAnswers::KeyOf(page, {"alice", "autre", true, std::nullopt, false}));
    EXPECT_NE(
        KnownAnswers::KeyOf(page, {"", "", false, ProxySettings{"relay.fr", 3128, "relais", "1"}, false}),
        KnownAnswers::KeyOf(page, {"", "", false, ProxySettings{"relay.fr", 3128, "relais", "2"}, false}));
}

TEST(KnownAnswers, PagesACycleDidNotAskForAreDroppedAtItsEnd) {
    KnownAnswers known;
    known.Record(Key("http://a.fr/"), Answer("\"a\"", "", "a"));
    known.Record(Key("http://b.fr/"), Answer("\"b\"", "", "b"));
    known.DropUnasked();
    EXPECT_NE(known.Find(Key("http://a.fr/")), nullptr) << "recorded in the cycle that ends";
    known.DropUnasked();
    EXPECT_NE(known.Find(Key("http://a.fr/")), nullptr);
    EXPECT_EQ(known.Find(Key("http://b.fr/")), nullptr) << "not asked for in the last cycle";
}

TEST(KnownAnswers, WhatIsKeptStaysWithinItsBoundTheLeastRecentlyAskedGoingFirst) {
    EXPECT_EQ(KnownAnswers::kMaxBytes, 32u * 1024 * 1024);
    // Each answer counts its body, its ETag and its content type: 3 + 5 + 9 bytes here.
    auto answer = [](const std::string& body) { return Answer("\"" + body + "\"", "", body); };
    KnownAnswers known(60);
    for (const char* page : {"http://a.fr/", "http://b.fr/", "http://c.fr/"})
        known.Record(Key(page), answer(std::string(3, page[7])));
    known.Find(Key("http://a.fr/"));
    known.Record(Key("http://d.fr/"), answer("ddd"));
    EXPECT_NE(known.Find(Key("http://a.fr/")), nullptr);
    EXPECT_EQ(known.Find(Key("http://b.fr/")), nullptr) << "asked for longest ago";
    EXPECT_NE(known.Find(Key("http://c.fr/")), nullptr);
    EXPECT_NE(known.Find(Key("http://d.fr/")), nullptr);

    known.Record(Key("http://a.fr/"), answer(std::string(60, 'a')));
    EXPECT_EQ(known.Find(Key("http://a.fr/")), nullptr) << "larger than the bound: not kept, nor the old one";
    EXPECT_NE(known.Find(Key("http://c.fr/")), nullptr) << "nothing dropped for it";
}

} // namespace
} // namespace zorvel
