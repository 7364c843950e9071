#pragma once

#include "config/Settings.h"
#include "display/AutoSleep.h"
#include "display/DisplayState.h"
#include "display/Rotation.h"
#include "platform/BandSurface.h"
#include "platform/Clock.h"
#include "retrieval/HeadlineBoard.h"
#include "transition/Transitions.h"

#include <memory>
#include <vector>

namespace zorvel {

// The transition effects: each tick of the effect timer moves the chosen transition one step
// on, and when it has finished with a text the rotation gives the next one. Every transition of
// the table is made once, so that its counters carry over when another is chosen meanwhile.
class Effects {
public:
    Effects(Clock& clock, BandSurface& surface, DisplayState& state, const Settings& settings,
            const AutoSleep& sleep, const HeadlineBoard& board, BandState& band, Timer& effectTimer,
            Rotation& rotation);

    // The effect timer's tick.
    void EffectTimerTick();

    // A transition was chosen: it starts over with the next text; the text on the band is
    // dropped without being finished.
    void TransitionChosen();

    // One step of the rotation, whose text the chosen transition puts on the label.
    void NextHeadline();

private:
    TransitionEffect& Chosen();
    void Step();
    void FinishText();
    // The one place the headline's colour is set.
    void SetColour(Paint colour);

    Clock& clock_;
    BandSurface& surface_;
    DisplayState& state_;
    const Settings& settings_;
    const AutoSleep& sleep_;
    const HeadlineBoard& board_;
    BandState& band_;
    Timer& effectTimer_;
    Rotation& rotation_;
    // In the order of kTransitions.
    std::vector<std::unique_ptr<TransitionEffect>> transitions_;
};

} // namespace zorvel
