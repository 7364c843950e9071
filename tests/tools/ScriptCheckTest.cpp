#include "ScriptCheck.h"

#include "SuggestCheck.h"
#include "TerminalText.h"
#include "base/Cp1252.h"
#include "http/PageAddresses.h"
#include "retrieval/FetchCycle.h"
#include "support/RowName.h"
#include "support/ScriptedHttp.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <memory>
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

// Fails every request as libcurl does when it cannot find the host it reads in the address.
class UnknownHosts : public HttpPort {
public:
    HttpResult<HttpResponse> Get(const std::string& url, const RequestSettings&) override {
        return Fail(url);
    }
    std::size_t Start(const std::string& url, const RequestSettings&) override {
        started_.push_back(url);
        return started_.size() - 1;
    }
    HttpResult<HttpResponse> Collect(std::size_t request) override { return Fail(started_.at(request)); }
    void Disconnect() override {}
    void EndCycle() override {}

private:
    static HttpError Fail(const std::string& url) {
        const std::unique_ptr<CURLU, void (*)(CURLU*)> parts(curl_url(), curl_url_cleanup);
        char* host = nullptr;
        if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
            curl_url_get(parts.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
            return HttpError("URL rejected: Port number was not a decimal number between 0 and 65535");
        const std::string named = host;
        curl_free(host);
        return HttpError("Could not resolve host: " + named, HttpFailure::UnknownHost);
    }
    std::vector<std::string> started_;
};

// Every report shows the host and path, never the user name nor the password, whatever the
// password holds; nor does libcurl's message when it read a piece of them as the host.
struct Secret {
    const char* name;
    const char* address;
    const char* password;
};

class SecretInTheAddress : public testing::TestWithParam<Secret> {};

TEST_P(SecretInTheAddress, ReportsNeverShowTheUserNameOrPassword) {
    const auto& row = GetParam();
    const std::string fetched = PageUrl(row.address);
    test::ScriptedHttp http;
    http.answers[fetched] = {kPage};
    auto script = ScriptFor(row.address);
    const auto reports = CheckScript(script, http);
    test::ScriptedHttp suggestionHttp = http;
    const auto suggestion = SuggestFromPage(suggestionHttp, {row.address, "Autre & titre", ""});
    ASSERT_TRUE(suggestion.suggestion.found) << suggestion.suggestion.reason;
    UnknownHosts unknown;
    const auto failed = SuggestFromPage(unknown, {row.address, "Autre & titre", ""});
    auto unfetched = ScriptFor(row.address);
    const auto failedReports = CheckScript(unfetched, unknown);
    // The fragment to paste holds the address whole: the band needs it to log in.
    const std::string text = FormatSuggestionText(suggestion);
    auto json = nlohmann::json::parse(FormatSuggestionJson(suggestion));
    EXPECT_NE(json.at("fragment").get<std::string>().find(row.password), std::string::npos);
    json.erase("fragment");
    for (const auto& shown : {FormatText(reports), FormatJson(reports), text.substr(text.find("\nTitre")),
                              json.dump(), FormatSuggestionText(failed), FormatSuggestionJson(failed),
                              FormatText(failedReports), FormatJson(failedReports)}) {
        EXPECT_NE(shown.find("a.fr"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("moi-meme"), std::string::npos) << shown;
        EXPECT_EQ(shown.find(row.password), std::string::npos) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScriptCheck, SecretInTheAddress,
    testing::Values(Secret{"Plain", "http://moi-meme:hunter2@a.fr/une", "hunter2"},
                    Secret{"SlashInPassword", "http://moi-meme:se/cret@a.fr/une", "se/cret"},
                    Secret{"HashWithoutScheme", "moi-meme:se#cret@a.fr/une", "se#cret"},
                    Secret{"QuestionMarkWithoutScheme", "moi-meme:se?cret@a.fr/une", "se?cret"},
                    Secret{"AtSignWithoutScheme", "moi-meme:se@cret@a.fr/une", "se@cret"},
                    Secret{"DigitsAndSlashWithoutScheme", "moi-meme:2024/cret@a.fr/une", "2024/cret"},
                    Secret{"PercentEncoded", "https://moi-meme:s%2Fcret@a.fr/une", "s%2Fcret"}),
    test::RowName{});

// A line break would cut the page entry: the entry written would read back as another address.
struct ControlCharacter {
    const char* name;
    const char* address;
};

class AddressWithAControlCharacter : public testing::TestWithParam<ControlCharacter> {};

TEST_P(AddressWithAControlCharacter, SuggestRefusesIt) {
    const std::string address = GetParam().address;
    test::ScriptedHttp http;
    http.answers["http://" + address] = {kPage};
    const auto report = SuggestFromPage(http, {address, "Autre & titre", ""});
    EXPECT_FALSE(report.suggestion.found) << report.suggestion.fragment;
    EXPECT_TRUE(report.suggestion.reason.starts_with(FromUtf8("L'adresse ne peut contenir")))
        << report.suggestion.reason;
    EXPECT_TRUE(http.requests.empty());
    EXPECT_NE(FormatSuggestionText(report).find("L'adresse ne peut contenir"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ScriptCheck, AddressWithAControlCharacter,
                         testing::Values(ControlCharacter{"LineBreak", "site/other/\r\nX=1"},
                                         ControlCharacter{"Tab", "site/other/\tX"}),
                         test::RowName{});

// Markers that cut another text than the asked headline, even one differing only by where its
// spaces stand, are refused rather than offered.
TEST(ScriptCheck, SuggestRefusesWhatIsNotTheAskedHeadline) {
    test::ScriptedHttp http;
    http.answers["http://site/other/"] = {kPage};
    const auto report = SuggestFromPage(http, {"site/other/", "Autre & ti tre", ""});
    EXPECT_FALSE(report.suggestion.found) << report.suggestion.fragment;
    EXPECT_EQ(report.suggestion.fragment, "");
    EXPECT_TRUE(FormatSuggestionText(report).starts_with("Aucune suggestion pour"))
        << FormatSuggestionText(report);
}

// A failed page gives its status and its reason in French, in UTF-8 like the rest of the report.
TEST(ScriptCheck, AFailedPageReportsItsStatusAndReason) {
    test::ScriptedHttp http;
    http.answers["http://a.fr/une"].fails = true;
    auto script = ScriptFor("a.fr/une");
    const auto reports = CheckScript(script, http);
    const auto json = nlohmann::json::parse(FormatJson(reports));
    EXPECT_EQ(json.at(0).at("status"), 404);
    EXPECT_EQ(json.at(0).at("error"), "statut 404 « page introuvable »");
    EXPECT_TRUE(FormatText(reports).starts_with(
        "#0 page: http://a.fr/une -> échec : statut 404 « page introuvable »\n"))
        << FormatText(reports);
}

struct Codeset {
    const char* name;
    const char* codeset;
    const char* text; // UTF-8
    const char* written;
};

class TerminalCodeset : public testing::TestWithParam<Codeset> {};

// The readable report reaches the terminal in its own codeset; what it lacks is approximated.
TEST_P(TerminalCodeset, TheTextIsWrittenInIt) {
    EXPECT_EQ(InCodeset(GetParam().text, GetParam().codeset), GetParam().written);
}

constexpr const char* kFrench = "échec : « déjà » — 5 €";

INSTANTIATE_TEST_SUITE_P(ScriptCheck, TerminalCodeset,
                         testing::Values(Codeset{"Utf8", "UTF-8", kFrench, kFrench},
                                         Codeset{"Latin9", "ISO-8859-15", kFrench,
                                                 "\xE9"
                                                 "chec : \xAB d\xE9j\xE0 \xBB -- 5 \xA4"},
                                         Codeset{"Latin1", "ISO-8859-1", kFrench,
                                                 "\xE9"
                                                 "chec : \xAB d\xE9j\xE0 \xBB -- 5 EUR"},
                                         Codeset{"BrokenUtf8", "ISO-8859-1", "a\xC3 b\xE9t\xC3\xA9",
                                                 "a? b?t\xE9"},
                                         Codeset{"CLocale", "ANSI_X3.4-1968", kFrench, kFrench},
                                         Codeset{"Unknown", "NO-SUCH-CODESET", kFrench, kFrench}),
                         test::RowName{});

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
