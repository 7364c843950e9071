#pragma once

#include "platform/BandState.h"
#include "platform/PopupMenu.h"

#include <functional>
#include <memory>

namespace zorvel {

// The part of the band under the cursor, as the mouse handlers tell their senders apart: the
// headline, the logo strip, the clock, or the band itself.
enum class BandPart { Window, Headline, Logo, Clock };
enum class MouseButton { Left, Right, Middle };

// Handlers the application gives the platform for the mouse over the band. Positions are in
// screen coordinates.
struct BandEvents {
    // The cursor enters or leaves the headline.
    std::function<void()> headlineEnter;
    std::function<void()> headlineLeave;
    std::function<void(BandPart part, MouseButton button, Point screen)> press;
    // With or without a button held.
    std::function<void(BandPart part, Point screen)> move;
    std::function<void(BandPart part, MouseButton button, Point screen)> release;
    // A left double click: it comes in place of the second press, and the press is reported
    // right after it.
    std::function<void(BandPart part)> doubleClick;
    // The band's context menu is asked for (a right click).
    std::function<void(Point screen)> contextMenu;
};

// The band's window as the platform shows it, its mouse, and the menus that open over it.
class BandSurface {
public:
    virtual ~BandSurface() = default;

    // Mirrors the band as the application holds it: position, size, visibility, labels.
    virtual void UpdateBand(const BandState& band) = 0;
    virtual void SetBandEvents(BandEvents events) = 0;
    // Brings the band's window in front of the others (nothing while it is hidden).
    virtual void BringBandToFront() = 0;
    // A popup menu mirrored from the model, which must outlive it.
    virtual std::unique_ptr<PopupMenu> CreatePopupMenu(const MenuModel& model, PopupMenuEvents events) = 0;
};

} // namespace zorvel
