#include "display/AutoSleep.h"

namespace zorvel {
namespace {

// The fades go by steps of 4; "Transparent" stops at 92, faint but still there.
constexpr int kFadeStep = 4;
constexpr int kFaintStep = 92 / kFadeStep;
constexpr int kOpaque = 255;

SleepLook LookOf(const SleepHooks& hooks) {
    return hooks.Look ? hooks.Look() : SleepLook::Transparent;
}

} // namespace

AutoSleep::AutoSleep(Platform& platform, RunState& state, BandState& band, Timer& goToBedTimer,
                     SleepHooks hooks)
    : platform_(platform), state_(state), band_(band), TMR_GoToBed(goToBedTimer), hooks_(std::move(hooks)) {}

void AutoSleep::EndOfPass() {
    // A pass that ends under an open menu decides nothing: the user is busy with the band.
    if (state_.MenuOpen) return;
    if (state_.WokenThisPass)
        state_.WokenThisPass = false;
    else
        StartIfStopped(TMR_GoToBed);
}

void AutoSleep::TMR_GoToBedTimer() {
    TMR_GoToBed.SetEnabled(false);
    if (state_.AutoSleepOn && !state_.ShownThisPass && !state_.Asleep) FallAsleep();
}

void AutoSleep::FallAsleep() {
    const auto look = LookOf(hooks_);
    if (!state_.TransparencyAvailable) {
        if (look != SleepLook::Invisible) return;
        band_.visible = false;
        state_.Asleep = true;
        Publish();
        return;
    }
    state_.SavedAlphaBlend = band_.alphaBlend;
    state_.SavedAlphaValue = band_.alphaValue;
    state_.Asleep = true;
    if (!band_.alphaBlend) {
        band_.alphaValue = kOpaque;
        band_.alphaBlend = true;
        Publish();
    }
    // A band already fainter than "Transparent" sleeps as it is, its animation stopped.
    const int current = band_.alphaValue / kFadeStep;
    if (look != SleepLook::Transparent)
        FadeSteps(current, 0);
    else if (current >= kFaintStep)
        FadeSteps(current, kFaintStep);
}

void AutoSleep::WakeUp() {
    if (state_.Asleep) {
        if (state_.TransparencyAvailable) {
            const int target = state_.SavedAlphaValue / kFadeStep;
            const int current = band_.alphaValue / kFadeStep;
            if (target >= current) FadeSteps(current, target);
            band_.alphaBlend = state_.SavedAlphaBlend;
            band_.alphaValue = state_.SavedAlphaValue;
            Publish();
            state_.Asleep = false;
        } else {
            // Awake before the show event runs, since it shows the next headline, which wakes
            // the band in its turn.
            state_.Asleep = false;
            if (hooks_.ShowBand) hooks_.ShowBand();
        }
    }
    state_.WokenThisPass = true;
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
