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

// A cycle that ran while this one waited has ended before it and forgotten its red: a whole
// cycle keeps none.
void TrayLamp::CycleEnded() {
    if (state_ != TrayState::Red) Show(redKept_ ? TrayState::Red : TrayState::Blue);
    redKept_ = false;
}

void TrayLamp::DownloadEnded() {
    if (state_ != TrayState::Red) Show(TrayState::Blue);
}

} // namespace zorvel
