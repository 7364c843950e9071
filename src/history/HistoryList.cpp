#include "history/HistoryList.h"

namespace zorvel {

HistoryList::HistoryList(HistoryView& view, std::function<void(const std::string&)> openLink,
                         std::function<void(Point)> showCommands)
    : view_(view), openLink_(std::move(openLink)), showCommands_(std::move(showCommands)) {
    view_.SetEvents(*this);
}

HistoryList::RowId HistoryList::InsertAtTop(std::string dateText, std::string headlineText) {
    // The view comes first, because the next line moves both strings away.
    view_.InsertRowAtTop(dateText, headlineText);
    return rows_.InsertAtTop(std::move(dateText), std::move(headlineText));
}

bool HistoryList::AttachLink(RowId row, std::string link) {
    return rows_.AttachLink(row, std::move(link));
}

void HistoryList::RowDoubleClicked(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.Count()) return;
    // A row whose hand-off is still under way has no link yet; an empty one leads to no web address.
    const auto* link = rows_.Link(static_cast<std::size_t>(row));
    if (link && !link->empty()) openLink_(*link);
}

void HistoryList::Reset() {
    rows_.Clear();
    view_.RemoveAllRows();
}

void HistoryList::SetAlwaysOnTop(bool onTop) {
    alwaysOnTop_ = onTop;
    view_.SetAlwaysOnTop(onTop);
}

} // namespace zorvel
