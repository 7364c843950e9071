#include "ScriptCheck.h"

#include "SuggestCheck.h"
#include "base/Cp1252.h"
#include "retrieval/FetchCycle.h"
#include "support/ScriptedHttp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zorvel::check {
namespace {

constexpr const char* kPage = "<ul><li class=\"top\"><a href=\"/o/9.html\">Autre &amp; titre</a></li></ul>";

// A page entry for the address, and a title and a link entry that find the headline of kPage.
SearchScript ScriptFor(const std::string& address) {
    SearchScript script(3);
    script[0].SearchType = PageEntry;
    script[0].Value = address;
    script[1].SearchType = TitleEntry;
    script[1].SearchItems = std::vector<SearchMarker>{{"\">", false, false}, {"</a>", false, true}};
    script[2].SearchType = LinkEntry;
    script[2].SearchItems = std::vector<SearchMarker>{{"href=\"", false, false}, {"\"", false, true}};
    return script;
}

// Every report shows the host and path, never the user name nor the password, whatever the
// password holds.
TEST(ScriptCheck, ReportsNeverShowTheUserNameOrPassword) {
    const struct {
        const char* address;
        const char* password;
    } cases[] = {
        {"http://moi-meme:hunter2@a.fr/une", "hunter2"},    {"http://moi-meme:se/cret@a.fr/une", "se/cret"},
        {"moi-meme:se#cret@a.fr/une", "se#cret"},           {"moi-meme:se?cret@a.fr/une", "se?cret"},
        {"moi-meme:se@cret@a.fr/une", "se@cret"},           {"moi-meme:2024/cret@a.fr/une", "2024/cret"},
        {"https://moi-meme:s%2Fcret@a.fr/une", "s%2Fcret"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.address);
        const std::string fetched = PageUrl(row.address);
        test::ScriptedHttp http;
        http.answers[fetched] = {kPage};
        auto script = ScriptFor(row.address);
        const auto reports = CheckScript(script, http);
        test::ScriptedHttp suggestionHttp = http;
        const auto suggestion = SuggestFromPage(suggestionHttp, {row.address, "Autre & titre", ""});
        ASSERT_TRUE(suggestion.suggestion.found) << suggestion.suggestion.reason;
        http.answers.clear();
        const auto failed = SuggestFromPage(http, {row.address, "Autre & titre", ""});
        // The fragment to paste holds the address whole: the band needs it to log in.
        const std::string text = FormatSuggestionText(suggestion);
        auto json = nlohmann::json::parse(FormatSuggestionJson(suggestion));
        EXPECT_NE(json.at("fragment").get<std::string>().find(row.password), std::string::npos);
        json.erase("fragment");
        for (const auto& shown : {FormatText(reports), FormatJson(reports), text.substr(text.find("\nTitre")),
                                  json.dump(), FormatSuggestionText(failed), FormatSuggestionJson(failed)}) {
            EXPECT_NE(shown.find("a.fr"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("moi-meme"), std::string::npos) << shown;
            EXPECT_EQ(shown.find(row.password), std::string::npos) << shown;
        }
    }
}

// A line break would cut the page entry: the entry written would read back as another address.
TEST(ScriptCheck, SuggestRefusesAnAddressWithAControlCharacter) {
    for (const std::string address : {"site/other/\r\nX=1", "site/other/\tX"}) {
        test::ScriptedHttp http;
        http.answers["http://" + address] = {kPage};
        const auto report = SuggestFromPage(http, {address, "Autre & titre", ""});
        EXPECT_FALSE(report.suggestion.found) << report.suggestion.fragment;
        EXPECT_TRUE(report.suggestion.reason.starts_with(FromUtf8("L'adresse ne peut contenir")))
            << report.suggestion.reason;
        EXPECT_TRUE(http.requests.empty());
        EXPECT_NE(FormatSuggestionText(report).find("L'adresse ne peut contenir"), std::string::npos);
    }
}

TEST(ScriptCheck, JsonEscapesAndConvertsToUtf8) {
    EntryReport title;
    title.searchType = TitleEntry;
    title.caption = "Une";
    title.value = "\"cit\xE9\" \\ \x01";
    const auto json = FormatJson({title});
    EXPECT_NE(json.find(R"("value": "\"cité\" \\ \u0001")"), std::string::npos) << json;
    EXPECT_EQ(nlohmann::json::parse(json),
              nlohmann::json::parse(R"([{"index": 0, "type": "title", "caption": "Une",
                                        "value": "\"cité\" \\ \u0001", "changed": false}])"));
}

} // namespace
} // namespace zorvel::check
