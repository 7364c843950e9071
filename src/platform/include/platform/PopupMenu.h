#pragma once

#include "platform/BandState.h"
#include "platform/MenuModel.h"

#include <functional>

namespace zorvel {

// What a popup menu reports. Items are named by their id in the menu's model.
struct PopupMenuEvents {
    // The menu appears.
    std::function<void()> opened;
    // The menu has gone, by a choice or by a click elsewhere; it comes before `chosen`.
    std::function<void()> closed;
    // A submenu is about to be drawn; its items are read from the model after this returns.
    std::function<void(MenuItemId submenu)> submenuOpening;
    // The user chose a command, check or radio item. The platform changes no tick itself: the
    // application does, in the model.
    std::function<void(MenuItemId item)> chosen;
};

// A popup menu mirrored from a model the application holds: captions, kinds, radio groups,
// ticks and visibility are read from it each time a menu or submenu opens.
class PopupMenu {
public:
    virtual ~PopupMenu() = default;
    // Opens the menu at a point of the screen and returns at once; events follow.
    virtual void Popup(Point at) = 0;
};

} // namespace zorvel
