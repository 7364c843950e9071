#pragma once

#include "history/HistoryRows.h"
#include "platform/HistoryView.h"

#include <functional>
#include <string>

namespace zorvel {

// The history window "Précédentes dépêches": the rows, which are also the fetch cycle's memory
// of known headlines, mirrored into the platform's list.
class HistoryWindow {
public:
    // `openLink` opens a completed link in the browser.
    HistoryWindow(HistoryView& view, std::function<void(const std::string&)> openLink);

    const HistoryRows& Rows() const { return rows_; }

    // A new headline's row, at the top, first without its link record (see HistoryRows).
    HistoryRows::RowId InsertAtTop(std::string dateText, std::string headlineText);
    bool AttachLink(HistoryRows::RowId row, std::string link);

    // "Historique des &dépêches": shows the window in front.
    void MNU_ArchiveClick() { view_.Show(); }
    void LSVDblClick(int row);
    void MNU_ResetClick();
    void MNU_ArchiveVisibleClick();
    // Releases the rows' link records at shutdown.
    void ReleaseLinks() { rows_.Clear(); }

    bool AlwaysOnTop() const { return alwaysOnTop_; }
    void SetAlwaysOnTop(bool onTop);
    HistoryView& View() { return view_; }

private:
    HistoryView& view_;
    std::function<void(const std::string&)> openLink_;
    HistoryRows rows_;
    bool alwaysOnTop_ = false;
};

} // namespace zorvel
