#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// An item is named by its place in the model; the model never removes items.
using MenuItemId = int;
inline constexpr MenuItemId kMenuRoot = -1;

enum class MenuItemKind { Command, Submenu, Separator, Check, Radio };

struct MenuItem {
    std::string name;
    // "&" marks the next letter as the mnemonic.
    std::string caption;
    MenuItemKind kind = MenuItemKind::Command;
    MenuItemId parent = kMenuRoot;
    // A click sets the tick before the handler runs: a check item flips, a radio item is ticked.
    bool autoCheck = false;
    // Radio items untick one another only within the same submenu and group.
    int groupIndex = 0;
    int tag = 0;
    bool checked = false;
    bool visible = true;
    // Drawn in bold, as the menu's default command.
    bool isDefault = false;
};

// A popup menu as plain data: the tree, the tick marks and the visibility the program reads
// back. The platform only mirrors it.
class MenuModel {
public:
    MenuItemId Add(MenuItem item);

    int Count() const { return static_cast<int>(items_.size()); }
    const MenuItem& Item(MenuItemId id) const { return items_.at(static_cast<std::size_t>(id)); }
    // Throws std::out_of_range for a name the menu does not have: that is a fault of the program.
    MenuItemId Find(std::string_view name) const;
    const MenuItem& Item(std::string_view name) const { return Item(Find(name)); }
    std::vector<MenuItemId> Children(MenuItemId parent) const;

    // Ticking a radio item unticks the other radio items of its group, as the toolkit does.
    void SetChecked(MenuItemId id, bool checked);
    void SetVisible(MenuItemId id, bool visible) { At(id).visible = visible; }
    // What a click does to the ticks before the item's handler runs.
    void ApplyAutoCheck(MenuItemId id);

private:
    MenuItem& At(MenuItemId id) { return items_.at(static_cast<std::size_t>(id)); }

    std::vector<MenuItem> items_;
};

} // namespace zorvel
