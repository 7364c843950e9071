#pragma once

#include "config/SearchEntry.h"
#include "history/HistoryRows.h"

#include <string>

namespace zorvel::test {

// What a fetch cycle leaves in the script and the history rows, as one text, so that two ways
// of running the same cycle can be compared at a glance.
inline std::string CycleRecord(const SearchScript& script, const HistoryRows& rows) {
    std::string record;
    for (const auto& entry : script)
        record += std::to_string(entry.SearchType) + " [" + entry.Value +
                  "] changed=" + std::to_string(entry.Changed) + " shown=" + std::to_string(entry.ShowCount) +
                  "\n";
    for (std::size_t row = 0; row < rows.Count(); ++row) {
        const auto* link = rows.LinkRecord(row);
        record += "row " + rows.DateText(row) + " | " + rows.HeadlineText(row) + " | " +
                  (link ? link->Value : "(no link)") + "\n";
    }
    return record;
}

} // namespace zorvel::test
