#pragma once

#include "app/RunState.h"
#include "config/SearchInfo.h"
#include "display/ActiveWindowMirror.h"
#include "display/AutoSleep.h"
#include "display/DisplaySettings.h"
#include "display/Effects.h"
#include "display/Rotation.h"
#include "display/WindowBehaviour.h"
#include "platform/Platform.h"

#include <functional>

namespace zorvel {

// What the band asks of the main window.
struct BandHooks {
    SleepHooks sleep;
    // A right click on the band: its popup menu at that point of the screen.
    std::function<void(Point screen)> PopupMenu;
    // The logo's double click opens the maker's home page.
    std::function<void()> OpenHomePage;
};

// What the band shows and how: the rotation of the headlines, the transition effects, the band
// layouts, the active-window mirror, the mouse and the automatic sleep. The main window holds
// one and forwards its events here; every command leaves the band as the platform must show it.
class BandDisplay {
public:
    BandDisplay(Platform& platform, RunState& state, SearchScript& script, BandState& band,
                Timer& effectTimer, Timer& goToBedTimer, BandHooks hooks = {});
    BandDisplay(const BandDisplay&) = delete;
    BandDisplay& operator=(const BandDisplay&) = delete;

    void NextHeadline();
    void TMRTimer() { effects_.TMRTimer(); }
    void MNU_ScrollClick() { effects_.MNU_ScrollClick(); }
    void MNU_FadeClick() { effects_.MNU_FadeClick(); }
    void MNU_TelexClick() { effects_.MNU_TelexClick(); }

    // "&Afficher le titre": the band layout with or without the title strip.
    void MNU_TitleClick(bool titleShown);
    // "&Affichage fenêtre active", which ticks and unticks itself.
    void MNU_ActiveWindowClick();
    // The headline's font size in points (8 to 11), which also sets the automatic cutting length.
    void SetHeadlineFontSize(int points);

    // While the cursor rests on the headline the effects stand still.
    void INFOMouseEnter() { state_.MouseOverHeadline = true; }
    void INFOMouseLeave() { state_.MouseOverHeadline = false; }

    const DisplaySettings& Settings() const { return settings_; }
    AutoSleep& Sleep() { return sleep_; }
    WindowBehaviour& Window() { return window_; }

private:
    void Publish() { platform_.UpdateBand(band_); }
    void ConnectBandEvents();
    void DoubleClick(BandPart part);

    Platform& platform_;
    RunState& state_;
    BandState& band_;
    DisplaySettings settings_;
    BandHooks hooks_;
    AutoSleep sleep_;
    WindowBehaviour window_;
    ActiveWindowMirror mirror_;
    Rotation rotation_;
    Effects effects_;
};

} // namespace zorvel
