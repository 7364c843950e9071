#include "display/Effects.h"

#include "base/FlagGuard.h"

#include <stdexcept>

namespace zorvel {

Effects::Effects(Clock& clock, BandSurface& surface, DisplayState& state, const Settings& settings,
                 const AutoSleep& sleep, const HeadlineBoard& board, BandState& band, Timer& effectTimer,
                 Rotation& rotation)
    : clock_(clock), surface_(surface), state_(state), settings_(settings), sleep_(sleep), board_(board),
      band_(band), effectTimer_(effectTimer), rotation_(rotation) {
    for (const auto& row : kTransitions)
        transitions_.push_back(row.make());
}

void Effects::EffectTimerTick() {
    if (state_.tickBusy || sleep_.State().asleep) return;
    // An error in a step ends the tick; the guard still lets the next tick in.
    FlagGuard busy(state_.tickBusy);
    if (state_.mouseOverHeadline) return;
    Step();
    surface_.UpdateBand(band_);
}

TransitionEffect& Effects::Chosen() {
    for (std::size_t index = 0; index < transitions_.size(); ++index)
        if (kTransitions[index].value == settings_.effect) return *transitions_[index];
    throw std::out_of_range("no transition numbered " + std::to_string(static_cast<int>(settings_.effect)));
}

void Effects::Step() {
    auto& transition = Chosen();
    if (transition.Step(band_.headline, state_.positions, clock_) == StepResult::Finished) FinishText();
    SetColour(transition.AfterStep(ShowsNewHeadline(state_, board_)));
}

void Effects::FinishText() {
    // The headline on the band is no longer highlighted, until the cycle finds it changed again.
    if (state_.displayIndex >= 0)
        state_.shows[state_.displayIndex].finishedChanges =
            board_.At(static_cast<std::size_t>(state_.displayIndex)).changes;
    NextHeadline();
}

void Effects::NextHeadline() {
    // No text: the band keeps what it shows, and the transition its counters.
    const auto text = rotation_.NextHeadline();
    if (!text) return;
    band_.shownHeadline = *text;
    SetColour(Chosen().Show(band_.headline, *text, ShowsNewHeadline(state_, board_)));
}

void Effects::TransitionChosen() {
    const auto start = Chosen().Start(state_.positions);
    auto& label = band_.headline;
    SetColour(start.colour);
    label.position.y = start.top;
    label.alignment = start.alignment;
    label.layout = start.layout;
    effectTimer_.SetInterval(start.interval);
    NextHeadline();
    surface_.UpdateBand(band_);
}

void Effects::SetColour(Paint colour) {
    if (colour) band_.headline.color = *colour;
}

} // namespace zorvel
