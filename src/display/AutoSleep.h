#pragma once

#include "app/RunState.h"
#include "platform/Platform.h"

#include <functional>

namespace zorvel {

// The look of the sleep, as the ticks of "&Mise en retrait automatique" give it.
enum class SleepLook { Transparent, Invisible, Neither };

// What the sleep asks of the main window.
struct SleepHooks {
    std::function<SleepLook()> Look;
    // Shows the band hidden by the sleep; its show event moves the rotation on.
    std::function<void()> ShowBand;
};

// The automatic sleep: after a pass of the rotation in which nothing woke the band, a sleep
// timer runs, and the band withdraws when it fires if still nothing was shown. It fades to a
// faint or an invisible band, or hides where windows cannot be blended.
class AutoSleep {
public:
    AutoSleep(Platform& platform, RunState& state, BandState& band, Timer& goToBedTimer, SleepHooks hooks);

    // The rotation went past the last entry of the script and started over.
    void EndOfPass();
    // The sleep timer's tick.
    void TMR_GoToBedTimer();
    // Brings the band back from its sleep and counts it as woken for this pass.
    void WakeUp();

private:
    void FallAsleep();
    // Sets the opacity to 4 x i for each i from `from` to `to`, one step after the other.
    void FadeSteps(int from, int to);
    void Publish() { platform_.UpdateBand(band_); }

    Platform& platform_;
    RunState& state_;
    BandState& band_;
    Timer& TMR_GoToBed;
    SleepHooks hooks_;
};

} // namespace zorvel
