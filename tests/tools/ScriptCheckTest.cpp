#include "ScriptCheck.h"

#include "SuggestCheck.h"
#include "TerminalText.h"
#include "app/Application.h"
#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "config/SearchScriptReader.h"
#include "http/PageAddresses.h"
#include "platform/fake/FakePlatform.h"
#include "retrieval/FetchCycle.h"
#include "support/RowName.h"
#include "support/ScriptedHttp.h"
#include "support/TempFolder.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace zorvel::check {
namespace {

constexpr const char* kPage = "<ul><li class=\"top\"><a href=\"/o/9.html\">Autre &amp; titre</a></li>"
                              "<li><a href=\"/o/8.html\">Un titre de plus dans la liste</a></li></ul>";

// A page entry for the address, and a title and a link entry that find the headline of kPage.
SearchScript ScriptFor(const std::string& address) {
    SearchScript script(3);
    script[0].searchType = PageEntry;
    script[0].value = address;
    script[1].searchType = TitleEntry;
    script[1].searchItems = std::vector<SearchMarker>{{"\">", false, false}, {"</a>", false, true}};
    script[2].searchType = LinkEntry;
    script[2].searchItems = std::vector<SearchMarker>{{"href=\"", false, false}, {"\"", false, true}};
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
// password holds; nor does libcurl's message when it read a piece of them as the host. A
// password holding a raw '/', '?' or '#' is refused by --suggest, which says how to write it.
struct Secret {
    const char* name;
    const char* address;
    const char* password;
    bool refused = false;
};

class SecretInTheAddress : public testing::TestWithParam<Secret> {};

TEST_P(SecretInTheAddress, ReportsNeverShowTheUserNameOrPassword) {
    const auto& row = GetParam();
    test::ScriptedHttp http;
    http.answers[PageUrl(row.address)] = {kPage};
    const auto suggestion = SuggestFromPage(http, {row.address, "Autre & titre", ""});
    UnknownHosts unknown;
    const auto failed = SuggestFromPage(unknown, {row.address, "Autre & titre", ""});
    std::vector<std::string> shownTexts = {FormatSuggestionText(failed), FormatSuggestionJson(failed)};
    // The list of the page's headlines names the page, and each link, as the suggestion does.
    HttpPort* const ports[] = {&http, &unknown};
    for (HttpPort* port : ports) {
        const auto listed = ListHeadlinesOfPage(*port, row.address);
        if (port == &http && !row.refused) {
            EXPECT_NE(FormatHeadlinesText(listed).find("Un titre de plus dans la liste\n   http"),
                      std::string::npos)
                << FormatHeadlinesText(listed);
            EXPECT_NE(FormatHeadlinesJson(listed).find("***@a.fr/o/8.html"), std::string::npos)
                << FormatHeadlinesJson(listed);
        }
        shownTexts.insert(shownTexts.end(), {FormatHeadlinesText(listed), FormatHeadlinesJson(listed)});
    }
    const std::string text = FormatSuggestionText(suggestion);
    auto json = nlohmann::json::parse(FormatSuggestionJson(suggestion));
    if (row.refused) {
        EXPECT_FALSE(suggestion.suggestion.found);
        EXPECT_TRUE(http.requests.empty());
        EXPECT_NE(text.find("écrivez %2F pour /, %3F pour ?, %23 pour #."), std::string::npos) << text;
        shownTexts.push_back(text);
        // The script check reads the script as the band does: the address goes no further.
        const auto read =
            ReadSearchEntries("SEARCHTYPE=2\r\nSEARCHURL=" + std::string(row.address) + "\r\n", "Zorvel.ini");
        ASSERT_FALSE(read) << "read";
        shownTexts.push_back(read.error().message);
    } else {
        ASSERT_TRUE(suggestion.suggestion.found) << suggestion.suggestion.reason;
        // The fragment to paste holds the address whole: the band needs it to log in.
        EXPECT_NE(json.at("fragment").get<std::string>().find(row.password), std::string::npos);
        json.erase("fragment");
        shownTexts.push_back(text.substr(text.find("\nTitre")));
        auto script = ScriptFor(row.address);
        const auto reports = CheckScript(script, http);
        auto unfetched = ScriptFor(row.address);
        const auto failedReports = CheckScript(unfetched, unknown);
        shownTexts.insert(shownTexts.end(), {FormatText(reports), FormatJson(reports),
                                             FormatText(failedReports), FormatJson(failedReports)});
    }
    shownTexts.push_back(json.dump());
    for (const auto& shown : shownTexts) {
        EXPECT_NE(shown.find("a.fr"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("moi-meme"), std::string::npos) << shown;
        EXPECT_EQ(shown.find(row.password), std::string::npos) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScriptCheck, SecretInTheAddress,
    testing::Values(Secret{"Plain", "http://moi-meme:hunter2@a.fr/une", "hunter2"},
                    Secret{"SlashInPassword", "http://moi-meme:se/cret@a.fr/une", "se/cret", true},
                    Secret{"HashWithoutScheme", "moi-meme:se#cret@a.fr/une", "se#cret", true},
                    Secret{"QuestionMarkWithoutScheme", "moi-meme:se?cret@a.fr/une", "se?cret", true},
                    Secret{"AtSignWithoutScheme", "moi-meme:se@cret@a.fr/une", "se@cret"},
                    Secret{"DigitsAndSlashWithoutScheme", "moi-meme:2024/cret@a.fr/une", "2024/cret", true},
                    Secret{"SlashInUserName", "moi-meme/x:hunter2@a.fr/une", "hunter2", true},
                    Secret{"PercentEncoded", "https://moi-meme:s%2Fcret@a.fr/une", "s%2Fcret"},
                    Secret{"AtSignInThePath", "http://moi-meme:hunter2@a.fr/@redaction?de=x@y.fr",
                           "hunter2"}),
    test::RowName{});

// The report's completed link is the one a double click on the band opens: the link resolved as
// a browser reads it. A link that leads to no web address is neither opened nor reported.
struct LinkInThePage {
    const char* name;
    const char* link;
    const char* opened; // empty: nothing is opened
};

class LinkReport : public testing::TestWithParam<LinkInThePage> {};

TEST_P(LinkReport, IsWhatTheBandOpens) {
    const auto& row = GetParam();
    test::TempFolder folder;
    folder.Write("Zorvel.ini", "SEARCHTYPE=2\r\nSEARCHURL=site/news/\r\n"
                               "SEARCHTYPE=0\r\nCAPTION=Un\r\nSEARCHITEM=<h2>\r\nSEARCHITEMEND=</h2>\r\n"
                               "SEARCHTYPE=1\r\nSEARCHITEM=href='\r\nSEARCHITEMEND='\r\n");
    test::ScriptedHttp http;
    http.answers["http://site/news/"] = {std::string("<h2>Premier</h2><a href='") + row.link + "'>"};
    SearchScript script;
    EXPECT_TRUE(ReadSearchScript(folder.Path(), script));
    const auto reports = CheckScript(script, http);

    FakePlatform platform;
    Application app{platform, folder.Path(), {http, http, http}};
    ASSERT_TRUE(app.Start());
    platform.MouseMove(BandPart::Window, {360, 410});
    for (int waited = 0; waited < 60000 && platform.band.headline.text != "Un Premier"; waited += 10)
        platform.Advance(10);
    constexpr Point kOnHeadline{502, 389};
    platform.Click(BandPart::Headline, kOnHeadline);
    platform.MouseDoubleClick(BandPart::Headline, kOnHeadline);
    platform.MouseRelease(BandPart::Headline, kOnHeadline);
    const std::string opened = row.opened;
    EXPECT_EQ(platform.openedUrls, opened.empty() ? std::vector<std::string>{} : std::vector{opened});
    // A link left unopened is told on the tray icon's tip, the page's link not shown.
    EXPECT_EQ(platform.tray.Shown().back().tip,
              opened.empty() ? FromUtf8("Zorvel — lien non ouvert : pas une adresse web") : "Zorvel");

    const std::string line =
        std::string("#2 link: ") + row.link + (opened.empty() ? "" : " -> " + opened) + "\n";
    EXPECT_NE(FormatText(reports).find(line), std::string::npos) << FormatText(reports);
    EXPECT_EQ(nlohmann::json::parse(FormatJson(reports)).at(2).at("link"), opened);
}

INSTANTIATE_TEST_SUITE_P(
    ScriptCheck, LinkReport,
    testing::Values(
        LinkInThePage{"UnderThePage", "a/1.html", "http://site/news/a/1.html"},
        LinkInThePage{"Tab", "a/un\tdeux.html", "http://site/news/a/undeux.html"},
        LinkInThePage{"LineBreak", "/a/un\r\ndeux.html", "http://site/a/undeux.html"},
        LinkInThePage{"Spaces", "a/un deux trois.html", "http://site/news/a/un%20deux%20trois.html"},
        LinkInThePage{"AtSign", "/@redaction/1.html?de=moi@x.fr",
                      "http://site/@redaction/1.html?de=moi@x.fr"},
        LinkInThePage{"AbsoluteWithSpaces", "https://autre.fr/x y#@haut", "https://autre.fr/x%20y#@haut"},
        LinkInThePage{"CharacterReference", "?a=1&amp;b=2", "http://site/news/?a=1&b=2"},
        LinkInThePage{"ParentFolder", "../archives/1.html", "http://site/archives/1.html"},
        LinkInThePage{"ProtocolRelative", "//cdn.fr/1.html", "http://cdn.fr/1.html"},
        LinkInThePage{"Javascript", "javascript:ouvrir(1)", ""}),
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

// A page read whose title markers find nothing keeps its error as the value, flagged as failed;
// a title that is found carries no flag at all.
TEST(ScriptCheck, ATitleWhoseMarkersFindNothingIsFlaggedFailed) {
    test::ScriptedHttp http;
    http.answers["http://a.fr/une"] = {kPage};
    http.answers["http://b.fr/une"] = {"<p>refait</p>"};
    auto script = ScriptFor("a.fr/une");
    const auto broken = ScriptFor("b.fr/une");
    script.insert(script.end(), broken.begin(), broken.end());
    const auto json = nlohmann::json::parse(FormatJson(CheckScript(script, http)));
    EXPECT_FALSE(json.at(1).contains("failed")) << json.at(1);
    EXPECT_EQ(json.at(4).at("value"), "Chaîne de caractères non trouvée !");
    EXPECT_EQ(json.at(4).at("changed"), true);
    EXPECT_EQ(json.at(4).at("failed"), true);
}

// A page of the two sections' front page, redesigned: the old markers of its title entries
// find nothing. `places` title entries, each followed by its link entry.
std::string OldEntries(int places) {
    std::string script = "SEARCHTYPE=2\r\nSEARCHURL=gazette/une/\r\n";
    for (int k = 0; k < places; ++k) {
        const std::string place = "<li id=\"u" + std::to_string(k) + "\">";
        script += "SEARCHTYPE=0\r\nCAPTION=Val\r\nSEARCHITEM=" + place +
                  "\r\nSEARCHITEMEND=</li>\r\n"
                  "SEARCHTYPE=1\r\nSEARCHITEM=" +
                  place + "\r\nSEARCHITEM=href=\"\r\nSEARCHITEMEND=\"\r\n";
    }
    return script;
}

struct RepairCase {
    const char* name;
    int places;
    bool write;
    bool mended;
    bool rewritten;
};

class CheckRepair : public testing::TestWithParam<RepairCase> {};

TEST_P(CheckRepair, MendsTheBrokenEntriesOnlyWhenAskedToWrite) {
    const auto& c = GetParam();
    test::TempFolder folder;
    folder.Write("Zorvel.ini", OldEntries(c.places));
    SearchScript script;
    ASSERT_TRUE(ReadSearchScript(folder.Path(), script));
    test::ScriptedHttp http;
    http.answers["http://gazette/une/"] = {
        *ReadFileBytes(std::string(ZORVEL_TEST_DATA) + "/repair/redesigned.html")};

    const auto report = CheckRepairs(folder.Path(), script, http, c.write);
    ASSERT_EQ(report.repairs.size(), static_cast<std::size_t>(c.places));
    EXPECT_EQ(report.Mended(), c.mended);
    EXPECT_EQ(report.written, c.rewritten);
    EXPECT_EQ(folder.Read("Zorvel.ini") != OldEntries(c.places), c.rewritten);
    const auto json = nlohmann::json::parse(FormatRepairJson(script, report));
    EXPECT_EQ(json.at("written"), c.rewritten);
    EXPECT_EQ(json.at("repairs").at(1).at("title").at("headline"),
              "Trois lignes de bus changent d'horaires lundi");
    EXPECT_EQ(json.at("repairs").at(1).at("link").at("completed"), "http://gazette/2027/01/04/bus.html");
    if (!c.rewritten) return;
    SearchScript mended;
    ASSERT_TRUE(ReadSearchScript(folder.Path(), mended));
    std::vector<std::size_t> unmended, stillFailed;
    for (const auto& repair : report.repairs)
        if (!repair.suggestion.found) unmended.push_back(repair.titleIndex);
    for (const auto& entry : CheckScript(mended, http))
        if (entry.failed) stillFailed.push_back(entry.index);
    EXPECT_EQ(stillFailed, unmended) << "only what found no markers stays broken";
}

INSTANTIATE_TEST_SUITE_P(ScriptCheck, CheckRepair,
                         testing::Values(RepairCase{"WithoutWriteNothingIsWritten", 2, false, true, false},
                                         RepairCase{"WriteMendsTheFile", 2, true, true, true},
                                         // The sixth place is past the page's list: it stays broken,
                                         // and the five found are written all the same.
                                         RepairCase{"OnePastTheListStaysBroken", 6, true, false, true}),
                         test::RowName{});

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
    title.value = FromUtf8("\"cité\" \\ \x01");
    const auto json = FormatJson({title});
    EXPECT_NE(json.find(R"("value": "\"cité\" \\ \u0001")"), std::string::npos) << json;
    EXPECT_EQ(nlohmann::json::parse(json),
              nlohmann::json::parse(R"([{"index": 0, "type": "title", "caption": "Une",
                                        "value": "\"cité\" \\ \u0001", "changed": false}])"));
}

} // namespace
} // namespace zorvel::check
