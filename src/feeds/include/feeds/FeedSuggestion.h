#pragma once

#include "feeds/FeedImport.h"

namespace zorvel {

// The entries for a feed's first `count` items, under one page entry, as "Ajouter une page…"
// suggests a page's first headlines: each next item's entries walk the first one's markers one
// item further down, so that they keep giving the feed's newest items. Only the feed's own items
// are kept, its first ones in order, each with its own link: it stops at the first that is not.
FeedEntries SuggestFeedEntries(const SuggestionRequest& feed, std::string_view feedText, std::size_t count);

} // namespace zorvel
