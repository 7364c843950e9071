#include "retrieval/KnownAnswers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

KnownAnswer Answer(std::string etag, std::string lastModified, std::string body) {
    return {std::move(etag), std::move(lastModified), {200, std::move(body), "text/html"}};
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
            known.Record("http://a.fr/", answer);
        const auto found = known.Find("http://a.fr/");
        EXPECT_EQ(found ? ConditionalHeaders(*found) : std::vector<std::string>{}, c.headers) << c.name;
        EXPECT_EQ(found != nullptr, !c.headers.empty()) << c.name;
        EXPECT_EQ(known.Find("http://b.fr/"), nullptr) << c.name << ": each address has its own";
    }
}

TEST(KnownAnswers, AnAnswerAskedWithOutlivesTheNextRecord) {
    KnownAnswers known;
    known.Record("http://a.fr/", Answer("\"v1\"", "", "ancien"));
    const auto asked = known.Find("http://a.fr/");
    known.Record("http://a.fr/", Answer("\"v2\"", "", "nouveau"));
    EXPECT_EQ(asked->response.body, "ancien") << "a 304 to the first request stands for the first body";
    EXPECT_EQ(known.Find("http://a.fr/")->response.body, "nouveau");
}

} // namespace
} // namespace zorvel
