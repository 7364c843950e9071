#pragma once

#include "config/SearchEntry.h"
#include "http/HttpPort.h"
#include "suggestion/HeadlinePages.h"
#include "suggestion/MarkerSuggestion.h"
#include "suggestion/PageRepair.h"

#include <filesystem>
#include <string>
#include <vector>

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

// What `zorvel-check --repair` found for the title entries whose markers find nothing: each one's
// repair, and with `--write` whether the markers found went into the files.
struct RepairReport {
    std::vector<EntryRepair> repairs;
    bool write = false;
    bool written = false;
    std::string error; // why they could not be written, in French
    // Every broken entry was mended (or, without `--write`, can be), or none was broken.
    bool Mended() const;
};

// Runs the script's cycle as the band does to find its broken title entries, reads their pages
// again for their repairs and, with `write`, writes those found into the folder's script files.
RepairReport CheckRepairs(const std::filesystem::path& folder, const SearchScript& script, HttpPort& http,
                          bool write);

// The repairs as text or as one JSON object (UTF-8).
std::string FormatRepairText(const SearchScript& script, const RepairReport& report);
std::string FormatRepairJson(const SearchScript& script, const RepairReport& report);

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
