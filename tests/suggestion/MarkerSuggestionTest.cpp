#include "suggestion/MarkerSuggestion.h"

#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "config/SearchScriptReader.h"
#include "http/PageAddresses.h"
#include "pagetext/EntityDecoding.h"
#include "pagetext/PageEncoding.h"
#include "pagetext/TextExtraction.h"
#include "support/RowName.h"
#include "support/TempFolder.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

// A fixture page as the band holds it once fetched: converted as a page without a Content-Type.
std::string Page(const std::string& name) {
    return PageToText(*ReadFileBytes(std::string(ZORVEL_TEST_DATA) + "/suggest/" + name), "");
}

// The headline as the band shows it, for a headline typed with loose spaces.
std::string SingleSpaced(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

SearchEntry Entry(int type, const std::vector<SearchMarker>& markers) {
    SearchEntry entry;
    entry.searchType = type;
    entry.searchItems = markers;
    return entry;
}

// Today's page and the next day's (same template, other headlines and ids, one more item on
// top, or for a feed its first item gone): the markers suggested today must cut the asked
// headline and its link today and the new first headline and its own link the next day. The
// rows after the first six each guard a way real pages made suggestions fail. Texts in UTF-8.
struct PageCase {
    const char* name;
    const char* today;
    const char* nextDay;
    const char* address;
    const char* headline;
    const char* link;
    const char* completedLink;
    const char* nextHeadline;
    const char* nextLink;
};

const PageCase kPages[] = {
    {"FrontPageWithCards", "front.html", "front-next.html", "http://www.quotidien-du-lac.fr/",
     "Le barrage du lac sera rehaussé de deux mètres", "/2026/12/14/barrage-lac-88412.html",
     "http://www.quotidien-du-lac.fr/2026/12/14/barrage-lac-88412.html",
     "Neige : les cols fermés jusqu'à lundi", "/2026/12/15/cols-neige-88530.html"},
    {"ListWithNumberedIds", "list.html", "list-next.html", "annonces.exemple.fr/liste.php",
     "Vends vélo de course, taille 56", "annonce.php?id=5521",
     "http://annonces.exemple.fr/annonce.php?id=5521", "Loue garage fermé, 80 € par mois",
     "annonce.php?id=5544"},
    {"Table", "table.html", "table-next.html", "sport.exemple.fr/resultats",
     "  Lyon bat Nantes   au terme d'une rencontre serrée ", "/match/3301",
     "http://sport.exemple.fr/match/3301", "Marseille s'impose à Rennes", "/match/3310"},
    {"HeadlineWithEntitiesAndInlineTags", "entities.html", "entities-next.html",
     "https://www.exemple.fr/eco/", "Les tarifs du TGV « gelés » jusqu'en mars & au-delà",
     "https://www.exemple.fr/eco/tgv-tarifs?from=une&amp;n=7",
     "https://www.exemple.fr/eco/tgv-tarifs?from=une&n=7", "Le Smic augmente de 2 % au 1er janvier",
     "https://www.exemple.fr/eco/smic-hausse?from=une&amp;n=8"},
    {"RssFeed", "rss.xml", "rss-next.xml", "fil.exemple.fr/rss.xml", "Tempête : les ferries restent à quai",
     "https://fil.exemple.fr/depeches/20261214-ferries.html",
     "https://fil.exemple.fr/depeches/20261214-ferries.html", "Le pont de l'île rouvert à la circulation",
     "https://fil.exemple.fr/depeches/20261215-pont.html"},
    {"AtomFeed", "atom.xml", "atom-next.xml", "carnet.exemple.org/atom.xml",
     "Compiler plus vite avec un cache partagé", "https://carnet.exemple.org/2026/12/cache-partage",
     "https://carnet.exemple.org/2026/12/cache-partage", "Déboguer un blocage à deux cœurs",
     "https://carnet.exemple.org/2026/12/blocage"},
    {"CutShortByIndentation", "indented.html", "indented-next.html", "www.gazette.exemple.fr/",
     "La ligne de tram vers la gare ouvrira avant les fêtes de fin d'année", "/article/4410.html",
     "http://www.gazette.exemple.fr/article/4410.html", "Les travaux du pont reprennent lundi matin",
     "/article/4421.html"},
    {"RunsPastTheHeading", "runs-past.html", "runs-past-next.html", "reveil.exemple.fr/",
     "Les urgences de l'hôpital rouvrent la nuit", "/sante/urgences-nuit",
     "http://reveil.exemple.fr/sante/urgences-nuit", "Le conseil municipal vote le budget",
     "/ville/budget-vote"},
    {"GenericFirstMarker", "generic.html", "generic-next.html", "plateau.exemple.fr/",
     "La foire aux bestiaux revient en mai", "/a/101", "http://plateau.exemple.fr/a/101",
     "Un radar installé à l'entrée du village", "/a/105"},
    {"StylingClassMarker", "styling.html", "styling-next.html", "littoral.exemple.fr/",
     "Les digues renforcées avant l'hiver", "/b/201", "http://littoral.exemple.fr/b/201",
     "Le port de plaisance s'agrandit", "/b/202"},
    {"TitleAndLinkFromTwoTeasers", "two-teasers.html", "two-teasers-next.html", "courrier.exemple.fr/",
     "Le festival de jazz annonce sa programmation", "/c/301", "http://courrier.exemple.fr/c/301",
     "Les vendanges commencent en avance", "/c/305"},
    {"FeedChannelLinkChosen", "feed-channel.xml", "feed-channel-next.xml", "transports.exemple.fr/rss.xml",
     "Les bus de nuit prolongés jusqu'à 2 heures", "https://transports.exemple.fr/depeche/71",
     "https://transports.exemple.fr/depeche/71", "La gare routière fermée dimanche",
     "https://transports.exemple.fr/depeche/70"},
    {"FeedSourceLinkInEveryEntry", "feed-source.xml", "feed-source-next.xml", "revue.exemple.org/atom.xml",
     "Des éoliennes en mer au large de l'île", "https://revue.exemple.org/2026/12/eoliennes",
     "https://revue.exemple.org/2026/12/eoliennes", "Les grandes marées de décembre",
     "https://revue.exemple.org/2026/12/marees"},
    {"TitleTagOfTheFirstEntryAlone", "entry-only.xml", "entry-only-next.xml", "potager.exemple.org/atom.xml",
     "Semer les fèves avant l'hiver", "https://potager.exemple.org/2026/12/feves",
     "https://potager.exemple.org/2026/12/feves", "Pailler les fraisiers",
     "https://potager.exemple.org/2026/12/paillage"},
    {"SameLinkOnPictureAndHeading", "overlay.html", "overlay-next.html", "veilleur.exemple.fr/",
     "Les disques durs tiennent plus longtemps", "/d/401", "http://veilleur.exemple.fr/d/401",
     "Un correcteur d'orthographe libre", "/d/407"},
    {"StylingClassForOneScreenSize", "screen-size.html", "screen-size-next.html", "montagne.exemple.fr/",
     "Le téléphérique rouvre samedi", "/m/51", "http://montagne.exemple.fr/m/51",
     "La station ouvre une piste de luge", "/m/52"},
    {"OverlayLinkAfterTheHeading", "overlay-after.html", "overlay-after-next.html", "vigie.exemple.fr/",
     "Le tunnel du col sera percé en juin", "/article/5120.html", "http://vigie.exemple.fr/article/5120.html",
     "Des crues attendues dans la vallée", "/article/5126.html"},
    {"EndsWithTheHeadlinesOwnElement", "own-element.html", "own-element-next.html", "relais.exemple.fr/",
     "Une faille corrigée dans les routeurs", "/n/7702", "http://relais.exemple.fr/n/7702",
     "Les antennes de la vallée changent de fréquence", "/n/7710"},
};

void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

// Markers are made of markup that lasts: none holds a word of the headline, a number of two
// digits or more, the link, a line break, or a space the script reader would trim.
void ExpectLastingMarkers(const std::vector<SearchMarker>& markers, const std::string& headline,
                          const std::string& link) {
    for (const auto& marker : markers) {
        SCOPED_TRACE(marker.text);
        ASSERT_FALSE(marker.text.empty());
        EXPECT_NE(marker.text.front(), ' ');
        EXPECT_NE(marker.text.back(), ' ');
        EXPECT_EQ(marker.text.find(link), std::string::npos);
        for (std::size_t i = 0; i + 1 < marker.text.size(); ++i)
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(marker.text[i])) &&
                         std::isdigit(static_cast<unsigned char>(marker.text[i + 1])));
        for (const char c : marker.text)
            EXPECT_GE(static_cast<unsigned char>(c), 32);
        std::size_t start = 0;
        for (std::size_t end = 0; end <= headline.size(); ++end) {
            if (end < headline.size() && headline[end] != ' ') continue;
            const std::string word = headline.substr(start, end - start);
            if (word.size() >= 4) {
                EXPECT_EQ(marker.text.find(word), std::string::npos) << word;
            }
            start = end + 1;
        }
    }
}

class SuggestMarkersOnFixtures : public ::testing::TestWithParam<PageCase> {};

TEST_P(SuggestMarkersOnFixtures, TodayAndTheNextDay) {
    const PageCase& c = GetParam();
    const std::string page = Page(c.today);
    const std::string headline = FromUtf8(c.headline);
    const Suggestion suggestion = SuggestMarkers({FromUtf8(c.address), headline, "Essai"}, page);
    ASSERT_TRUE(suggestion.found) << suggestion.reason;
    EXPECT_EQ(suggestion.reason, "");
    EXPECT_EQ(suggestion.headline, SingleSpaced(headline));
    EXPECT_EQ(suggestion.link, c.link);
    EXPECT_EQ(suggestion.completedLink, c.completedLink);
    ExpectLastingMarkers(suggestion.titleMarkers, headline, c.link);
    ExpectLastingMarkers(suggestion.linkMarkers, headline, c.link);

    // The fragment is read by the band's own script reader and extracts the same on the page.
    test::TempFolder folder;
    folder.Write("monzorvel.ini", suggestion.fragment);
    SearchScript script;
    ASSERT_EQ(*ReadSearchScript(folder.Path(), script), 3);
    EXPECT_EQ(script[1].caption, "Essai");
    ExtractTitle(script[1], page);
    ExtractLink(script[2], page);
    EXPECT_EQ(script[1].value, SingleSpaced(headline));
    EXPECT_EQ(script[2].value, c.link);
    EXPECT_EQ(ResolveLink(PageUrl(script[0].value), {}, DecodeLinkReferences(script[2].value)),
              c.completedLink);

    SearchEntry title = Entry(TitleEntry, suggestion.titleMarkers);
    SearchEntry link = Entry(LinkEntry, suggestion.linkMarkers);
    const std::string nextDay = Page(c.nextDay);
    ExtractTitle(title, nextDay);
    ExtractLink(link, nextDay);
    EXPECT_EQ(title.value, FromUtf8(c.nextHeadline)) << "the next day, with\n" << suggestion.fragment;
    EXPECT_EQ(link.value, c.nextLink) << "the next day";
}

INSTANTIATE_TEST_SUITE_P(Pages, SuggestMarkersOnFixtures, ::testing::ValuesIn(kPages), test::RowName{});

// The link shown is where the band's click goes: its references decoded, resolved on the page.
TEST(SuggestMarkers, TheCompletedLinkIsReadAsTheBandReadsIt) {
    const Suggestion suggestion =
        SuggestMarkers({"site.fr/une/", "Le pont rouvre demain", "Essai"},
                       "<ul><li><a href='../a?x=1&amp;y=2'>Le pont rouvre demain</a></li></ul>");
    ASSERT_TRUE(suggestion.found) << suggestion.reason;
    EXPECT_EQ(suggestion.link, "../a?x=1&amp;y=2");
    EXPECT_EQ(suggestion.completedLink, "http://site.fr/a?x=1&y=2");
}

TEST(SuggestMarkers, SaysWhyInFrenchWhenNothingCanBeFound) {
    struct Case {
        const char* name;
        std::string page;
        const char* headline;
        const char* reason;
    };
    const Case cases[] = {
        {"OnlyInsideAScript", Page("absent.html"), "Grève des contrôleurs aériens samedi",
         "Ce titre ne figure dans la page qu'à l'intérieur d'un script."},
        {"NotOnThePage", Page("absent.html"), "Les vols reprennent à Orly",
         "Ce titre ne figure pas dans le texte de la page."},
        {"GoneTheNextDay", Page("absent-next.html"), "Grève des contrôleurs aériens samedi",
         "Ce titre ne figure pas dans le texte de la page."},
        {"OnlyInsideAnAttribute", "<img alt=\"Un titre\"><a href=\"/x\">Autre</a>", "Un titre",
         "Ce titre ne figure pas dans le texte de la page."},
        {"NoLinkOnThePage", "<h1>Un titre</h1>", "Un titre", "Aucun lien près du titre."},
        {"OnlyAFarLink", "<h1>Un titre</h1><p>" + std::string(3000, 'x') + "</p><a href=\"/loin\">y</a>",
         "Un titre", "Aucun lien près du titre."},
        {"SpacesElsewhere", "<h1><a href=\"/a\">Un titre</a></h1>", "Un ti tre",
         "Aucun marqueur durable ne permet d'extraire ce titre."},
        {"EmptyHeadline", Page("front.html"), "  ", "Le titre à chercher est vide."},
        {"EmptyPage", "", "Un titre", "La page est vide."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Suggestion suggestion = SuggestMarkers({"exemple.fr/", FromUtf8(c.headline), "Essai"}, c.page);
        EXPECT_FALSE(suggestion.found);
        EXPECT_EQ(suggestion.reason, c.reason);
        EXPECT_EQ(suggestion.fragment, "");
    }
}

TEST(SuggestMarkers, TakesTheLinkAroundTheHeadlineElseTheNearest) {
    struct Case {
        const char* name;
        const char* page;
        const char* link;
    };
    const Case cases[] = {
        {"AroundBeatsNearer",
         "<p><a href=\"/avant\">x</a></p><h2><a href=\"/autour\"><b>Un</b> titre</a></h2>", "/autour"},
        {"OtherClosingTagsInside",
         "<a href=\"/autour\"><abbr>UE</abbr><b>Un titre</b></a> <a href=\"/apres\">y</a>", "/autour"},
        {"InnermostAround", "<a href=\"/dehors\"><h2><a href=\"/dedans\">Un titre</a></h2></a>", "/dedans"},
        {"NearestWhenNoneAround",
         "<a href=\"/loin\">x</a><p class=\"long\">un long texte avant</p><h2>Un titre</h2><a "
         "href='/pres'>y</a>",
         "/pres"},
        {"AroundBehindManyOtherLinks",
         "<a href=\"/autour\"><div><link href=\"/1\"><link href=\"/2\"><link href=\"/3\"><link "
         "href=\"/4\"></div><h2>Un titre</h2>",
         "/autour"},
        {"InsideTheHeadline", "<h2>Un <a href=\"/dedans\">titre</a></h2><a href=\"/apres\">y</a>", "/dedans"},
        {"BlanksAroundTheEquals", "<h2><a href = \"/autour\">Un titre</a></h2><a href=\"/apres\">y</a>",
         "/autour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Suggestion suggestion =
            SuggestMarkers({"http://moi:secret@exemple.fr/", "Un titre", ""}, c.page);
        ASSERT_TRUE(suggestion.found) << suggestion.reason;
        EXPECT_EQ(suggestion.headline, "Un titre");
        EXPECT_EQ(suggestion.link, c.link);
        EXPECT_NE(suggestion.fragment.find("CAPTION=exemple.fr\r\n"), std::string::npos)
            << "a caption left empty is the host, without the password";
    }
}

// The band collapses the line breaks a wider cut takes in, but the cut hugging the headline is
// still the one suggested: it holds better when the page changes around it.
TEST(SuggestMarkers, PrefersTheCutHuggingTheHeadlineOverOneTakingInLineBreaks) {
    const std::string page =
        "<div class=\"monde\"><h2>Autre titre</h2>\r\n<a href='/news/1.html'>Lire</a></div>\r\n"
        "<div class=\"sciences\"><h2>Un titre</h2>\r\n<a href='/news/4.html'>Lire</a></div>\r\n";
    const Suggestion suggestion = SuggestMarkers({"exemple.fr/news/", "Un titre", ""}, page);
    ASSERT_TRUE(suggestion.found) << suggestion.reason;
    EXPECT_EQ(suggestion.headline, "Un titre");
    EXPECT_NE(suggestion.fragment.find("SEARCHITEMEND=</h2>\r\n"), std::string::npos) << suggestion.fragment;
}

// Found means the band shows the asked headline up to runs of white space, nothing looser; a
// headline longer than the band's limit is shown cut and is found by what the band keeps of it.
TEST(SuggestMarkers, FindsTheHeadlineUpToRunsOfWhiteSpace) {
    const std::string longer = std::string(70, 'a') + " " + std::string(79, 'b');
    struct Case {
        const char* name;
        std::string page;
        std::string headline;
        std::string shown;
    };
    const Case cases[] = {
        {"TabsLineBreaksAndNoBreakSpaces", "<h1><a href=\"/a\">Un\ttitre&nbsp;\r\n  long</a></h1>",
         FromUtf8("Un titre\u00A0long"), "Un titre long"},
        {"LongerThanTheLimit", "<h1><a href=\"/a\">" + longer + "</a></h1>", longer,
         longer.substr(0, 140) + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Suggestion suggestion = SuggestMarkers({"exemple.fr/", c.headline, ""}, c.page);
        ASSERT_TRUE(suggestion.found) << suggestion.reason;
        EXPECT_EQ(suggestion.headline, c.shown);
        EXPECT_EQ(suggestion.link, "/a");
    }
}

// Teasers alike whose headline element the page leaves open, each behind a picture of long
// styling: the second headline is reached only by a walk of four markers over the first teaser.
TEST(SuggestMarkers, WalksFourMarkersDeepPastATeaserLeftOpen) {
    auto teaser = [](const std::string& link, const std::string& headline) {
        return "<a href=\"" + link +
               "\" data-google-interstitial=\"true\" data-upscore-url=\"true\"><figure "
               "data-component=\"Image\" "
               "class=\"mb-4 md:mb-0 md:w-2/5 md:mr-4 float-right w-[28%] ml-4 md:float-none "
               "md:ml-0\"><a-img "
               "width=\"6000\" height=\"3371\" src=\"/i.jpg\" alt=\"Vue\" style=\"aspect-ratio:6000 / "
               "3371\"><img "
               "src=\"\" width=\"6000\" height=\"3371\" alt=\"Vue\" style=\"aspect-ratio:6000 / "
               "3371;object-fit:cover\"/></a-img></figure><div data-component=\"TeaserLinkContainer\"><span "
               "data-component=\"TeaserHeadline\">" +
               headline;
    };
    const std::string second = FromUtf8("Le derby se jouera à huis clos");
    const std::string page = teaser("/n/1.html", FromUtf8("Le marché couvert rouvre lundi")) +
                             teaser("/n/2.html", second) + "</span>";
    const Suggestion suggestion = SuggestMarkers({"exemple.fr/", second, ""}, page);
    ASSERT_TRUE(suggestion.found) << suggestion.reason;
    EXPECT_EQ(suggestion.headline, second);
    EXPECT_EQ(suggestion.link, "/n/2.html");
}

// Quotes are found whichever way they are typed, but a headline the band would show with other
// quotes than those asked for is refused, and the refusal shows it as the band would.
TEST(SuggestMarkers, QuotesMustBeShownAsAsked) {
    struct Case {
        const char* name;
        const char* page;
        const char* headline;
        const char* reason; // empty when found
    };
    const Case cases[] = {
        {"PastedFromABrowser", "<h1><a href=\"/a\">L&#8217;hiver &laquo;&nbsp;doux&nbsp;&raquo;</a></h1>",
         "L’hiver « doux »",
         "Le bandeau affiche ce titre avec d'autres guillemets ou apostrophes : L'hiver « doux »"},
        {"TypedOnAKeyboard", "<h1><a href=\"/a\">L’hiver “doux”</a></h1>", "L'hiver \"doux\"",
         "Le bandeau affiche ce titre avec d'autres guillemets ou apostrophes : L’hiver “doux”"},
        {"TheSameQuotes", "<h1><a href=\"/a\">L’hiver «&nbsp;doux&nbsp;»</a></h1>", "L’hiver « doux »", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Suggestion suggestion =
            SuggestMarkers({"exemple.fr/", FromUtf8(c.headline), ""}, FromUtf8(c.page));
        EXPECT_EQ(suggestion.found, std::string(c.reason).empty());
        EXPECT_EQ(suggestion.reason, c.reason);
        if (suggestion.found) {
            EXPECT_EQ(suggestion.link, "/a");
        }
    }
}

} // namespace
} // namespace zorvel
