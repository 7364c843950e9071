#pragma once

#include "config/SearchEntry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorvel {

// Cuts the headline of a title entry out of the page text with its markers and cleans it up.
// With an empty page text (nothing fetched yet, or the fetch failed) the headline found `before`
// is kept.
std::string TitleFrom(const SearchEntry& titleEntry, std::string_view pageText, std::string_view before);
// The same for a scratch entry, whose Value holds the headline before and receives the new one.
void ExtractTitle(SearchEntry& titleEntry, std::string_view pageText);

// Strips tags, turns control characters into spaces, decodes entities, collapses runs of spaces
// and trims them from both ends, and caps the length at 140 characters followed by "...".
std::string CleanUpHeadline(std::string_view text);

// Whether the text a title entry cuts out of the page begins or ends with white space once its
// tags are stripped, spaces not yet collapsed: the cut takes in the page's line breaks or
// indentation around the headline rather than the headline alone. False when a marker is missing.
bool CutTakesInSpaces(const SearchEntry& titleEntry, std::string_view pageText);

// Cuts the link of a link entry out of the page text with its markers, as written in the page.
std::string LinkFrom(const SearchEntry& linkEntry, std::string_view pageText);
// The same for a scratch entry: the link goes to its Value.
void ExtractLink(SearchEntry& linkEntry, std::string_view pageText);

// Makes an extracted link absolute from the address of the nearest page entry at or above
// linkIndex in the script; empty when there is none.
std::string CompleteLink(const SearchScript& script, std::size_t linkIndex, std::string_view link);

// The position in the entry's marker list of the first marker its walk over the page text does
// not find; nullopt when every marker is found. It tells a script's author where a cut failed.
std::optional<std::size_t> FirstMissingMarker(const SearchEntry& entry, std::string_view pageText);

} // namespace zorvel
