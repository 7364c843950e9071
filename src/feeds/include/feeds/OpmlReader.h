#pragma once

#include "base/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// One feed of a list that another reader exported: the caption its outline gives it (its
// "title", else its "text", entities decoded, on one line) and the feed's address as written
// there. The
// address is empty for an outline that says it is a feed but names none. Windows-1252.
struct OpmlFeed {
    std::string caption;
    std::string address;
    bool operator==(const OpmlFeed&) const = default;
};

// The text with its control characters as spaces (those Windows-1252 leaves undefined too, which
// stand for C1 controls): a stranger's text shown on one line, that can never drive a terminal.
std::string OneLine(std::string_view text);

// Why a list of feeds cannot be read, in French, Windows-1252.
struct OpmlError {
    std::string message;
};

// Beyond these a file is no list a reader exported, and is refused whole.
inline constexpr std::size_t kLargestOpmlFile = std::size_t{8} << 20;
inline constexpr std::size_t kMostOpmlFeeds = 1000;

// The feeds of an OPML 1 or 2 file, in file order, folders flattened: every outline that names
// a feed (xmlUrl) or says it is one (type rss or atom). Entities are decoded as the band
// decodes them; a declared entity is never expanded, nor anything outside the file read. The
// text is Windows-1252, as PageToText gives it.
Result<std::vector<OpmlFeed>, OpmlError> ReadOpml(std::string_view text);

// The same for a file: at most kLargestOpmlFile bytes of a regular file, its encoding read as a
// page's.
Result<std::vector<OpmlFeed>, OpmlError> ReadOpmlFile(const std::filesystem::path& path);

} // namespace zorvel
