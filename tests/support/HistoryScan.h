#pragma once

#include "base/TextHelpers.h"
#include "config/SearchEntry.h"
#include "history/HistoryRows.h"

#include <string>

namespace zorvel::test {

// The novelty test as a walk over the rows from the top, the yardstick for the indexed one.
inline bool IsNewHeadlineByScan(const SearchEntry& titleEntry, const std::string& link,
                                const HistoryRows& history) {
    const std::string key = TrimSpaces(titleEntry.Caption + " " + titleEntry.Value);
    for (std::size_t row = 0; row < history.Count(); ++row) {
        const SearchEntry* record = history.LinkRecord(row);
        if (record == nullptr || record->Value != link) continue;
        if (TrimSpaces(history.HeadlineText(row)) == key) return false;
    }
    return true;
}

} // namespace zorvel::test
