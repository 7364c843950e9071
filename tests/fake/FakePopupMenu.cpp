#include "platform/fake/FakePopupMenu.h"

#include "platform/Dispatch.h"

#include <algorithm>
#include <stdexcept>

namespace zorvel {

FakePopupMenu::FakePopupMenu(const MenuModel& model, PopupMenuEvents events,
                             std::vector<FakePopupMenu*>& registry)
    : model_(model), events_(std::move(events)), registry_(registry) {
    // The registry holds plain pointers; the destructor takes this one out again.
    registry_.push_back(this);
}

FakePopupMenu::~FakePopupMenu() {
    std::erase(registry_, this);
}

void FakePopupMenu::Popup(Point at) {
    popups_.push_back(at);
    Open();
}

void FakePopupMenu::Open() {
    if (open_) return;
    open_ = true;
    Deliver("opened", events_.opened);
}

void FakePopupMenu::Choose(std::string_view name) {
    const auto id = model_.Find(name);
    const auto& item = model_.Item(id);
    if (item.kind == MenuItemKind::Submenu || item.kind == MenuItemKind::Separator)
        throw std::logic_error("not a choice: " + item.name);
    std::vector<MenuItemId> path;
    for (auto at = id; at != kMenuRoot; at = model_.Item(at).parent) {
        if (!model_.Item(at).visible) throw std::logic_error("not shown: " + model_.Item(at).name);
        if (at != id) path.push_back(at);
    }
    Open();
    std::for_each(path.rbegin(), path.rend(), [this](MenuItemId submenu) {
        Deliver("submenuOpening", [this, submenu] {
            if (events_.submenuOpening) events_.submenuOpening(submenu);
        });
    });
    open_ = false;
    Deliver("closed", events_.closed);
    Deliver("chosen", [this, id] {
        if (events_.chosen) events_.chosen(id);
    });
}

void FakePopupMenu::Dismiss() {
    if (!open_) return;
    open_ = false;
    Deliver("closed", events_.closed);
}

} // namespace zorvel
