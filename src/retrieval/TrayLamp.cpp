#include "retrieval/TrayLamp.h"

namespace zorvel {

void TrayLamp::Show(TrayState state) {
    state_ = state;
    view_.ShowLamp(state);
}

void TrayLamp::CycleStarted(CycleScope scope) {
    redKept_ = scope == CycleScope::AddedEntries && state_ == TrayState::Red;
    Show(TrayState::Green);
}

void TrayLamp::CycleEnded() {
    if (state_ != TrayState::Red) Show(redKept_ ? TrayState::Red : TrayState::Blue);
}

void TrayLamp::DownloadEnded() {
    if (state_ != TrayState::Red) Show(TrayState::Blue);
}

} // namespace zorvel
