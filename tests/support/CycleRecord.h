#pragma once

#include "config/SearchEntry.h"
#include "history/HistoryRows.h"
#include "retrieval/HeadlineBoard.h"

#include <string>

namespace zorvel::test {

// What a fetch cycle leaves on the board and in the history rows, as one text, so that two ways
// of running the same cycle can be compared at a glance.
inline std::string CycleRecord(const SearchScript& script, const HeadlineBoard& board,
                               const HistoryRows& rows) {
    std::string record;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const auto& line = board.At(i);
        const bool extracted = script[i].searchType == TitleEntry || script[i].searchType == LinkEntry;
        record += std::to_string(script[i].searchType) + " [" + (extracted ? line.text : script[i].value) +
                  "] changed=" + std::to_string(line.changed) + " new=" + std::to_string(line.newHeadlines) +
                  "\n";
    }
    for (std::size_t row = 0; row < rows.Count(); ++row) {
        const auto* link = rows.Link(row);
        record += "row " + rows.DateText(row) + " | " + rows.HeadlineText(row) + " | " +
                  (link ? *link : "(no link)") + "\n";
    }
    return record;
}

} // namespace zorvel::test
