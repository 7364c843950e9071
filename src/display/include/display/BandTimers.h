#pragma once

#include "base/ShellState.h"
#include "display/DisplayState.h"
#include "platform/BandSurface.h"
#include "platform/Clock.h"

namespace zorvel {

class AutoSleep;

// The band's repeating timers run only while what they drive can be seen: the effect timer
// while the headline can move (the band shown and awake, the cursor off the headline), the
// clock while its label shows. A band asleep or hidden then wakes nobody up for nothing.
class BandTimers {
public:
    // `sleep` is only read once the band's display is built.
    BandTimers(Clock& clock, BandSurface& surface, const ShellState& shell, const DisplayState& display,
               const AutoSleep& sleep, BandState& band, Timer& effectTimer, Timer& clockTimer);

    // Something they follow changed: each timer is started or stopped to match. A clock
    // shown again shows the time at once, not at its next tick.
    void Follow();
    // The clock's tick: the time in the user's long format.
    void ClockTick();

private:
    bool HeadlineMoves() const;
    bool ClockSeen() const;

    Clock& clock_;
    BandSurface& surface_;
    const ShellState& shell_;
    const DisplayState& display_;
    const AutoSleep& sleep_;
    BandState& band_;
    Timer& effectTimer_;
    Timer& clockTimer_;
};

} // namespace zorvel
