#include "display/BandTimers.h"

#include "display/AutoSleep.h"

namespace zorvel {

BandTimers::BandTimers(Clock& clock, BandSurface& surface, const ShellState& shell,
                       const DisplayState& display, const AutoSleep& sleep, BandState& band,
                       Timer& effectTimer, Timer& clockTimer)
    : clock_(clock), surface_(surface), shell_(shell), display_(display), sleep_(sleep), band_(band),
      effectTimer_(effectTimer), clockTimer_(clockTimer) {}

void BandTimers::Follow() {
    // A running timer keeps its count: restarting it at every event would hold its tick off.
    if (HeadlineMoves() != effectTimer_.Enabled()) effectTimer_.SetEnabled(HeadlineMoves());
    if (ClockSeen() == clockTimer_.Enabled()) return;
    if (ClockSeen()) ClockTick();
    clockTimer_.SetEnabled(ClockSeen());
}

void BandTimers::ClockTick() {
    band_.clock.text = clock_.LongTime(clock_.LocalNow());
    surface_.UpdateBand(band_);
}

bool BandTimers::HeadlineMoves() const {
    return !shell_.closing && band_.visible && !sleep_.State().asleep && !display_.mouseOverHeadline;
}

// A band faded out completely is still shown, but nobody sees its clock.
bool BandTimers::ClockSeen() const {
    return !shell_.closing && band_.visible && band_.clock.visible &&
           !(band_.alphaBlend && band_.alphaValue == 0);
}

} // namespace zorvel
