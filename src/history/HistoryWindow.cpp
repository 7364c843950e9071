/*
 * Applies row insertions and the reset to both rows_ and the view, and answers the view's three
 * events: a double click opens the row's link, the others empty the list or flip the always-on-top
 * state.
 */
#include "history/HistoryWindow.h"

namespace zorvel {

HistoryWindow::HistoryWindow(HistoryView& view, std::function<void(const std::string&)> openLink)
    : view_(view), openLink_(std::move(openLink)) {
    // The callbacks capture this, so the object must stay at the same address for as long as the
    // view may call them.
    view_.SetEvents({[this](int row) { LSVDblClick(row); }, [this] { MNU_ResetClick(); },
                     [this] { MNU_ArchiveVisibleClick(); }});
}

HistoryRows::RowId HistoryWindow::InsertAtTop(std::string dateText, std::string headlineText) {
    view_.InsertRowAtTop(dateText, headlineText);
    return rows_.InsertAtTop(std::move(dateText), std::move(headlineText));
}

bool HistoryWindow::AttachLink(HistoryRows::RowId row, std::string link) {
    return rows_.AttachLink(row, std::move(link));
}

void HistoryWindow::LSVDblClick(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.Count()) return;
    // A row whose hand-off is still under way has no link yet.
    if (const auto* link = rows_.LinkRecord(static_cast<std::size_t>(row))) openLink_(link->Value);
}

void HistoryWindow::MNU_ResetClick() {
    rows_.Clear();
    view_.RemoveAllRows();
}

void HistoryWindow::MNU_ArchiveVisibleClick() {
    SetAlwaysOnTop(!alwaysOnTop_);
}

void HistoryWindow::SetAlwaysOnTop(bool onTop) {
    alwaysOnTop_ = onTop;
    view_.SetAlwaysOnTop(onTop);
}

} // namespace zorvel
