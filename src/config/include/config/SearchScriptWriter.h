#pragma once

#include "config/SearchEntry.h"

#include <string>

namespace zorvel {

// The entries as search script text, CR LF line ends, their values as they are: what
// ReadSearchEntries reads back as the same entries. A field at its default
// (empty text, a number 0) has no line.
std::string SearchScriptText(const SearchScript& entries);

// The key of a marker's line: SEARCHITEMEND, SEARCHITEMBEGIN or SEARCHITEM.
const char* MarkerKey(const SearchMarker& marker);

} // namespace zorvel
