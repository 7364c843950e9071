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

// How many characters of a headline the band keeps; a longer one is cut and ends with "...".
constexpr std::size_t kHeadlineLimit = 140;

// Strips tags, turns control characters into spaces, decodes entities, collapses runs of spaces
// and trims them from both ends, and caps the length at 140 characters followed by "...".
std::string CleanUpHeadline(std::string_view text);

// How much white space the text a title entry cuts out of the page begins and ends with, once
// its tags are stripped and before spaces are collapsed: the page's line breaks and indentation
// a cut takes in around the headline rather than the headline alone. Nothing when a marker is
// missing.
std::optional<std::size_t> SpacesAroundCut(const SearchEntry& titleEntry, std::string_view pageText);

// Cuts the link of a link entry out of the page text with its markers, as written in the page.
std::string LinkFrom(const SearchEntry& linkEntry, std::string_view pageText);
// The same for a scratch entry: the link goes to its Value.
void ExtractLink(SearchEntry& linkEntry, std::string_view pageText);

// The href of the page's first <base> that has one, before its <body>, with its character
// references decoded; empty when the page names none. Links on the page are read against it.
std::string PageBaseHref(std::string_view pageText);

// The position in the entry's marker list of the first marker its walk over the page text does
// not find; nullopt when every marker is found. It tells a script's author where a cut failed.
std::optional<std::size_t> FirstMissingMarker(const SearchEntry& entry, std::string_view pageText);

} // namespace zorvel
