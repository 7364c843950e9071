#include "feeds/FeedSuggestion.h"

#include "base/Cp1252.h"
#include "suggestion/HeadlineList.h"

#include <algorithm>

namespace zorvel {

FeedEntries SuggestFeedEntries(const SuggestionRequest& feed, std::string_view feedText, std::size_t count) {
    FeedEntries entries;
    const auto listed = ListHeadlines(feedText, feed.address).headlines;
    if (listed.empty()) entries.reason = FromUtf8("Aucun titre n'a été trouvé dans ce flux.");
    for (std::size_t i = 0; i < std::min(count, listed.size()); ++i) {
        Suggestion suggestion = SuggestMarkers({feed.address, listed[i].text, feed.caption}, feedText);
        // Another item's link would open the wrong story.
        if (suggestion.found && suggestion.completedLink != listed[i].link) {
            suggestion.found = false;
            suggestion.reason = FromUtf8("Aucun lien propre à ce titre ne peut être extrait.");
        }
        if (!suggestion.found) {
            if (i == 0) entries.reason = std::move(suggestion.reason);
            break;
        }
        if (entries.entries.empty()) entries.entries.push_back(suggestion.entries[0]);
        entries.entries.push_back(suggestion.entries[1]);
        entries.entries.push_back(suggestion.entries[2]);
        entries.items.push_back({suggestion.headline, suggestion.link});
    }
    entries.found = !entries.items.empty();
    return entries;
}

} // namespace zorvel
