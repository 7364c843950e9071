#include "display/AutoSleep.h"

#include "display/EdgeStrip.h"

namespace zorvel {
namespace {

// The fades go by steps of 4; "Transparent" stops at 92, faint but still there.
constexpr int kFadeStep = 4;
constexpr int kFaintStep = 92 / kFadeStep;
constexpr int kOpaque = 255;

} // namespace

AutoSleep::AutoSleep(Desktop& desktop, BandSurface& surface, const ShellState& shell,
                     const Settings& settings, const DisplayState& display, BandState& band,
                     Timer& goToBedTimer, BandShell& bandShell, BandTimers& timers)
    : desktop_(desktop), surface_(surface), shell_(shell), settings_(settings), display_(display),
      band_(band), goToBedTimer_(goToBedTimer), bandShell_(bandShell), timers_(timers) {}

void AutoSleep::EndOfPass() {
    // A pass that ends under an open menu decides nothing: the user is busy with the band.
    if (shell_.menuOpen) return;
    if (state_.wokenThisPass)
        state_.wokenThisPass = false;
    else
        StartIfStopped(goToBedTimer_);
}

void AutoSleep::GoToBedTimerTick() {
    goToBedTimer_.SetEnabled(false);
    if (settings_.AutoSleepOn() && !display_.shownThisPass && !state_.asleep) FallAsleep();
    timers_.Follow();
}

void AutoSleep::FallAsleep() {
    const auto look = settings_.sleep;
    if (!desktop_.CanBlendWindows()) {
        if (look != SleepMode::Invisible) return;
        state_.asleep = true;
        // A hidden window holds no strip of the screen: maximised windows would grow over the
        // band's place. A band against an edge sleeps where it is, its headline still.
        if (HoldsEdgeStrip(desktop_, settings_, band_)) return;
        band_.visible = false;
        Publish();
        return;
    }
    state_.savedAlphaBlend = band_.alphaBlend;
    state_.savedAlphaValue = band_.alphaValue;
    state_.asleep = true;
    if (!band_.alphaBlend) {
        band_.alphaValue = kOpaque;
        band_.alphaBlend = true;
        Publish();
    }
    // A band already fainter than "Transparent" sleeps as it is, its animation stopped.
    const int current = band_.alphaValue / kFadeStep;
    if (look != SleepMode::Transparent)
        FadeSteps(current, 0);
    else if (current >= kFaintStep)
        FadeSteps(current, kFaintStep);
}

void AutoSleep::WakeUp() {
    if (state_.asleep) {
        if (desktop_.CanBlendWindows()) {
            const int target = state_.savedAlphaValue / kFadeStep;
            const int current = band_.alphaValue / kFadeStep;
            if (target >= current) FadeSteps(current, target);
            band_.alphaBlend = state_.savedAlphaBlend;
            band_.alphaValue = state_.savedAlphaValue;
            Publish();
            state_.asleep = false;
        } else {
            // Awake before the show event runs, since it shows the next headline, which wakes
            // the band in its turn.
            state_.asleep = false;
            bandShell_.ShowBand();
        }
    }
    state_.wokenThisPass = true;
    timers_.Follow();
}

void AutoSleep::KeepLookForWaking(bool alphaBlend, int alphaValue) {
    if (!state_.asleep) return;
    state_.savedAlphaBlend = alphaBlend;
    state_.savedAlphaValue = alphaValue;
}

void AutoSleep::SaveLook() {
    state_.savedAlphaBlend = band_.alphaBlend;
    state_.savedAlphaValue = band_.alphaValue;
}

void AutoSleep::FadeSteps(int from, int to) {
    const int direction = from <= to ? 1 : -1;
    for (int step = from;; step += direction) {
        band_.alphaValue = kFadeStep * step;
        Publish();
        if (step == to) break;
    }
}

} // namespace zorvel
