#pragma once

#include "base/ShellState.h"
#include "config/SearchEntry.h"
#include "config/Settings.h"
#include "display/ActiveWindowMirror.h"
#include "display/AutoSleep.h"
#include "display/DisplayState.h"
#include "display/Effects.h"
#include "display/Rotation.h"
#include "display/WindowBehaviour.h"
#include "platform/Platform.h"
#include "retrieval/CycleState.h"

#include <functional>

namespace zorvel {

// What the band asks of the shell.
struct BandHooks {
    // Shows the band hidden by the sleep; its show event moves the rotation on.
    std::function<void()> ShowBand;
    // A right click on the band: its popup menu at that point of the screen.
    std::function<void(Point screen)> PopupMenu;
    // The logo's double click opens the maker's home page.
    std::function<void()> OpenHomePage;
};

// What the band shows and how: the rotation of the headlines, the transition effects, the band
// layouts, the active-window mirror, the mouse and the automatic sleep. The shell holds
// one and forwards its events here; every command leaves the band as the platform must show it.
// The settings are read as they stand; the commands below say that one of them has changed.
class BandDisplay {
public:
    BandDisplay(Platform& platform, const ShellState& shell, const CycleState& cycle,
                const Settings& settings, const SearchScript& script, BandState& band, Timer& effectTimer,
                Timer& goToBedTimer, BandHooks hooks = {});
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
    DisplayState& State() { return state_; }
    const ActiveWindowMirror& Mirror() const { return mirror_; }
    AutoSleep& Sleep() { return sleep_; }
    WindowBehaviour& Window() { return window_; }

private:
    void Publish() { platform_.UpdateBand(band_); }
    void ConnectBandEvents();
    void DoubleClick(BandPart part);

    Platform& platform_;
    const Settings& settings_;
    BandState& band_;
    BandHooks hooks_;
    DisplayState state_;
    AutoSleep sleep_;
    WindowBehaviour window_;
    ActiveWindowMirror mirror_;
    Rotation rotation_;
    Effects effects_;
};

} // namespace zorvel
