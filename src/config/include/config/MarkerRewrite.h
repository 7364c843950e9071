#pragma once

#include "base/Result.h"
#include "config/SearchEntry.h"
#include "config/SearchScriptReader.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace zorvel {

// New markers for one title or link entry of the script, by its place in the whole script
// (Zorvel.ini's entries first), with the markers it has now, which the file must still hold.
struct MarkerChange {
    std::size_t index = 0;
    std::vector<SearchMarker> before;
    std::vector<SearchMarker> after;
};

// Writes the new markers into the file each entry came from, Zorvel.ini or monzorvel.ini, in the
// folder: the entry's marker lines give way to the new ones, written where its first one stood
// and with the file's own line ends, and every other line is kept byte for byte. Each file is
// replaced whole (ReplaceFileAtomically: its mode and link kept), and only once both would read
// back as the script before with exactly these markers changed. Fails, with the French reason and
// nothing written, when a file cannot be read or written, when an entry no longer holds the
// markers `before` (the file changed meanwhile) or when the result would not read back so.
Result<Done, ScriptError> RewriteMarkers(const std::filesystem::path& folder,
                                         const std::vector<MarkerChange>& changes);

} // namespace zorvel
