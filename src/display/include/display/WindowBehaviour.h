#pragma once

#include "config/SearchEntry.h"
#include "config/Settings.h"
#include "display/AutoSleep.h"
#include "display/BandTimers.h"
#include "display/DisplayState.h"
#include "platform/BandSurface.h"
#include "platform/Desktop.h"
#include "retrieval/HeadlineBoard.h"

namespace zorvel {

// What a press, a click or an action on the band did with the headline's link.
enum class LinkOpening {
    None,          // nothing was to be opened
    Opened,        // the link went to the browser
    NotAWebAddress // the link leads to no web address: nothing was opened
};

// What the band does with the mouse and with its look-and-feel items: dragging, opening the
// shown headline's link by a single or a double click, the clock, the transparency levels and
// the opening of its popup menu.
class WindowBehaviour {
public:
    WindowBehaviour(Desktop& desktop, BandSurface& surface, DisplayState& state, const Settings& settings,
                    const SearchScript& script, const HeadlineBoard& board, BandState& band, AutoSleep& sleep,
                    BandTimers& timers);

    // Press, move and release anywhere on the band; `sender` is the part under the cursor.
    void MousePress(BandPart sender, MouseButton button, Point screen);
    void MouseMove(BandPart sender, Point screen);
    LinkOpening MouseRelease(BandPart sender, MouseButton button);
    // A double click on the headline: opens the link in double-click mode only.
    LinkOpening HeadlineDoubleClick();
    // The click's or double click's opening of the headline's link.
    LinkOpening OpenHeadline();
    // Opens the link of the headline on the band, if there is one to open; no press follows.
    LinkOpening OpenShownLink();
    // The logo's double click ends a drag and, like the headline's, keeps its second press
    // from starting another.
    void LogoDoubleClick();

    // The transparency items: the blending switch and the opacity, at once.
    void SetTransparency(bool alphaBlend, int alphaValue);
    // The band's popup menu opens: the animation goes on meanwhile.
    void MenuOpening();

    bool Dragging() const { return dragging_; }

private:
    void Publish() { surface_.UpdateBand(band_); }

    bool DoubleClickMode() const { return settings_.clickToOpen == ClickMode::Double; }

    Desktop& desktop_;
    BandSurface& surface_;
    DisplayState& state_;
    const Settings& settings_;
    const SearchScript& script_;
    const HeadlineBoard& board_;
    BandState& band_;
    AutoSleep& sleep_;
    BandTimers& timers_;
    bool dragging_ = false;
    Point dragLastPos_;
    // The band's position at the last press: a release elsewhere means the band was dragged.
    Point pressPosition_;
};

} // namespace zorvel
