#pragma once

#include "config/SearchEntry.h"
#include "feeds/OpmlReader.h"
#include "http/HttpPort.h"
#include "suggestion/MarkerSuggestion.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// How many headlines of each feed an import asks for, unless told otherwise: a feed's newest
// five, as feed tickers show them.
inline constexpr std::size_t kImportedHeadlines = 5;

// The entries suggested for a feed's first items and what each title and link entry extracts
// from the feed: a page entry, then a title entry and a link entry for each item, in order.
struct FeedEntries {
    bool found = false;
    // Why there are none, in French.
    std::string reason;
    struct Item {
        std::string headline;
        std::string link; // as written in the feed
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items;
    SearchScript entries;
};

// Suggests the entries for the first `count` items of a feed from its text, as fetched and
// converted for the band; the request holds the feed's address and caption.
using FeedSuggester =
    std::function<FeedEntries(const SuggestionRequest& feed, std::string_view feedText, std::size_t count)>;

struct ImportedFeed {
    OpmlFeed feed;
    FeedEntries entries;
};

struct FailedFeed {
    OpmlFeed feed;
    // Why it is not imported, in French.
    std::string reason;
};

// What an import found: the feeds that give entries, and the others with their reason, each in
// file order.
struct FeedImport {
    std::vector<ImportedFeed> imported;
    std::vector<FailedFeed> failed;
};

// Fetches each http or https feed once, as "Ajouter une page…" fetches a page, and keeps the
// entries `suggest` gives only when, tried again here on the feed as fetched, each title and link
// entry extracts the headline and link it claims, the items all differ, and the entries read
// back from their script text as they are. A feed already among `known` pages, or named twice in
// the list, is said rather than fetched again. Once `abandoned` answers true (the program is
// ending), no further feed is fetched.
FeedImport ImportFeeds(HttpPort& http, const std::vector<OpmlFeed>& feeds, const SearchScript& known,
                       std::size_t count, const FeedSuggester& suggest,
                       const std::function<bool()>& abandoned = {});

// The entries of the imported feeds, or of those ticked in `ticked` (one tick a feed, in order; a
// feed past its end is not ticked), and their script text, for one write.
struct ImportFragment {
    std::string fragment;
    SearchScript entries;
};
ImportFragment FragmentOf(const std::vector<ImportedFeed>& imported);
ImportFragment FragmentOf(const std::vector<ImportedFeed>& imported, const std::vector<bool>& ticked);

// A feed as the user is told of it: its caption and its address without user name and password.
std::string ShownFeed(const OpmlFeed& feed);

} // namespace zorvel
