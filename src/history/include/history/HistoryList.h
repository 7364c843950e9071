#pragma once

#include "history/HistoryRows.h"
#include "platform/HistoryView.h"

#include <functional>
#include <string>

namespace zorvel {

// The model of the history list shown in the window "Précédentes dépêches": the rows, which are also the
// fetch cycle's memory of known headlines, mirrored into the platform's list.
class HistoryList : private HistoryViewEvents {
public:
    // `openLink` opens a completed link in the browser; `showCommands` opens the band's menu at a
    // point of the screen.
    HistoryList(HistoryView& view, std::function<void(const std::string&)> openLink,
                std::function<void(Point)> showCommands);

    const HistoryRows& Rows() const { return rows_; }

    using RowId = HistoryRows::RowId;

    // True when no row holds both this completed link and this headline text.
    bool IsNewHeadline(std::string_view headlineText, std::string_view link) const {
        return rows_.IsNewHeadline(headlineText, link);
    }
    // A new headline's row, at the top, first without its link (see HistoryRows).
    RowId InsertAtTop(std::string dateText, std::string headlineText);
    // False when the row is gone (the list was emptied in the meantime).
    bool AttachLink(RowId row, std::string link);

    // "Historique des &dépêches": shows the window in front.
    void Show() { view_.Show(); }
    void RowDoubleClicked(int row) override;
    void Reset();
    // Releases the rows at shutdown.
    void ReleaseLinks() { rows_.Clear(); }

    bool AlwaysOnTop() const { return alwaysOnTop_; }
    void SetAlwaysOnTop(bool onTop);
    HistoryView& View() { return view_; }

private:
    void ResetChosen() override { Reset(); }
    void AlwaysOnTopChosen() override { SetAlwaysOnTop(!alwaysOnTop_); }
    void CommandsChosen(Point at) override { showCommands_(at); }

    HistoryView& view_;
    std::function<void(const std::string&)> openLink_;
    std::function<void(Point)> showCommands_;
    HistoryRows rows_;
    bool alwaysOnTop_ = false;
};

} // namespace zorvel
