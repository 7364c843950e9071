/*
 * Keeps the menu as one flat list in which an item's id is its position and Parent alone forms the
 * tree. Checking goes through SetChecked, which ApplyAutoCheck also uses, so radio groups stay
 * exclusive either way.
 */
#include "platform/MenuModel.h"

#include <stdexcept>

namespace zorvel {

MenuItemId MenuModel::Add(MenuItem item) {
    items_.push_back(std::move(item));
    return Count() - 1;
}

MenuItemId MenuModel::Find(std::string_view name) const {
    for (MenuItemId id = 0; id < Count(); ++id)
        if (Item(id).Name == name) return id;
    throw std::out_of_range("no menu item " + std::string(name));
}

std::vector<MenuItemId> MenuModel::Children(MenuItemId parent) const {
    std::vector<MenuItemId> children;
    for (MenuItemId id = 0; id < Count(); ++id)
        if (Item(id).Parent == parent) children.push_back(id);
    return children;
}

void MenuModel::SetChecked(MenuItemId id, bool checked) {
    auto& item = At(id);
    item.Checked = checked;
    // Unchecking a radio item touches no sibling, so a group may be left with none checked.
    if (!checked || item.Kind != MenuItemKind::Radio) return;
    for (auto& other : items_)
        if (&other != &item && other.Kind == MenuItemKind::Radio && other.Parent == item.Parent &&
            other.GroupIndex == item.GroupIndex)
            other.Checked = false;
}

void MenuModel::ApplyAutoCheck(MenuItemId id) {
    const auto& item = Item(id);
    if (!item.AutoCheck) return;
    if (item.Kind == MenuItemKind::Check)
        SetChecked(id, !item.Checked);
    else if (item.Kind == MenuItemKind::Radio)
        SetChecked(id, true);
}

} // namespace zorvel
