#include "suggestion/HeadlineSuggestion.h"

#include "HeadlineFixtures.h"
#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "pagetext/TextExtraction.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

using test::HeadlinePage;

// What each title and link entry after the page entry gives on a page, as "headline | link" in
// UTF-8, the band walking each entry from the top of the page.
std::vector<std::string> Extracted(const SearchScript& entries, const std::string& page) {
    std::vector<std::string> got;
    for (std::size_t i = 1; i + 1 < entries.size(); i += 2)
        got.push_back(TitleFrom(entries[i], page, "") + " | " + LinkFrom(entries[i + 1], page));
    return got;
}

std::vector<std::string> Offered(const Suggestion& suggestion) {
    std::vector<std::string> offered;
    for (const auto& headline : suggestion.headlines)
        offered.push_back(headline.headline + " | " + headline.link);
    return offered;
}

// Asked for no headline, five of them: the main list's five, each extracted by its own entries;
// a month later, with one more teaser on top and one of another class, the same entries give
// the list's first five again.
TEST(SuggestHeadlines, FiveOfTheMainListTodayAndAMonthLater) {
    const std::string today = HeadlinePage("front.html");
    const Suggestion suggestion = SuggestHeadlines({"www.gazette-val.fr/une/", "", "Gazette", 5}, today);
    ASSERT_TRUE(suggestion.found) << suggestion.reason;
    const std::vector<std::string> listed = {
        "Le marché de Noël ouvre vendredi soir | /2026/12/14/marche-88403.html",
        "Trois lignes de bus changent d'horaires | /2026/12/14/bus-88404.html",
        "Le pont de la Doue rouvre avant Noël | /2026/12/14/pont-88401.html",
        "Le derby se jouera à guichets fermés | https://sport.gazette-val.fr/2026/12/14/derby-88405.html",
        "Premières chutes de neige attendues mardi | /2026/12/14/neige-88406.html",
    };
    EXPECT_EQ(Offered(suggestion), listed);
    EXPECT_EQ(suggestion.headline, "Le marché de Noël ouvre vendredi soir");
    EXPECT_EQ(suggestion.headlines[3].completedLink,
              "https://sport.gazette-val.fr/2026/12/14/derby-88405.html");
    EXPECT_EQ(suggestion.headlines[4].completedLink, "http://www.gazette-val.fr/2026/12/14/neige-88406.html");

    // The fragment reads back as the entries, one page entry and a pair for each headline.
    const auto read = ReadSearchEntries(suggestion.fragment, "monzorvel.ini");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, suggestion.entries);
    ASSERT_EQ(read->size(), 11u);
    EXPECT_EQ((*read)[9].caption, "Gazette");
    EXPECT_EQ(Extracted(*read, today), listed);

    EXPECT_EQ(Extracted(*read, HeadlinePage("front-next.html")),
              (std::vector<std::string>{
                  "Les illuminations du centre allumées samedi | /2026/12/14/illuminations-88503.html",
                  "La gare routière déménage au printemps | /2026/12/15/gare-88510.html",
                  "La crue de la Doue filmée depuis le pont | /2026/12/15/crue-88511.html",
                  "Le marché de Noël ouvre vendredi soir | /2026/12/14/marche-88403.html",
                  "Le club de hand monte en deuxième division | "
                  "https://sport.gazette-val.fr/2026/12/14/hand-88512.html",
              }));
}

struct CountCase {
    const char* name;
    std::string page; // Windows-1252
    const char* headline;
    std::size_t count;
    std::vector<std::string> offered;
    const char* reason = "";
};

const std::string kFeed = FromUtf8(
    "<rss><channel><title>Fil</title><link>https://fil.exemple.fr/</link>"
    "<item><title>Tempête : les ferries restent à quai</title><link>https://fil.exemple.fr/d/1</link></item>"
    "<item><title>Le pont rouvert aux voitures</title><link>https://fil.exemple.fr/d/2</link></item>"
    "<item><title>La gare fermée dimanche</title><link>https://fil.exemple.fr/d/3</link></item>"
    "</channel></rss>");

// Cards alike in one container: past the first few, a headline has no markers of its own that
// reach it from the top of the page.
std::string Cards() {
    std::string page = "<html><body><h1>La Gazette</h1><div class=\"cards\">\n";
    for (int i = 1; i <= 6; ++i)
        page += "<div class=\"card\"><a href=\"/d/" + std::to_string(i) + ".html\"><span>Nouvelle du jour " +
                std::string(static_cast<std::size_t>(i), 'x') + " en bref</span></a></div>\n";
    return page + "</div></body></html>";
}

// One list parted into boxes of teasers alike, a box of other teasers between them.
std::string Boxes() {
    std::string page = "<html><body>";
    int n = 0;
    auto box = [&](const char* kind, int teasers) {
        page += "<section>";
        for (int i = 0; i < teasers; ++i, ++n)
            page += std::string("<article class=\"teaser ") + kind + "\"><a href=\"/a/" + std::to_string(n) +
                    "\"><h3>Nouvelle du jour " + std::string(static_cast<std::size_t>(n + 1), 'x') +
                    " en bref</h3></a></article>\n";
        page += "</section>\n";
    };
    box("small", 3);
    box("popular", 2);
    box("small", 3);
    return page + "</body></html>";
}

const CountCase kCounts[] = {
    {"FromTheAskedOneOn",
     HeadlinePage("front.html"),
     "Trois lignes de bus changent d'horaires",
     2,
     {"Trois lignes de bus changent d'horaires | /2026/12/14/bus-88404.html",
      "Le pont de la Doue rouvre avant Noël | /2026/12/14/pont-88401.html"}},
    {"NoFurtherThanTheListGoes",
     HeadlinePage("front.html"),
     "Le pont de la Doue rouvre avant Noël",
     4,
     {"Le pont de la Doue rouvre avant Noël | /2026/12/14/pont-88401.html",
      "Le derby se jouera à guichets fermés | https://sport.gazette-val.fr/2026/12/14/derby-88405.html",
      "Premières chutes de neige attendues mardi | /2026/12/14/neige-88406.html"}},
    {"OneByDefault",
     HeadlinePage("front.html"),
     "Le pont de la Doue rouvre avant Noël",
     1,
     {"Le pont de la Doue rouvre avant Noël | /2026/12/14/pont-88401.html"}},
    {"FeedItems",
     kFeed,
     "",
     2,
     {"Tempête : les ferries restent à quai | https://fil.exemple.fr/d/1",
      "Le pont rouvert aux voitures | https://fil.exemple.fr/d/2"}},
    {"FromTheFifthOfCardsAlike",
     Cards(),
     "Nouvelle du jour xxxxx en bref",
     2,
     {"Nouvelle du jour xxxxx en bref | /d/5.html", "Nouvelle du jour xxxxxx en bref | /d/6.html"}},
    {"OnIntoTheNextBoxAlike",
     Boxes(),
     "",
     5,
     {"Nouvelle du jour x en bref | /a/0", "Nouvelle du jour xx en bref | /a/1",
      "Nouvelle du jour xxx en bref | /a/2", "Nouvelle du jour xxxxxx en bref | /a/5",
      "Nouvelle du jour xxxxxxx en bref | /a/6"}},
    {"NoHeadlineOnThePage", "<p>Rien</p>", "", 5, {}, "La page n'offre aucun titre : indiquez-en un."},
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class SuggestHeadlinesCounting : public ::testing::TestWithParam<CountCase> {};

TEST_P(SuggestHeadlinesCounting, GivesConsecutiveHeadlinesOfOneList) {
    const CountCase& c = GetParam();
    const Suggestion suggestion =
        SuggestHeadlines({"www.gazette-val.fr/", FromUtf8(c.headline), "", c.count}, c.page);
    EXPECT_EQ(suggestion.reason, c.reason);
    EXPECT_EQ(Offered(suggestion), c.offered);
    if (suggestion.found) {
        EXPECT_EQ(Extracted(suggestion.entries, c.page), c.offered);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, SuggestHeadlinesCounting, ::testing::ValuesIn(kCounts), test::RowName{});

} // namespace
} // namespace zorvel
