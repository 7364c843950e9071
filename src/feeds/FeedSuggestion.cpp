#include "feeds/FeedSuggestion.h"

#include "suggestion/HeadlineSuggestion.h"

namespace zorvel {

FeedEntries SuggestFeedEntries(const SuggestionRequest& feed, std::string_view feedText, std::size_t count) {
    FeedEntries entries;
    Suggestion suggestion = SuggestHeadlines({feed.address, "", feed.caption, count}, feedText);
    if (!suggestion.found) {
        entries.reason = std::move(suggestion.reason);
        return entries;
    }
    entries.found = true;
    entries.entries = std::move(suggestion.entries);
    for (auto& headline : suggestion.headlines)
        entries.items.push_back({std::move(headline.headline), std::move(headline.link)});
    return entries;
}

} // namespace zorvel
