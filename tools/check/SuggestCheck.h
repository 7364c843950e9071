#pragma once

#include "http/HttpPort.h"
#include "suggestion/HeadlinePages.h"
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
// `asked` is how many headlines were asked for.
std::string FormatSuggestionText(const SuggestionReport& report, std::size_t asked = 1);
std::string FormatSuggestionJson(const SuggestionReport& report);

// What `zorvel-check --headlines` found on a page.
struct HeadlinesCheck {
    std::string url; // as fetched, shown without its user name and password
    HeadlinesReport report;
    // The headlines listed: the advertised feed's items when it was read, else the page's.
    const std::vector<PageHeadline>& Listed() const;
};

HeadlinesCheck ListHeadlinesOfPage(HttpPort& http, const std::string& address);

// The headlines and their links, as text or as one JSON object (UTF-8).
std::string FormatHeadlinesText(const HeadlinesCheck& check);
std::string FormatHeadlinesJson(const HeadlinesCheck& check);

} // namespace zorvel::check
