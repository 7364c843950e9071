#include "suggestion/PageRepair.h"

#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "pagetext/PageEncoding.h"
#include "pagetext/TextExtraction.h"
#include "support/ScriptedHttp.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

constexpr const char* kFront = "http://www.gazette-val.fr/une/";

std::string Redesigned() {
    return *ReadFileBytes(std::string(ZORVEL_TEST_DATA) + "/repair/redesigned.html");
}

// A page entry and, under it, `titles` title entries each followed by its link entry, all with
// the markers of the page as it read before its redesign.
SearchScript OldScript(std::size_t titles, const std::string& user = "") {
    SearchScript script(1);
    script[0].searchType = PageEntry;
    script[0].value = "www.gazette-val.fr/une/";
    script[0].user = user;
    script[0].password = user.empty() ? "" : "secret";
    for (std::size_t k = 0; k < titles; ++k) {
        const std::string place = "<li id=\"u" + std::to_string(k) + "\">";
        SearchEntry title;
        title.searchType = TitleEntry;
        title.caption = "Val";
        title.searchItems = std::vector<SearchMarker>{{place}, {"\">"}, {"</a>", false, true}};
        SearchEntry link;
        link.searchType = LinkEntry;
        link.searchItems = std::vector<SearchMarker>{{place}, {"href=\""}, {"\"", false, true}};
        script.push_back(title);
        script.push_back(link);
    }
    return script;
}

// The script with the repairs' changes in it, as the band takes them.
SearchScript Mended(SearchScript script, const std::vector<EntryRepair>& repairs) {
    for (const auto& change : RepairChanges(script, repairs))
        script[change.index].searchItems = change.after;
    return script;
}

const char* const kHeadlines[] = {
    "Le pont de la Doue rouvre enfin à la circulation", "Trois lignes de bus changent d'horaires lundi",
    "Premières chutes de neige attendues mardi soir", "Le derby se jouera à guichets fermés samedi",
    "Le marché couvert fête ses cent ans ce week-end"};
const char* const kLinks[] = {"/2027/01/04/pont.html", "/2027/01/04/bus.html", "/2027/01/04/neige.html",
                              "/2027/01/04/derby.html", "/2027/01/04/marche.html"};

// Each entry gets the headline at its own place in the page's main list, and the mended entries
// cut exactly that headline and its link with the band's own extraction.
TEST(PageRepair, EachBrokenEntryGetsTheHeadlineAtItsPlace) {
    const auto script = OldScript(5);
    const std::string page = PageToText(Redesigned(), "text/html");
    const std::vector<std::size_t> broken = {1, 3, 5, 7, 9};
    const auto repairs = RepairsOnPage(script, 0, broken, page);
    ASSERT_EQ(repairs.size(), 5u);
    const auto mended = Mended(script, repairs);
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(repairs[k].suggestion.found) << repairs[k].suggestion.reason;
        EXPECT_EQ(repairs[k].titleIndex, 1 + 2 * k);
        EXPECT_EQ(repairs[k].linkIndex, 2 + 2 * k);
        EXPECT_EQ(repairs[k].page, "www.gazette-val.fr/une/");
        EXPECT_EQ(TitleFrom(mended[1 + 2 * k], page, ""), FromUtf8(kHeadlines[k]));
        EXPECT_EQ(LinkFrom(mended[2 + 2 * k], page), kLinks[k]);
    }
}

// The place counts every title entry of the page, broken or not; one past the list has none.
TEST(PageRepair, ThePlaceCountsThePagesTitleEntriesAndOnePastTheListIsTold) {
    const auto script = OldScript(7);
    const std::string page = PageToText(Redesigned(), "text/html");
    const auto repairs = RepairsOnPage(script, 0, {5, 13}, page);
    ASSERT_EQ(repairs.size(), 2u);
    ASSERT_TRUE(repairs[0].suggestion.found);
    EXPECT_EQ(repairs[0].suggestion.headline, FromUtf8(kHeadlines[2]));
    EXPECT_FALSE(repairs[1].suggestion.found);
    EXPECT_FALSE(repairs[1].suggestion.reason.empty());
    EXPECT_EQ(RepairChanges(script, repairs).size(), 2u) << "the title and link entries found, no more";
}

// Only pages with a broken entry are read, each with its own entry's credentials; one that cannot
// be read gives its entries the reason.
TEST(PageRepair, ReadsOnlyTheBrokenPagesWithTheirOwnSettings) {
    auto script = OldScript(2, "anne");
    auto other = OldScript(1);
    other[0].value = "autre.fr/";
    script.insert(script.begin(), other.begin(), other.end());
    test::ScriptedHttp http;
    http.answers[kFront] = {Redesigned()};
    http.answers["http://autre.fr/"].fails = true;

    const auto repairs = SuggestRepairs(http, script, {6});
    EXPECT_EQ(http.requests, std::vector<std::string>{kFront});
    EXPECT_EQ(http.credentials, std::vector<std::string>{"anne/secret/on"});
    ASSERT_EQ(repairs.size(), 1u);
    EXPECT_EQ(repairs[0].suggestion.headline, FromUtf8(kHeadlines[1]));

    const auto unread = SuggestRepairs(http, script, {1});
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_FALSE(unread[0].suggestion.found);
    EXPECT_TRUE(unread[0].suggestion.reason.starts_with(FromUtf8("La page n'a pas pu être lue")))
        << unread[0].suggestion.reason;
}

} // namespace
} // namespace zorvel
