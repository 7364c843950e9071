#pragma once

#include "retrieval/HistoryPort.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorvel {

// The rows of the history window, newest at the top (index 0): the date text, the headline
// text and the row's link. They are also the fetch cycle's memory of known
// headlines, so an index by link and headline stands beside them.
class HistoryRows {
public:
    // Names a row for as long as it exists; never reused, even after Clear.
    using RowId = HistoryPort::RowId;

    // Adds a row at the top, without its link yet: the hand-off of a new headline lets
    // window messages run before it knows the row is to be kept.
    RowId InsertAtTop(std::string dateText, std::string headlineText);
    // Gives the row its link. False when the row is gone (the list was emptied in the
    // meantime): the caller then has nothing more to do with it.
    bool AttachLink(RowId row, std::string link);
    // Removes every row.
    void Clear();

    std::size_t Count() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }
    const std::string& DateText(std::size_t index) const { return At(index).dateText; }
    const std::string& HeadlineText(std::size_t index) const { return At(index).headlineText; }
    // Null while the row waits for its link.
    const std::string* Link(std::size_t index) const {
        const auto& link = At(index).link;
        return link ? &*link : nullptr;
    }

    // True when a row with a link holds exactly this link and the same headline text,
    // once spaces are trimmed from the ends of both texts.
    bool HoldsHeadline(std::string_view link, std::string_view headlineText) const;
    // True when no row holds both this completed link and this headline text (compared
    // without the spaces at their ends).
    bool IsNewHeadline(std::string_view headlineText, std::string_view link) const {
        return !HoldsHeadline(link, headlineText);
    }

private:
    struct Row {
        std::string dateText;
        std::string headlineText;
        std::optional<std::string> link;
    };

    static std::string IndexKey(std::string_view link, std::string_view headlineText);
    const Row& At(std::size_t index) const { return rows_[rows_.size() - 1 - index]; }
    void Forget(const Row& row);

    // Oldest first, so that a new row is appended; the row with id firstId_ + i is rows_[i].
    std::vector<Row> rows_;
    RowId firstId_ = 0;
    // How many rows with a link hold each link and trimmed headline.
    std::unordered_map<std::string, std::size_t> known_;
};

} // namespace zorvel
