/*
 * Stores the rows oldest first and counts in known_ how many linked rows share a link and
 * headline. A row is counted only once AttachLink gives it a link, so HoldsHeadline does not see
 * rows still waiting.
 */
#include "history/HistoryRows.h"

#include "base/TextHelpers.h"

namespace zorvel {

HistoryRows::RowId HistoryRows::InsertAtTop(std::string dateText, std::string headlineText) {
    rows_.push_back(Row{std::move(dateText), std::move(headlineText), std::nullopt});
    return firstId_ + rows_.size() - 1;
}

bool HistoryRows::AttachLink(RowId row, std::string link) {
    if (row < firstId_ || row - firstId_ >= rows_.size()) return false;
    Row& target = rows_[static_cast<std::size_t>(row - firstId_)];
    // Forget builds its key from the old link, so it must run before the link is replaced.
    if (target.link) Forget(target);
    target.link = std::move(link);
    ++known_[IndexKey(*target.link, target.headlineText)];
    return true;
}

void HistoryRows::Clear() {
    // Added before the rows go: once the first three rows are cleared, the next id is 3 and
    // AttachLink refuses 0 to 2.
    firstId_ += rows_.size();
    rows_.clear();
    known_.clear();
}

bool HistoryRows::HoldsHeadline(std::string_view link, std::string_view headlineText) const {
    return known_.contains(IndexKey(link, headlineText));
}

// The link's length comes first, so that no link and headline pair can pass for another.
std::string HistoryRows::IndexKey(std::string_view link, std::string_view headlineText) {
    std::string key = std::to_string(link.size());
    key += ':';
    key += link;
    key += TrimSpaces(headlineText);
    return key;
}

void HistoryRows::Forget(const Row& row) {
    const auto entry = known_.find(IndexKey(*row.link, row.headlineText));
    if (--entry->second == 0) known_.erase(entry);
}

} // namespace zorvel
