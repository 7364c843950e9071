#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zorvel {

// One marker of a title or link entry, searched for in the page text.
struct SearchMarker {
    std::string text;
    bool isBegin = false;
    bool isEnd = false;
    bool operator==(const SearchMarker&) const = default;
};

enum SearchKind : int { TitleEntry = 0, LinkEntry = 1, PageEntry = 2 };

// One entry of the search script, as the user wrote it: what the pages say goes to the fetch
// cycle's headline board.
struct SearchEntry {
    int searchType = 0;
    // Present (possibly empty) for title and link entries, absent for page entries and above.
    std::optional<std::vector<SearchMarker>> searchItems;
    std::string value;
    std::string caption;
    std::string cookie;
    std::string user;
    std::string password;
    int useProxy = 0;
    std::string proxyAddress;
    int proxyPort = 0;
    std::string proxyUser;
    std::string proxyPassword;
    bool operator==(const SearchEntry&) const = default;
};

// The search script: entries in file order, Zorvel.ini's first.
using SearchScript = std::vector<SearchEntry>;

// The page entry an entry belongs to: the nearest page entry at or above `index` (an index past
// the end counts from the last entry); null when there is none.
inline const SearchEntry* PageEntryAtOrAbove(const SearchScript& script, std::size_t index) {
    if (script.empty()) return nullptr;
    for (std::size_t i = std::min(index, script.size() - 1) + 1; i-- > 0;)
        if (script[i].searchType == PageEntry) return &script[i];
    return nullptr;
}

} // namespace zorvel
