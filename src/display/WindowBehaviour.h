#pragma once

#include "app/RunState.h"
#include "config/SearchInfo.h"
#include "display/AutoSleep.h"
#include "platform/Platform.h"

namespace zorvel {

// What the band does with the mouse and with its look-and-feel items: dragging, opening the
// shown headline's link by a single or a double click, the clock, the transparency levels and
// the opening of its popup menu.
class WindowBehaviour {
public:
    WindowBehaviour(Platform& platform, RunState& state, const SearchScript& script, BandState& band,
                    AutoSleep& sleep);

    // Press, move and release anywhere on the band; `sender` is the part under the cursor.
    void PNL_TitleMouseDown(BandPart sender, MouseButton button, Point screen);
    void PNL_TitleMouseMove(BandPart sender, Point screen);
    void PNL_TitleMouseUp(BandPart sender, MouseButton button);
    // A double click on the headline: opens the link in double-click mode only.
    void INFODblClick();
    // Opens the link of the headline on the band, if there is one to open.
    void INFOClick();
    // The logo's double click ends a drag and, like the headline's, keeps its second press
    // from starting another.
    void IMG_LogoDblClick();

    // "&Simple clic" and "&Double clic".
    void MNU_SimpleClicClick() { doubleClickMode_ = false; }
    void MNU_DoubleClicClick() { doubleClickMode_ = true; }
    // The transparency items: the blending switch and the opacity, at once.
    void SetTransparency(bool alphaBlend, int alphaValue);
    // The band's popup menu opens: the animation goes on meanwhile.
    void MNUPopup();
    // The clock's tick: the time in the user's long format.
    void TMR_TimeTimer();

    bool Dragging() const { return dragging_; }

private:
    void Publish() { platform_.UpdateBand(band_); }

    Platform& platform_;
    RunState& state_;
    const SearchScript& script_;
    BandState& band_;
    AutoSleep& sleep_;
    bool doubleClickMode_ = true;
    bool dragging_ = false;
    Point dragLastPos_;
    // The band's position at the last press: a release elsewhere means the band was dragged.
    Point pressPosition_;
};

} // namespace zorvel
