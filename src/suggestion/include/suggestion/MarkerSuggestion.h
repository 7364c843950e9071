#pragma once

#include "config/SearchEntry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// What the user asks for: a page and a headline as it reads on that page, and the caption the
// new title entry gets. The address is written as in a script, with or without
// "http://".
struct SuggestionRequest {
    std::string address;
    std::string headline;
    std::string caption;
    // How many headlines of the list the asked one stands in, from it on, get entries.
    std::size_t count = 1;
};

// One of the headlines a suggestion gives entries for: what its title and link entries extract,
// and the link made absolute, as shown.
struct SuggestedHeadline {
    std::string headline;
    std::string link;
    std::string completedLink;
};

// The markers found for a headline, already tried on the page with the band's own extraction.
struct Suggestion {
    bool found = false;
    // Why nothing could be suggested, in French, when nothing was found.
    std::string reason;
    // Where the page has moved, when its server answered with a redirect: an address for the
    // user to try instead.
    std::string movedTo;
    std::vector<SearchMarker> titleMarkers;
    std::vector<SearchMarker> linkMarkers;
    // What the title and link entries extract from the page, and the link made absolute, as
    // shown: without the user name and password of the page's address.
    std::string headline;
    std::string link;
    std::string completedLink;
    // A page entry, a title entry and a link entry, ready to add to a search script: CR LF line
    // ends. `entries` are the same as the script reader must read them back.
    std::string fragment;
    SearchScript entries;
    // Every headline the entries give, the first one above among them, in the order of the
    // entries.
    std::vector<SuggestedHeadline> headlines = {};
};

// Finds markers, made of the page's markup only, that cut exactly this headline and the link
// that belongs to it out of the page text, as fetched and converted for the band: the anchor
// around it, else its feed item's own link, else a link of the teaser around it, else the nearest
// link when it is near; for the page's own headline (an article's <h1>), the address the page
// names as its own (canonical, then og:url), else the one asked where the page holds it. A link
// that leads to no story (an author, a section, a tag, the home page, a style sheet, a script, a
// picture, another scheme than the web's) is never taken. Both entries begin with the same
// leading markers. The headline counts as found only when the band shows it as asked, up to runs
// of white space; tags, entities and soft hyphens may stand between or inside its words.
Suggestion SuggestMarkers(const SuggestionRequest& request, std::string_view pageText);

// The address as a page entry's SEARCHURL holds it: without "http://", which the band adds.
std::string SearchUrlOf(std::string_view address);

} // namespace zorvel
