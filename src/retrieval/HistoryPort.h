#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvel {

// What the fetch cycle needs of the history: whether a headline is known, and a place for a
// new one. The history window implements it.
class HistoryPort {
public:
    // Names a row for as long as it exists.
    using RowId = std::uint64_t;

    virtual ~HistoryPort() = default;

    // True when no row holds both this completed link and this headline text (a title entry's
    // caption and headline), compared without the spaces at their ends.
    virtual bool IsNewHeadline(std::string_view headlineText, std::string_view link) const = 0;
    // A new headline's row, at the top, first without its link: the hand-off lets window
    // messages run before it knows the row is to be kept.
    virtual RowId InsertAtTop(std::string dateText, std::string headlineText) = 0;
    // False when the row is gone (the list was emptied in the meantime).
    virtual bool AttachLink(RowId row, std::string link) = 0;
};

} // namespace zorvel
