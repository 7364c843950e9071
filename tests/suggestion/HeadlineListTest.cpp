#include "suggestion/HeadlineList.h"

#include "HeadlineFixtures.h"
#include "base/Cp1252.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

using test::HeadlinePage;

// Headlines as "text | link" lines, in UTF-8, so that a failure shows the whole list.
std::vector<std::string> Lines(const PageHeadlines& listed) {
    std::vector<std::string> lines;
    for (const auto& headline : listed.headlines)
        lines.push_back(headline.text + " | " + headline.link);
    return lines;
}

// A front page whose menu, logo and footer hold links of headline length, whose lead story and a
// second one stand in a row of two, and whose main list, after them, runs over an advertisement.
TEST(ListHeadlines, FrontPageGivesItsLeadAndMainListFirstThenTheOthersInPageOrder) {
    const PageHeadlines listed = ListHeadlines(HeadlinePage("front.html"), "www.gazette-val.fr/une/");
    EXPECT_EQ(listed.feed, "http://www.gazette-val.fr/rss/depeches.xml");
    const std::vector<std::string> expected = {
        // The lead story, standing above the main list in a row of two, leads it; without its
        // kicker or summary, its spaces and line break collapsed. Also in the main list, it is
        // listed once.
        "Le pont de la Doue rouvre avant Noël | http://www.gazette-val.fr/2026/12/14/pont-88401.html",
        // The inline tag goes, as the band shows the text.
        "Le marché de Noël ouvre vendredi soir | http://www.gazette-val.fr/2026/12/14/marche-88403.html",
        "Trois lignes de bus changent d'horaires | http://www.gazette-val.fr/2026/12/14/bus-88404.html",
        "Le derby se jouera à guichets fermés | https://sport.gazette-val.fr/2026/12/14/derby-88405.html",
        "Premières chutes de neige attendues mardi | http://www.gazette-val.fr/2026/12/14/neige-88406.html",
        // A kicker in a heading of its own is not the headline; the entity is decoded.
        "L'école des Tilleuls aura sa cantine & son gymnase | "
        "http://www.gazette-val.fr/2026/12/14/ecole-88402.html",
        "Un habitant gagne au loto pour la deuxième fois | "
        "http://www.gazette-val.fr/2026/12/13/loto-88390.html",
        "La foire aux santons attire les foules | http://www.gazette-val.fr/2026/12/12/foire-88380.html",
    };
    EXPECT_EQ(Lines(listed), expected);
}

struct ListCase {
    const char* name;
    const char* page; // UTF-8
    const char* address;
    const char* feed;
    std::vector<std::string> lines;
};

const ListCase kLists[] = {
    {"RssItemsWithTheirOwnLinks",
     R"page(<?xml version="1.0"?><rss version="2.0"><channel><title>Fil</title><link>https://fil.exemple.fr/</link>
<item><title><![CDATA[Tempête : les ferries restent à quai]]></title><link>https://fil.exemple.fr/d/1.html</link></item>
<item><title>Le pont rouvert</title><guid>https://fil.exemple.fr/d/2.html</guid></item>
<item><title>Sans lien à lui</title><guid isPermaLink="false">tag:fil,2026:3</guid></item>
</channel></rss>)page",
     "fil.exemple.fr/rss.xml",
     "",
     {"Tempête : les ferries restent à quai | https://fil.exemple.fr/d/1.html",
      "Le pont rouvert | https://fil.exemple.fr/d/2.html"}},
    // Some servers wrap a feed in a page's html and body; the links in an entry's content are no
    // items, and an item's link reads as the band opens it, its references decoded.
    {"FeedWrappedInAPage",
     R"page(<html xmlns="http://www.w3.org/1999/xhtml"><body><feed xmlns="http://www.w3.org/2005/Atom">
<entry><title>Temps mort au carnet</title><link rel="alternate" href="https://carnet.exemple.org/b?p=1&amp;l=fr"/>
<content type="xhtml"><div><a href="https://ailleurs.exemple.org/x">un lien dans le billet du jour</a></div></content></entry>
<entry><title>Le second billet du carnet</title><link rel="alternate" href="https://carnet.exemple.org/b?p=2"/></entry>
</feed></body></html>)page",
     "carnet.exemple.org/atom.xml",
     "",
     {"Temps mort au carnet | https://carnet.exemple.org/b?p=1&l=fr",
      "Le second billet du carnet | https://carnet.exemple.org/b?p=2"}},
    {"AtomEntriesNeverTheFeedsOwnLinks",
     R"page(<feed xmlns="http://www.w3.org/2005/Atom"><link rel="self" href="https://carnet.exemple.org/atom.xml"/>
<entry><title type="html">Compiler &lt;vite&gt;</title><link rel="replies" href="/c/1#commentaires"/>
<link rel="alternate" href="/2026/12/cache"/></entry>
<entry><title>Déboguer</title><link href="https://carnet.exemple.org/2026/12/blocage"/></entry></feed>)page",
     "https://carnet.exemple.org/atom.xml",
     "",
     {"Compiler <vite> | https://carnet.exemple.org/2026/12/cache",
      "Déboguer | https://carnet.exemple.org/2026/12/blocage"}},
    {"ArticleHeadingFirstWithThePagesAddress",
     R"page(<html><head><title>Le tram ouvrira avant les fêtes - La Gazette</title></head><body>
<h1>Le tram ouvrira avant les fêtes</h1><p>Texte.</p>
<ul><li><a href="/a/2.html">Les travaux du pont reprennent lundi</a></li>
<li><a href="/a/3.html">La gare routière fermée ce dimanche</a></li></ul></body></html>)page",
     "www.gazette.exemple.fr/a/1.html",
     "",
     {"Le tram ouvrira avant les fêtes | http://www.gazette.exemple.fr/a/1.html",
      "Les travaux du pont reprennent lundi | http://www.gazette.exemple.fr/a/2.html",
      "La gare routière fermée ce dimanche | http://www.gazette.exemple.fr/a/3.html"}},
    {"HeadingTheTitleDoesNotRepeatIsNoArticle",
     R"page(<html><head><title>Accueil</title><link rel="alternate" type="application/atom+xml" href="atom.xml"></head>
<body><h1>Bienvenue sur notre site</h1><p><a href="/a/2.html">Les travaux du pont reprennent lundi</a></p></body></html>)page",
     "www.gazette.exemple.fr/une/",
     "http://www.gazette.exemple.fr/une/atom.xml",
     {"Les travaux du pont reprennent lundi | http://www.gazette.exemple.fr/a/2.html"}},
    {"ShortLinksScriptsAndPlacesInThePageLeftOut",
     R"page(<p><a href="/a/1">Lire la suite</a> <a href="#haut">Revenir en haut de la page</a>
<a href="javascript:ouvrir()">Ouvrir la fenêtre des réglages</a></p>
<script>document.write('<a href="/a/9">Un titre que le script écrit</a>');</script>)page",
     "www.exemple.fr/",
     "",
     {}},
    {"LongHeadlineCutAsTheBandCutsIt",
     R"page(<p><a href="/a/1">Un titre très long qui dépasse la limite que le bandeau garde, et qui continue encore bien après, pour montrer où le bandeau coupe ce titre au bon endroit</a></p>)page",
     "www.exemple.fr/",
     "",
     {"Un titre très long qui dépasse la limite que le bandeau garde, et qui continue encore bien après, po"
      "ur montrer où le bandeau coupe ce titre ... | http://www.exemple.fr/a/1"}},
    // Layout classes only: a data attribute of one word tells the headline from its kicker; one
    // of tracking data naming anything does not.
    {"KickerBesideTheHeadlineTheDataAttributeNames",
     R"page(<article><a href="/a/1.html"><h2 class="flex flex-col">
<span data-component="TeaserKicker" data-track="teaser headline kicker">Cartes conçues et produites dans le pays</span>
<span data-component="TeaserHeadline">Un fabricant lance ses cartes</span></h2></a></article>)page",
     "www.exemple.fr/",
     "",
     {"Un fabricant lance ses cartes | http://www.exemple.fr/a/1.html"}},
    {"EmptyPage", "", "www.exemple.fr/", "", {}},
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class ListHeadlinesOf : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListHeadlinesOf, Page) {
    const ListCase& c = GetParam();
    const PageHeadlines listed = ListHeadlines(FromUtf8(c.page), c.address);
    EXPECT_EQ(listed.feed, c.feed);
    EXPECT_EQ(Lines(listed), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Pages, ListHeadlinesOf, ::testing::ValuesIn(kLists), test::RowName{});

} // namespace
} // namespace zorvel
