/*
 * Simulates a tray host and the icons that register with it. Icon objects live on while the host
 * is stopped but are no longer shown; when it starts again they are told, and each has to be added
 * anew to reappear. User actions go to the oldest icon shown.
 */
#include "platform/fake/FakeTrayArea.h"

#include "platform/Dispatch.h"

#include <algorithm>
#include <stdexcept>

namespace zorvel {

std::unique_ptr<TrayIcon> FakeTrayArea::CreateIcon(TrayIconEvents& events) {
    return std::make_unique<FakeTrayIcon>(*this, events);
}

std::vector<TrayIconData> FakeTrayArea::Shown() const {
    std::vector<TrayIconData> shown;
    for (const auto* icon : icons_)
        if (icon->shown_) shown.push_back(icon->data_);
    return shown;
}

void FakeTrayArea::StopHost() {
    hostRunning_ = false;
    // Only the flag is cleared, so StartHost still finds the icons to notify.
    for (auto* icon : icons_)
        icon->shown_ = false;
}

void FakeTrayArea::StartHost() {
    hostRunning_ = true;
    // A copy: a handler may make or drop icons.
    const auto icons = icons_;
    for (auto* icon : icons)
        Deliver("hostStarted", [icon] { icon->events_.TrayHostStarted(); });
}

FakeTrayIcon& FakeTrayArea::FirstShown() const {
    for (auto* icon : icons_)
        if (icon->shown_) return *icon;
    throw std::logic_error("no tray icon is shown");
}

void FakeTrayArea::DoubleClick() {
    auto& icon = FirstShown();
    Deliver("doubleClicked", [&icon] { icon.events_.TrayIconDoubleClicked(); });
}

void FakeTrayArea::RightButtonDown() {
    auto& icon = FirstShown();
    Deliver("rightButtonDown", [&icon] { icon.events_.TrayIconRightButtonDown(); });
}

PopupMenu* FakeTrayArea::HostOpensMenu() {
    auto& icon = FirstShown();
    // Delivered before the menu is read, so the handler can still bring it up to date. The result
    // is null if no menu was set.
    Deliver("menuOpening", [&icon] { icon.events_.TrayMenuOpening(); });
    return icon.menu_;
}

FakeTrayIcon::FakeTrayIcon(FakeTrayArea& area, TrayIconEvents& events) : area_(area), events_(events) {
    // Registered in order of creation, which is the order Shown and FirstShown follow.
    area_.icons_.push_back(this);
}

FakeTrayIcon::~FakeTrayIcon() {
    std::erase(area_.icons_, this);
}

void FakeTrayIcon::Add(const TrayIconData& data) {
    // Noted before the test below, so `calls` also holds an add that had no effect. Adding an icon
    // already shown keeps its old data.
    area_.calls.push_back("add");
    if (!area_.hostRunning_ || shown_) return;
    shown_ = true;
    data_ = data;
}

void FakeTrayIcon::Remove() {
    area_.calls.push_back("remove");
    shown_ = false;
}

void FakeTrayIcon::Modify(const TrayIconData& data) {
    area_.calls.push_back("modify " + std::to_string(static_cast<int>(data.picture)));
    // Changes to an icon that is not shown are dropped, not kept for the next add.
    if (shown_) data_ = data;
}

void FakeTrayIcon::SetMenu(PopupMenu& menu) {
    menu_ = &menu;
}

} // namespace zorvel
