#pragma once

#include "platform/PopupMenu.h"

#include <string_view>
#include <vector>

namespace zorvel {

// A popup menu a test drives as the user would: open it, open submenus, choose an item or
// click elsewhere. Events are delivered as the platform delivers them.
class FakePopupMenu : public PopupMenu {
public:
    FakePopupMenu(const MenuModel& model, PopupMenuEvents events, std::vector<FakePopupMenu*>& registry);
    ~FakePopupMenu() override;
    FakePopupMenu(const FakePopupMenu&) = delete;
    FakePopupMenu& operator=(const FakePopupMenu&) = delete;

    void Popup(Point at) override;

    // Opens the menu unless it is open, then each submenu on the way to the item, then closes
    // it and reports the choice. Throws std::logic_error for an item the user could not reach:
    // a hidden one, one under a hidden submenu, a submenu or a separator.
    void Choose(std::string_view name);
    // A click outside the open menu.
    void Dismiss();

    bool IsOpen() const { return open_; }
    const std::vector<Point>& Popups() const { return popups_; }

private:
    void Open();

    const MenuModel& model_;
    PopupMenuEvents events_;
    std::vector<FakePopupMenu*>& registry_;
    std::vector<Point> popups_;
    bool open_ = false;
};

} // namespace zorvel
