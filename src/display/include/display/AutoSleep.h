#pragma once

#include "base/ShellState.h"
#include "config/Settings.h"
#include "display/BandTimers.h"
#include "display/DisplayState.h"
#include "platform/BandSurface.h"
#include "platform/Desktop.h"

namespace zorvel {

// What the band asks of the shell around it.
class BandShell {
public:
    virtual ~BandShell() = default;

    // Shows the band hidden by the sleep; its show event moves the rotation on.
    virtual void ShowBand() = 0;
    // A right click on the band: its popup menu at that point of the screen.
    virtual void PopupBandMenu(Point screen) = 0;
    // The logo's double click opens the maker's home page.
    virtual void OpenHomePage() = 0;
    // A click on the headline found a link that leads to no web address, and opened nothing.
    virtual void LinkNotOpened() = 0;
};

// The sleep's own state.
struct SleepState {
    bool asleep = false;
    // Something woke the band in this pass of the rotation: no sleep at its end.
    bool wokenThisPass = false;
    // The look the band returns to when it wakes.
    bool savedAlphaBlend = false;
    int savedAlphaValue = 255;
};

// The automatic sleep: after a pass of the rotation in which nothing woke the band, a sleep
// timer runs, and the band withdraws when it fires if still nothing was shown. It fades to a
// faint or an invisible band, or hides where windows cannot be blended.
class AutoSleep {
public:
    // `bandShell` shows the band hidden by the sleep; `timers` stop while it sleeps.
    AutoSleep(Desktop& desktop, BandSurface& surface, const ShellState& shell, const Settings& settings,
              const DisplayState& display, BandState& band, Timer& goToBedTimer, BandShell& bandShell,
              BandTimers& timers);

    // The rotation went past the last entry of the script and started over.
    void EndOfPass();
    // The sleep timer's tick.
    void GoToBedTimerTick();
    // Brings the band back from its sleep and counts it as woken for this pass.
    void WakeUp();
    // A transparency chosen while the band sleeps is also the one to come back to.
    void KeepLookForWaking(bool alphaBlend, int alphaValue);
    // The band's look now is the one to come back to.
    void SaveLook();

    const SleepState& State() const { return state_; }

private:
    void FallAsleep();
    // Sets the opacity to 4 x i for each i from `from` to `to`, one step after the other.
    void FadeSteps(int from, int to);
    void Publish() { surface_.UpdateBand(band_); }

    Desktop& desktop_;
    BandSurface& surface_;
    const ShellState& shell_;
    const Settings& settings_;
    const DisplayState& display_;
    BandState& band_;
    Timer& goToBedTimer_;
    BandShell& bandShell_;
    BandTimers& timers_;
    SleepState state_;
};

} // namespace zorvel
