#pragma once

#include "http/HttpPort.h"
#include "suggestion/MarkerSuggestion.h"

#include <string>
#include <string_view>

namespace zorvel {

// The address requested for the page the user named.
std::string SuggestionPageUrl(const SuggestionRequest& request);

// A page as the band reads it, fetched once with the band's client and encoding conversion; else
// why it could not be read, in French, and where it moved when its server said so.
struct FetchedPage {
    bool read = false;
    std::string text;
    std::string reason;
    std::string movedTo;
};

// Fetches the page at the address the user typed once, straight to the site and with no
// credentials. An address a page entry cannot hold is refused unfetched.
FetchedPage FetchSuggestionPage(HttpPort& http, std::string_view address);

// Fetches the page, then suggests markers for the headline and those after it the request asks
// for (SuggestHeadlines). A page that cannot be fetched gives the reason, in French.
Suggestion SuggestFromPage(HttpPort& http, const SuggestionRequest& request);

} // namespace zorvel
