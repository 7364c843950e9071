#include "base/Cp1252.h"
#include "pagetext/TextExtraction.h"
#include "suggestion/MarkerSuggestion.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

// Which link goes with the headline asked for: its own, or none. Pages and texts in UTF-8.

constexpr const char* kOwn = "/2026/12/un-titre.html";

// An article page: its head, then its body, where the headline stands in the <h1> among the
// links an article carries around its headline (its author, its section, another story), after
// what its menu holds at the `top`.
std::string Article(const std::string& head, const std::string& top = "") {
    return "<html><head><title>Un titre - Le Journal</title>" + head +
           "</head><body><nav><a href=\"/\">Accueil</a>" + top +
           "</nav><article><a href=\"/rubrique/ville/\">Ville</a>"
           "<h1>Un titre</h1><p>Par <a href=\"/auteur/jeanne/\">Jeanne</a></p><p>Le texte.</p>"
           "<a href=\"/2026/12/autre.html\">Autre article</a></article></body></html>";
}

// A front page's teaser, its headline as the page writes it with no link of its own, then
// `beside` and the teaser's link.
std::string Teaser(const std::string& beside, const std::string& headline = "Un titre") {
    return "<ul><li><h2>" + headline + "</h2>" + beside + " <a href=\"" + kOwn +
           "\">Lire</a></li>"
           "<li><h2>Autre titre</h2><a href=\"/2026/12/autre.html\">Lire</a></li></ul>";
}

struct OwnLinkCase {
    const char* name;
    const char* address;
    std::string page;
    const char* headline;
    const char* link;
    const char* completedLink;
};

const OwnLinkCase kOwnLinks[] = {
    {"AnchorAroundTheHeadline", "exemple.fr/",
     "<ul><li><a href=\"/auteur/jeanne/\">Jeanne</a><h2><a href=\"/2026/12/un-titre.html\">Un "
     "titre</a></h2></li></ul>",
     "Un titre", kOwn, "http://exemple.fr/2026/12/un-titre.html"},
    {"TeaserLink", "exemple.fr/",
     "<ul><li><a href=\"/2026/12/un-titre.html\"><img src=\"/photos/lac.jpg\"></a><h2>Un titre</h2>"
     "<a href=\"/rubrique/ville/\">Ville</a></li></ul>",
     "Un titre", kOwn, "http://exemple.fr/2026/12/un-titre.html"},
    {"FeedItemLink", "fil.exemple.fr/rss.xml",
     "<rss><channel><title>Le fil</title><link>https://fil.exemple.fr/</link>"
     "<item><title>Un titre</title><link>https://fil.exemple.fr/a/1</link></item>"
     "<item><title>Autre titre</title><link>https://fil.exemple.fr/a/2</link></item></channel></rss>",
     "Un titre", "https://fil.exemple.fr/a/1", "https://fil.exemple.fr/a/1"},
    {"FeedItemLinkInCdata", "fil.exemple.fr/rss.xml",
     "<rss><channel><title>Le fil</title><link><![CDATA[https://fil.exemple.fr/]]></link>"
     "<item><title><![CDATA[Un titre]]></title><link><![CDATA[https://fil.exemple.fr/a/1]]></link></item>"
     "<item><title><![CDATA[Autre titre]]></title><link><![CDATA[https://fil.exemple.fr/a/2]]></link></item>"
     "</channel></rss>",
     "Un titre", "https://fil.exemple.fr/a/1", "https://fil.exemple.fr/a/1"},
    {"AtomEntryOpeningWithItsContent", "carnet.exemple.org/atom.xml",
     "<feed><title>Carnet</title><link href=\"https://carnet.exemple.org/\"/>"
     "<entry><content type=\"html\"><![CDATA[<h1>Un titre</h1><p>Le texte.</p>]]></content><title>Un "
     "titre</title>"
     "<link href=\"https://carnet.exemple.org/1\"/></entry>"
     "<entry><content type=\"html\"><![CDATA[<h1>Autre titre</h1><p>Un texte.</p>]]></content><title>Autre "
     "titre"
     "</title><link href=\"https://carnet.exemple.org/2\"/></entry></feed>",
     "Un titre", "https://carnet.exemple.org/1", "https://carnet.exemple.org/1"},
    {"Canonical", "exemple.fr/2026/12/un-titre.html?source=une",
     Article("<link rel=\"canonical\" href=\"https://exemple.fr/2026/12/un-titre.html\">"
             "<meta property=\"og:url\" content=\"https://exemple.fr/og/un-titre.html\">"),
     "Un titre", "https://exemple.fr/2026/12/un-titre.html", "https://exemple.fr/2026/12/un-titre.html"},
    {"OgUrl", "exemple.fr/2026/12/un-titre.html?source=une",
     Article("<meta property=\"og:url\" content=\"https://exemple.fr/og/un-titre.html\">"), "Un titre",
     "https://exemple.fr/og/un-titre.html", "https://exemple.fr/og/un-titre.html"},
    {"OgUrlWhenTheCanonicalIsTheHomePage", "exemple.fr/2026/12/un-titre.html",
     Article("<link rel=\"canonical\" href=\"https://exemple.fr/\">"
             "<meta property=\"og:url\" content=\"https://exemple.fr/og/un-titre.html\">"),
     "Un titre", "https://exemple.fr/og/un-titre.html", "https://exemple.fr/og/un-titre.html"},
    {"CanonicalThoughTheSameWordsComeFirstInALink", "exemple.fr/2026/12/un-titre.html",
     Article("<link rel=\"canonical\" href=\"https://exemple.fr/2026/12/un-titre.html\">",
             "<a href=\"/2026/12/un-titre-en-direct.html\">Un titre</a>"),
     "Un titre", "https://exemple.fr/2026/12/un-titre.html", "https://exemple.fr/2026/12/un-titre.html"},
    {"AddressAsked", "exemple.fr/2026/12/un-titre.html",
     Article("<link rel=\"alternate\" hreflang=\"fr\" href=\"/2026/12/un-titre.html\">"), "Un titre", kOwn,
     "http://exemple.fr/2026/12/un-titre.html"},
    {"SoftHyphensWrittenAsReferences", "exemple.fr/", Teaser("", "End&shy;lager&shy;suche beginnt"),
     "Endlagersuche beginnt", kOwn, "http://exemple.fr/2026/12/un-titre.html"},
    {"SoftHyphensWrittenAsCharacters", "exemple.fr/", Teaser("", "End\u00ADlager\u00ADsuche beginnt"),
     "Endlagersuche beginnt", kOwn, "http://exemple.fr/2026/12/un-titre.html"},
};

void PrintTo(const OwnLinkCase& c, std::ostream* out) {
    *out << c.name;
}

class OwnLink : public ::testing::TestWithParam<OwnLinkCase> {};

// The link suggested is the headline's own, and the suggested entries cut it out of the page.
TEST_P(OwnLink, IsTheOneSuggested) {
    const OwnLinkCase& c = GetParam();
    const std::string page = FromUtf8(c.page);
    const Suggestion suggestion = SuggestMarkers({c.address, FromUtf8(c.headline), ""}, page);
    ASSERT_TRUE(suggestion.found) << suggestion.reason;
    EXPECT_EQ(suggestion.link, c.link);
    EXPECT_EQ(suggestion.completedLink, c.completedLink);
    SearchEntry link;
    link.searchType = LinkEntry;
    link.searchItems = suggestion.linkMarkers;
    EXPECT_EQ(LinkFrom(link, page), c.link);
}

INSTANTIATE_TEST_SUITE_P(Sources, OwnLink, ::testing::ValuesIn(kOwnLinks), test::RowName{});

struct WrongLinkCase {
    const char* name;
    const char* beside; // the link nearest the headline, which leads to no story
};

const WrongLinkCase kWrongLinks[] = {
    {"Author", "<a href=\"/auteur/jeanne-dupont/\">Jeanne Dupont</a>"},
    {"AuthorByItsRelation", "<a rel=\"author\" href=\"/jd\">JD</a>"},
    {"Section", "<a href=\"/rubrique/sport/\">Sport</a>"},
    {"Category", "<a href=\"https://exemple.fr/category/meteo/\">Météo</a>"},
    {"Tag", "<a href=\"/tag/neige\">neige</a>"},
    {"HomePage", "<a href=\"https://exemple.fr/\">Accueil</a>"},
    {"SignIn", "<a href=\"/account/login\">Connexion</a>"},
    {"Stylesheet", "<link rel=\"stylesheet\" href=\"/style.css\">"},
    {"Icon", "<link rel=\"icon\" href=\"/favicon.ico\">"},
    {"Script", "<a href=\"/static/app.js?v=3\">app</a>"},
    {"Image", "<a href=\"/photos/lac.jpg\"><img src=\"/photos/lac-petit.jpg\"></a>"},
    {"Javascript", "<a href=\"javascript:void(0)\">Partager</a>"},
    {"Mailto", "<a href=\"mailto:redaction@exemple.fr\">Écrire</a>"},
    {"Whatsapp", "<a href=\"whatsapp://send?text=Un%20titre\">WhatsApp</a>"},
    {"ShareButton",
     "<a href=\"https://www.facebook.com/sharer.php?u=https%3A%2F%2Fexemple.fr%2Fa\">Partager</a>"},
    {"PlaceOnThePage", "<a href=\"#commentaires\">3 commentaires</a>"},
};

void PrintTo(const WrongLinkCase& c, std::ostream* out) {
    *out << c.name;
}

class WrongLink : public ::testing::TestWithParam<WrongLinkCase> {};

// The nearest link leads to no story: the teaser's own link, further away, is taken; alone, it is
// refused.
TEST_P(WrongLink, IsNeverTakenForTheHeadline) {
    const WrongLinkCase& c = GetParam();
    const Suggestion beside = SuggestMarkers({"exemple.fr/", "Un titre", ""}, FromUtf8(Teaser(c.beside)));
    ASSERT_TRUE(beside.found) << beside.reason;
    EXPECT_EQ(beside.link, kOwn);

    const std::string alone = FromUtf8(std::string("<ul><li><h2>Un titre</h2>") + c.beside + "</li></ul>");
    const Suggestion refused = SuggestMarkers({"exemple.fr/", "Un titre", ""}, alone);
    EXPECT_FALSE(refused.found) << refused.link;
    EXPECT_EQ(refused.reason, FromUtf8("Aucun lien près du titre."));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WrongLink, ::testing::ValuesIn(kWrongLinks), test::RowName{});

// An article's own headline gets the article's own address or nothing: a page that names no
// address of its own, and does not hold the one asked for, has no link to give it, though other
// stories' links stand near, one of them around the same words.
TEST(OwnLinkOfAnArticle, IsRefusedWhenThePageNamesNone) {
    for (const std::string top : {"", "<a href=\"/2026/12/un-titre-en-direct.html\">Un titre</a>"}) {
        SCOPED_TRACE(top);
        const Suggestion suggestion =
            SuggestMarkers({"exemple.fr/2026/12/un-titre.html", "Un titre", ""}, FromUtf8(Article("", top)));
        EXPECT_FALSE(suggestion.found) << suggestion.link;
        EXPECT_EQ(suggestion.reason, FromUtf8("Aucun lien près du titre."));
    }
}

} // namespace
} // namespace zorvel
