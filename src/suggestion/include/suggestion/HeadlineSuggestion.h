#pragma once

#include "suggestion/MarkerSuggestion.h"

#include <string_view>

namespace zorvel {

// Suggests entries for `request.count` consecutive headlines of the list the asked headline
// stands in, from it on: one page entry, then a title entry and a link entry for each, every pair
// tried on the page with the band's own extraction. Without a headline asked, the first of the
// page's main list is taken, or the next one of it when that one cannot be cut out; when the
// main list does not give as many headlines as asked, the first of the next lists that does. The first
// headline's entries are those SuggestMarkers gives; each next one walks the same markers one more element of
// the list down, so that the entries keep giving the list's first headlines as the page changes; where that
// cut misses, the headline gets markers of its own. An asked headline with no markers of its own is reached
// the same way from one above it. A list goes on into the next runs down the page whose elements open as its
// own do (boxes of a few teasers alike). The list stops short at the first headline neither gives:
// `headlines` says how many there are.
Suggestion SuggestHeadlines(const SuggestionRequest& request, std::string_view pageText);

} // namespace zorvel
