#include "platform/MenuModel.h"

#include <stdexcept>

namespace zorvel {

MenuItemId MenuModel::Add(MenuItem item) {
    items_.push_back(std::move(item));
    return Count() - 1;
}

MenuItemId MenuModel::Find(std::string_view name) const {
    for (MenuItemId id = 0; id < Count(); ++id)
        if (Item(id).name == name) return id;
    throw std::out_of_range("no menu item " + std::string(name));
}

std::vector<MenuItemId> MenuModel::Children(MenuItemId parent) const {
    std::vector<MenuItemId> children;
    for (MenuItemId id = 0; id < Count(); ++id)
        if (Item(id).parent == parent) children.push_back(id);
    return children;
}

void MenuModel::SetChecked(MenuItemId id, bool checked) {
    auto& item = At(id);
    item.checked = checked;
    if (!checked || item.kind != MenuItemKind::Radio) return;
    for (auto& other : items_)
        if (&other != &item && other.kind == MenuItemKind::Radio && other.parent == item.parent &&
            other.groupIndex == item.groupIndex)
            other.checked = false;
}

void MenuModel::ApplyAutoCheck(MenuItemId id) {
    const auto& item = Item(id);
    if (!item.autoCheck) return;
    if (item.kind == MenuItemKind::Check)
        SetChecked(id, !item.checked);
    else if (item.kind == MenuItemKind::Radio)
        SetChecked(id, true);
}

} // namespace zorvel
