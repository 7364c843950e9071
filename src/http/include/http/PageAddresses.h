#pragma once

#include "config/SearchEntry.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvel {

// The address requested for a page entry's SEARCHURL.
std::string PageUrl(const std::string& searchUrl);

// Makes an extracted link absolute from the address of the nearest page entry at or above
// linkIndex in the script; empty when there is none.
std::string CompleteLink(const SearchScript& script, std::size_t linkIndex, std::string_view link);

} // namespace zorvel
