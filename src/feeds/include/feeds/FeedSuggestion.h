#pragma once

#include "feeds/FeedImport.h"

namespace zorvel {

// The entries for a feed's first `count` items, under one page entry: each item's headline
// suggested on its own, as "Ajouter une page…" suggests it, and kept only when its entries give
// that item's own link. It stops at the first item none can be suggested for, so that the
// headlines kept are the feed's first ones, in order.
FeedEntries SuggestFeedEntries(const SuggestionRequest& feed, std::string_view feedText, std::size_t count);

} // namespace zorvel
