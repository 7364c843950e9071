#pragma once

#include "base/ShellState.h"
#include "config/SearchEntry.h"
#include "config/Settings.h"
#include "display/ActiveWindowMirror.h"
#include "display/AutoSleep.h"
#include "display/BandTimers.h"
#include "display/DisplayState.h"
#include "display/Effects.h"
#include "display/Rotation.h"
#include "display/WindowBehaviour.h"
#include "retrieval/CycleState.h"

namespace zorvel {

// What the band shows and how: the rotation of the headlines, the transition effects, the band
// layouts, the active-window mirror, the mouse and the automatic sleep. The shell holds
// one and forwards its events here; every command leaves the band as the platform must show it.
// The settings are read as they stand; the commands below say that one of them has changed.
// It takes the mouse over the band itself.
class BandDisplay : private BandMouse {
public:
    // The ports its parts show the band, keep time and reach the desktop with.
    struct Ports {
        Clock& clock;
        Desktop& desktop;
        BandSurface& surface;
    };
    BandDisplay(Ports ports, const ShellState& shell, const CycleState& cycle, const Settings& settings,
                const SearchScript& script, BandState& band, Timer& effectTimer, Timer& goToBedTimer,
                Timer& clockTimer, BandShell& bandShell);
    BandDisplay(const BandDisplay&) = delete;
    BandDisplay& operator=(const BandDisplay&) = delete;

    void NextHeadline();
    void EffectTimerTick() { effects_.EffectTimerTick(); }
    void TransitionChosen() { effects_.TransitionChosen(); }
    // The band layout with or without the title strip.
    void TitleShownChanged();
    void ActiveWindowChanged();
    // The headline's font size, which also sets the automatic cutting length.
    void BandFontSizeChanged();

    const DisplayState& State() const { return state_; }
    const ActiveWindowMirror& Mirror() const { return mirror_; }
    AutoSleep& Sleep() { return sleep_; }
    BandTimers& Timers() { return timers_; }
    WindowBehaviour& Window() { return window_; }

private:
    void Publish() { surface_.UpdateBand(band_); }
    void Tell(LinkOpening opening);
    void HeadlineEnter() override;
    void HeadlineLeave() override;
    void BandEnter() override;
    void BandLeave() override;
    void Press(BandPart part, MouseButton button, Point screen) override;
    void Move(BandPart part, Point screen) override;
    void Release(BandPart part, MouseButton button, Point screen) override;
    void DoubleClick(BandPart part) override;
    void ContextMenu(Point screen) override;
    void HeadlineActivated() override;

    BandSurface& surface_;
    const Settings& settings_;
    BandState& band_;
    BandShell& bandShell_;
    DisplayState state_;
    // Made before the parts that start and stop them; they read the sleep only once it is made.
    BandTimers timers_;
    AutoSleep sleep_;
    WindowBehaviour window_;
    ActiveWindowMirror mirror_;
    Rotation rotation_;
    Effects effects_;
};

} // namespace zorvel
