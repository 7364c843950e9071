/*
 * Builds a small news site as strings, computed from the time passed in, with nothing stored
 * between calls. The front page and the feed both turn the current period into indexes of the
 * headline table, and those indexes become the article numbers in their links, which the article
 * method maps back to a headline. The search script repeats pieces of the generated HTML and RSS
 * as its markers, so a change to that markup has to be made in both places. Accented text is
 * converted to Windows-1252 to match the charset the pages declare.
 */
#include "DemoSite.h"

#include "base/Cp1252.h"
#include "base/TextHelpers.h"

#include <array>

namespace zorvel::service {
namespace {

// The id is both the class of the section's div and part of the script's markers. The caption goes
// into the script without conversion, so it has to stay ASCII.
struct Section {
    const char* id;
    const char* caption;
};

constexpr std::array<Section, 3> kSections = {
    {{"monde", "Monde"}, {"sciences", "Sciences"}, {"culture", "Culture"}}};

// Invented headlines, in French, with the accents and entities a real page carries.
constexpr std::array<const char*, 12> kHeadlines = {
    "Le télescope polaire livre ses premières images d'une comète",
    "Fête des lumières : la ville attend plus de 2 millions de visiteurs",
    "Les trains de nuit reviennent sur la ligne des Alpes",
    "Un violon du XVIIe siècle retrouvé dans un grenier",
    "La marée d'équinoxe attire les curieux sur la côte",
    "Énergie : le parc éolien en mer produit ses premiers kilowattheures",
    "Le festival du court métrage dévoile sa sélection",
    "Une nouvelle espèce d'orchidée découverte en forêt guyanaise",
    "Les bibliothèques ouvriront le dimanche dès janvier",
    "Record d'affluence au salon de l'agriculture",
    "Le musée des arts rouvre après trois ans de travaux",
    "Tempête : les îles du Ponant à nouveau reliées au continent",
};

// Should not exceed the 12 headlines, or the feed would list one twice.
constexpr std::size_t kFeedItems = 5;

} // namespace

long long DemoSite::Step(long long now) const {
    // Whole division keeps the result steady within a period: with 60 seconds, moments 120 to 179
    // all give 2. A period of zero or less counts as 60, which also avoids dividing by zero.
    return now / (periodSeconds > 0 ? periodSeconds : 60);
}

std::string DemoSite::FrontPage(long long now) const {
    const long long step = Step(now);
    std::string page = "<html><head><meta charset=\"windows-1252\"><title>" +
                       Utf8ToWindows1252Html("Zorvel démo") + "</title></head>\r\n<body>\r\n";
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        // Sections stand 4 headlines apart, so three of them never share one out of 12. At step 10
        // they show numbers 10, 2 and 6.
        const auto number = static_cast<int>((step + static_cast<long long>(i) * 4) % kHeadlines.size());
        page += std::string("<div class=\"") + kSections[i].id + "\"><h2>" +
                Utf8ToWindows1252Html(EscapeHtml(kHeadlines[number])) + "</h2>\r\n<a href='/news/" +
                std::to_string(number) + ".html'>" + Utf8ToWindows1252Html("Lire l'article") +
                "</a></div>\r\n";
    }
    return page + "</body></html>\r\n";
}

std::string DemoSite::Feed(long long now, const std::string& hostAndPort) const {
    std::string feed =
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n"
        "<title>" +
        Utf8ToWindows1252Html("Zorvel démo : le fil") + "</title>\r\n<link>http://" + hostAndPort +
        "/news/</link>\r\n<description>" + Utf8ToWindows1252Html("Les dernières dépêches") +
        "</description>\r\n";
    // Signed on purpose: the subtraction below can go under zero, and an unsigned count would make
    // it wrap. At step 2 with i = 4, -2 % 12 is -2, and adding 12 gives headline 10.
    const auto count = static_cast<long long>(kHeadlines.size());
    for (std::size_t i = 0; i < kFeedItems; ++i) {
        // The headline that led the front page i periods ago, newest first.
        const auto number =
            static_cast<std::size_t>(((Step(now) - static_cast<long long>(i)) % count + count) % count);
        const std::string link = "http://" + hostAndPort + "/news/" + std::to_string(number) + ".html";
        // The title is not HTML-escaped because CDATA takes markup characters literally; a
        // headline must not contain "]]>", which would end the section. The link doubles as guid,
        // so a headline that returns 12 periods later has the same one.
        feed += "<item>\r\n<title><![CDATA[" + Utf8ToWindows1252Html(kHeadlines[number]) +
                "]]></title>\r\n<link>" + link + "</link>\r\n<guid>" + link + "</guid>\r\n</item>\r\n";
    }
    return feed + "</channel>\r\n</rss>\r\n";
}

std::string DemoSite::Article(int number) const {
    // Valid numbers run from 0 to 11. The empty string is the caller's sign that there is no such
    // article.
    if (number < 0 || number >= static_cast<int>(kHeadlines.size())) return {};
    return "<html><head><meta charset=\"windows-1252\"><title>" +
           Utf8ToWindows1252Html(EscapeHtml(kHeadlines[number])) + "</title></head><body><h1>" +
           Utf8ToWindows1252Html(EscapeHtml(kHeadlines[number])) + "</h1><p>" +
           Utf8ToWindows1252Html("Article de démonstration.") + "</p></body></html>\r\n";
}

std::string DemoSite::SearchScript(const std::string& hostAndPort) {
    std::string script =
        "; " + Utf8ToWindows1252Html("Script de démonstration : trois rubriques du site local.") + "\r\n";
    script += "SEARCHTYPE=2\r\nSEARCHURL=" + hostAndPort + "/news/\r\n";
    for (const auto& section : kSections) {
        script += std::string("SEARCHTYPE=0\r\nCAPTION=") + section.caption + "\r\n";
        // Has to match what FrontPage writes character for character: the class picks the section,
        // and the headline is what stands between `<h2>` and `</h2>`.
        script += std::string("SEARCHITEM=<div class=\"") + section.id + "\"><h2>\r\nSEARCHITEMEND=</h2>\r\n";
        script += std::string("SEARCHTYPE=1\r\nSEARCHITEM=<div class=\"") + section.id + "\">\r\n";
        // The marker takes in the leading slash, so what stands before the closing quote is, for
        // example, `news/3.html`.
        script += "SEARCHITEM=href='/\r\nSEARCHITEMEND='\r\n";
    }
    // A feed is read with the same markers as a page.
    script += "SEARCHTYPE=2\r\nSEARCHURL=" + hostAndPort + "/news/fil.xml\r\n";
    // The `<item>` marker comes first because the channel has a title and a link of its own ahead
    // of the items, which would otherwise match.
    script += "SEARCHTYPE=0\r\nCAPTION=Fil\r\nSEARCHITEM=<item>\r\nSEARCHITEM=<title>\r\nSEARCHITEMEND=</"
              "title>\r\n";
    script += "SEARCHTYPE=1\r\nSEARCHITEM=<item>\r\nSEARCHITEM=<link>\r\nSEARCHITEMEND=</link>\r\n";
    return script;
}

} // namespace zorvel::service
