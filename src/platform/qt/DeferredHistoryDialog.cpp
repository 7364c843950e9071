#include "platform/qt/DeferredHistoryDialog.h"

#include "platform/qt/WindowClearance.h"

namespace zorvel {

// Before the first Show only the address is kept, so the events object must still be alive when
// Show passes it on.
void DeferredHistoryDialog::SetEvents(HistoryViewEvents& events) {
    if (dialog_)
        dialog_->SetEvents(events);
    else
        events_ = &events;
}

void DeferredHistoryDialog::InsertRowAtTop(const std::string& dateText, const std::string& headlineText) {
    if (dialog_)
        dialog_->InsertRowAtTop(dateText, headlineText);
    else
        rows_.emplace_back(dateText, headlineText);
}

void DeferredHistoryDialog::RemoveAllRows() {
    if (dialog_)
        dialog_->RemoveAllRows();
    else
        rows_.clear();
}

void DeferredHistoryDialog::Show() {
    if (!dialog_) {
        dialog_ = std::make_unique<HistoryDialog>();
        if (events_) dialog_->SetEvents(*events_);
        dialog_->SetFontPoints(fontPoints_);
        dialog_->SetDateColumnWidth(dateColumnWidth_);
        dialog_->SetAlwaysOnTop(alwaysOnTop_);
        for (const auto& [date, headline] : rows_)
            dialog_->InsertRowAtTop(date, headline);
        rows_ = {};
    }
    MoveClearOfBand(*dialog_, band_);
    dialog_->Show();
}

void DeferredHistoryDialog::Hide() {
    if (dialog_) dialog_->Hide();
}

bool DeferredHistoryDialog::Visible() const {
    return dialog_ && dialog_->Visible();
}

void DeferredHistoryDialog::SetAlwaysOnTop(bool onTop) {
    if (dialog_)
        dialog_->SetAlwaysOnTop(onTop);
    else
        alwaysOnTop_ = onTop;
}

void DeferredHistoryDialog::SetFontPoints(int points) {
    if (dialog_)
        dialog_->SetFontPoints(points);
    else
        fontPoints_ = points;
}

void DeferredHistoryDialog::SetDateColumnWidth(int pixels) {
    // The dialog bounds the width itself; the kept value is bounded here, so that 300 already
    // reads back as 160 before the dialog exists.
    if (dialog_)
        dialog_->SetDateColumnWidth(pixels);
    else
        dateColumnWidth_ = BoundedDateColumnWidth(pixels);
}

int DeferredHistoryDialog::DateColumnWidth() const {
    return dialog_ ? dialog_->DateColumnWidth() : dateColumnWidth_;
}

} // namespace zorvel
