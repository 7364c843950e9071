#pragma once

#include "base/TextHelpers.h"
#include "history/HistoryRows.h"

#include <string>

namespace zorvel::test {

// The novelty test as a walk over the rows from the top, the yardstick for the indexed one.
inline bool IsNewHeadlineByScan(const std::string& headlineText, const std::string& link,
                                const HistoryRows& history) {
    const std::string key = TrimSpaces(headlineText);
    for (std::size_t row = 0; row < history.Count(); ++row) {
        const std::string* rowLink = history.Link(row);
        if (rowLink == nullptr || *rowLink != link) continue;
        if (TrimSpaces(history.HeadlineText(row)) == key) return false;
    }
    return true;
}

} // namespace zorvel::test
