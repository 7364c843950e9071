/*
 * Builds search entries for a feed out of its own text. The feed's listed items come first, the
 * text of the first one seeds a headline suggestion, and the suggestion is then cut to the leading
 * headlines that agree with that list.
 */
#include "feeds/FeedSuggestion.h"

#include "base/Cp1252.h"
#include "suggestion/HeadlineList.h"
#include "suggestion/HeadlineSuggestion.h"

namespace zorvel {

FeedEntries SuggestFeedEntries(const SuggestionRequest& feed, std::string_view feedText, std::size_t count) {
    FeedEntries entries;
    const auto items = ListHeadlines(feedText, feed.address).headlines;
    if (items.empty()) {
        entries.reason = FromUtf8("Aucun titre n'a été trouvé dans ce flux.");
        return entries;
    }
    // From the feed's newest item on; a list elsewhere in the feed (in an item's content) is no
    // list of its items.
    Suggestion suggestion =
        SuggestHeadlines({feed.address, items.front().text, feed.caption, count}, feedText);
    if (!suggestion.found) {
        entries.reason = std::move(suggestion.reason);
        return entries;
    }
    std::size_t kept = 0;
    // Text and completed link must both agree at the same position, and the first difference ends
    // the run: items A, B, C against suggested A, B, X keep 2.
    while (kept < suggestion.headlines.size() && kept < items.size() &&
           suggestion.headlines[kept].headline == items[kept].text &&
           suggestion.headlines[kept].completedLink == items[kept].link)
        ++kept;
    if (kept == 0) {
        entries.reason = FromUtf8("Aucun lien propre à ce titre ne peut être extrait.");
        return entries;
    }
    entries.found = true;
    // One page entry leads, then a title and a link entry per headline, so 2 kept headlines take 1
    // + 2 * 2 = 5 entries.
    entries.entries.assign(suggestion.entries.begin(),
                           suggestion.entries.begin() + static_cast<std::ptrdiff_t>(1 + 2 * kept));
    for (std::size_t i = 0; i < kept; ++i)
        entries.items.push_back({suggestion.headlines[i].headline, suggestion.headlines[i].link});
    return entries;
}

} // namespace zorvel
