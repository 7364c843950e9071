#pragma once

#include "config/MarkerRewrite.h"
#include "config/SearchEntry.h"
#include "http/HttpPort.h"
#include "suggestion/MarkerSuggestion.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// A title entry whose markers found nothing, the link entry that cuts its link, and what the
// suggestion finds for the headline that now plays its part on its page.
struct EntryRepair {
    std::size_t titleIndex = 0;
    std::optional<std::size_t> linkIndex;
    // The page's address as shown, without its user name and password.
    std::string page;
    Suggestion suggestion;
};

// The repairs of the broken title entries (`broken`, script indices) below the page entry at
// `pageIndex`, on the page's text as it reads now: the k-th title entry of the page, counted among
// its title entries, gets markers for the k-th headline the page lists, its main list first.
std::vector<EntryRepair> RepairsOnPage(const SearchScript& script, std::size_t pageIndex,
                                       const std::vector<std::size_t>& broken, std::string_view pageText);

// Reads each page that holds a broken title entry once, with its entry's own credentials and the
// proxy in force there, and suggests its repairs; a page that cannot be read gives each of its
// entries the reason, in French.
std::vector<EntryRepair> SuggestRepairs(HttpPort& http, const SearchScript& script,
                                        const std::vector<std::size_t>& broken);

// The marker changes of the repairs that found markers: each title entry's and its link entry's.
std::vector<MarkerChange> RepairChanges(const SearchScript& script, const std::vector<EntryRepair>& repairs);

} // namespace zorvel
