#pragma once

#include "app/RunState.h"
#include "config/SearchInfo.h"
#include "display/DisplaySettings.h"
#include "display/Rotation.h"
#include "platform/Platform.h"

namespace zorvel {

// The transition effects: each tick of the effect timer moves the chosen effect one step on,
// and when it has finished with a text the rotation gives the next one.
class Effects {
public:
    Effects(Platform& platform, RunState& state, SearchScript& script, BandState& band,
            DisplaySettings& settings, Timer& effectTimer, Rotation& rotation);

    // The effect timer's tick.
    void TMRTimer();

    // The three effect commands: the chosen effect starts over with the next text; the text on
    // the band is dropped without being finished.
    void MNU_ScrollClick();
    void MNU_FadeClick();
    void MNU_TelexClick();

private:
    bool CursorOutsideBand();
    void Step();
    void ScrollStep();
    void FadeStep();
    void TelexStep();
    void FinishText();
    void Choose(Effect effect, Rgb colour, int top, HorizontalAlignment alignment, VerticalLayout layout,
                int interval);

    Platform& platform_;
    RunState& state_;
    SearchScript& script_;
    BandState& band_;
    DisplaySettings& settings_;
    Timer& TMR;
    Rotation& rotation_;
};

} // namespace zorvel
