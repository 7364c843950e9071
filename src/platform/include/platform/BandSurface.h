#pragma once

#include "platform/BandState.h"
#include "platform/PopupMenu.h"

#include <memory>

namespace zorvel {

// The part of the band under the cursor, as the mouse handlers tell their senders apart: the
// headline, the logo strip, the clock, or the band itself.
enum class BandPart { Window, Headline, Logo, Clock };
enum class MouseButton { Left, Right, Middle };

// The mouse over the band, as the platform reports it to the application. Positions are in
// screen coordinates.
class BandMouse {
public:
    virtual ~BandMouse() = default;

    // The cursor enters or leaves the headline.
    virtual void HeadlineEnter() = 0;
    virtual void HeadlineLeave() = 0;
    // The cursor enters or leaves the band's window, as the window system reports it: whatever
    // the band does meanwhile, nobody has to ask where the cursor is.
    virtual void BandEnter() = 0;
    virtual void BandLeave() = 0;
    virtual void Press(BandPart part, MouseButton button, Point screen) = 0;
    // With or without a button held.
    virtual void Move(BandPart part, Point screen) = 0;
    virtual void Release(BandPart part, MouseButton button, Point screen) = 0;
    // A left double click: it comes in place of the second press, and the press is reported
    // right after it.
    virtual void DoubleClick(BandPart part) = 0;
    // The band's context menu is asked for (a right click, the Menu key or Shift+F10).
    virtual void ContextMenu(Point screen) = 0;
    // The headline's own action, done by an assistive tool: it opens the link as a click does.
    virtual void HeadlineActivated() = 0;
};

enum class ScreenEdge { None, Top, Bottom };

// A strip along the top or bottom of the whole screen (the box around every monitor) that
// maximised windows leave clear: `depth` pixels from that edge, over the columns from
// `spanLeft` up to but not including `spanRight`, counted from the whole screen's left. No edge
// gives the strip back.
struct EdgeReservation {
    ScreenEdge edge = ScreenEdge::None;
    int depth = 0;
    int spanLeft = 0, spanRight = 0;
    bool operator==(const EdgeReservation&) const = default;
};

// The band's window as the platform shows it, its mouse, and the menus that open over it.
class BandSurface {
public:
    virtual ~BandSurface() = default;

    // Mirrors the band as the application holds it: position, size, visibility, labels.
    virtual void UpdateBand(const BandState& band) = 0;
    // Where the mouse over the band is reported from now on; it must outlive the surface's use
    // of it.
    virtual void SetBandMouse(BandMouse& mouse) = 0;
    // Reserves the strip for the band's window, in place of any it held; where the desktop
    // has no such notion, nothing.
    virtual void SetScreenEdgeReservation(const EdgeReservation& strip) = 0;
    // Brings the band's window in front of the others (nothing while it is hidden).
    virtual void BringBandToFront() = 0;
    // A popup menu mirrored from the model, which must outlive it.
    virtual std::unique_ptr<PopupMenu> CreatePopupMenu(const MenuModel& model, PopupMenuEvents events) = 0;
};

} // namespace zorvel
