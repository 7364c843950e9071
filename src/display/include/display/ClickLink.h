#pragma once

#include "config/SearchEntry.h"
#include "retrieval/HeadlineBoard.h"

#include <string>
#include <string_view>

namespace zorvel {

// The address a click on the band opens for the title entry at `displayIndex`: the first link
// entry from there on, its link as the board holds it, completed from the nearest page entry at
// or above that link entry. Empty when there is nothing to open: no entry shown, a title whose
// markers found nothing, no link entry after it, no page entry above it, or an empty link.
std::string HeadlineLink(const SearchScript& script, const HeadlineBoard& board, int displayIndex);

// Makes a link absolute from the page address as the script writes it (host and path, or a
// whole "http://" or "https://" address). A link of its own scheme is kept; one from the root
// goes under the page's host; any other under the page's folder, or under the host alone when
// the address has no path. These rules are the click's own: the history completes links its
// own way.
std::string CompleteClickLink(std::string_view page, std::string_view link);

} // namespace zorvel
