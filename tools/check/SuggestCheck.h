#pragma once

#include "http/HttpPort.h"
#include "suggestion/MarkerSuggestion.h"

#include <string>

namespace zorvel::check {

// What `zorvel-check --suggest` found for a page, fetched as the band fetches it.
struct SuggestionReport {
    std::string url; // as fetched, shown without its user name and password
    Suggestion suggestion;
};

// Fetches the page once with the band's client and encoding conversion, then suggests markers
// for the headline. A page that cannot be fetched gives the reason, in French.
SuggestionReport SuggestFromPage(HttpPort& http, const SuggestionRequest& request);

// The fragment ready to paste and what it extracts, as text or as one JSON object (UTF-8).
std::string FormatSuggestionText(const SuggestionReport& report);
std::string FormatSuggestionJson(const SuggestionReport& report);

} // namespace zorvel::check
