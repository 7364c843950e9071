#pragma once

#include "config/SearchEntry.h"
#include "retrieval/HeadlineBoard.h"

#include <string>

namespace zorvel {

// The address a click on the band opens for the title entry at `displayIndex`: where the first
// link entry from there on leads, as the cycle resolved it. Empty when there is nothing to open:
// no entry shown, a title whose markers found
// nothing, no link entry after it, no cycle that read it yet, or a link that leads to no
// web address.
std::string HeadlineLink(const SearchScript& script, const HeadlineBoard& board, int displayIndex);

// True when the page gave that link entry a link that leads to no web address (javascript:,
// mailto:, file:...): the click opens nothing, and says so.
bool HeadlineLinkRefused(const SearchScript& script, const HeadlineBoard& board, int displayIndex);

} // namespace zorvel
