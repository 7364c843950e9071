#pragma once

#include "config/SearchEntry.h"
#include "http/HttpPort.h"

#include <optional>
#include <string>
#include <vector>

namespace zorvel::check {

// What one entry of the script gave in the cycle.
struct EntryReport {
    std::size_t index = 0;
    int searchType = 0;
    // Page entries; the address as shown, without its user name and password.
    std::string url;
    bool ok = false;
    int status = 0; // of the answer, or of an error status
    std::size_t size = 0;
    std::string error;
    // Title and link entries.
    std::string caption;
    std::string value;
    bool changed = false;
    // A title entry whose markers found nothing on the page: its value is the error, no headline.
    bool failed = false;
    // What a click on the band opens, without the user name and password; none when it opens
    // nothing.
    std::optional<std::string> completedLink;
    std::optional<std::size_t> missingMarker;
    std::string missingMarkerText;
};

// Runs one fetch cycle over the script, as the band would, with nothing kept afterwards: no
// history, no archive, no preferences, no check-in.
std::vector<EntryReport> CheckScript(const SearchScript& script, HttpPort& http);

// The whole report, in UTF-8: readable lines, or one JSON array for other programs.
std::string FormatText(const std::vector<EntryReport>& reports);
std::string FormatJson(const std::vector<EntryReport>& reports);

} // namespace zorvel::check
