#pragma once

#include "http/HttpPort.h"
#include "suggestion/MarkerSuggestion.h"

namespace zorvel {

// The address requested for the page the user named.
std::string SuggestionPageUrl(const SuggestionRequest& request);

// Fetches the page once with the band's client and encoding conversion, then suggests markers
// for the headline. A page that cannot be fetched gives the reason, in French.
Suggestion SuggestFromPage(HttpPort& http, const SuggestionRequest& request);

} // namespace zorvel
