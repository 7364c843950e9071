#pragma once

#include "feeds/FeedImport.h"

namespace zorvel {

// The entries for a feed's first `count` items, under one page entry, as "Ajouter une page…"
// suggests a page's first headlines: each next item's entries walk the first one's markers one
// item further down, so that they keep giving the feed's newest items. It stops at the first item
// none can be suggested for, so that the headlines kept are the feed's first ones, in order.
FeedEntries SuggestFeedEntries(const SuggestionRequest& feed, std::string_view feedText, std::size_t count);

} // namespace zorvel
