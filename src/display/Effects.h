#pragma once

#include "config/Settings.h"
#include "display/AutoSleep.h"
#include "display/DisplayState.h"
#include "display/Rotation.h"
#include "platform/Platform.h"
#include "retrieval/HeadlineBoard.h"

namespace zorvel {

// The transition effects: each tick of the effect timer moves the chosen effect one step on,
// and when it has finished with a text the rotation gives the next one.
class Effects {
public:
    Effects(Platform& platform, DisplayState& state, const Settings& settings, const AutoSleep& sleep,
            const HeadlineBoard& board, BandState& band, Timer& effectTimer, Rotation& rotation);

    // The effect timer's tick.
    void EffectTimerTick();

    // A transition was chosen: it starts over with the next text; the text on the band is
    // dropped without being finished.
    void TransitionChosen();

private:
    bool CursorOutsideBand();
    void Step();
    void ScrollStep();
    void FadeStep();
    void TelexStep();
    void FinishText();
    void Start(Rgb colour, int top, HorizontalAlignment alignment, VerticalLayout layout, int interval);

    Platform& platform_;
    DisplayState& state_;
    const Settings& settings_;
    const AutoSleep& sleep_;
    const HeadlineBoard& board_;
    BandState& band_;
    Timer& effectTimer_;
    Rotation& rotation_;
};

} // namespace zorvel
