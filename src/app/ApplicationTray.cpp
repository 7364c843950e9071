#include "app/ApplicationTray.h"

#include "base/Cp1252.h"
#include "http/FailureTip.h"

#include <array>

namespace zorvel {
namespace {

struct TrayItem {
    const char* name;
    const char* caption; // UTF-8, as the menu shows it; none: the band menu's
    void (TrayCommands::*command)();
    // The double click's command, drawn in bold.
    bool isDefault = false;
};

// In the order of the menu, so that an item's id is its row.
constexpr std::array kTrayItems{
    TrayItem{"help", nullptr, &TrayCommands::ShowHelp},
    TrayItem{"hide", "&Cacher la fenêtre", &TrayCommands::HideBand},
    TrayItem{"show", "&Afficher la fenêtre", &TrayCommands::ShowAndWakeBand},
    TrayItem{"refresh", nullptr, &TrayCommands::RefreshNow},
    // Where the tip has just named the pages that failed.
    TrayItem{"repairPages", nullptr, &TrayCommands::RepairPages},
    TrayItem{.name = "history", .caption = nullptr, .command = &TrayCommands::ShowHistory, .isDefault = true},
    TrayItem{"quit", nullptr, &TrayCommands::Quit},
};

} // namespace

ApplicationTray::ApplicationTray(Ports ports, ShellState& shell, const FetchCycle& cycle,
                                 TrayCommands& commands)
    : ports_(ports), shell_(shell), cycle_(cycle), commands_(commands) {}

void ApplicationTray::Create(const MenuModel& bandMenu) {
    for (const auto& item : kTrayItems)
        menuModel_.Add({.name = item.name,
                        .caption = item.caption ? FromUtf8(item.caption) : bandMenu.Item(item.name).caption,
                        .isDefault = item.isDefault});
    menu_ = ports_.band.CreatePopupMenu(menuModel_, {.opened = [this] { shell_.menuOpen = true; },
                                                     .closed = [this] { shell_.menuOpen = false; },
                                                     .submenuOpening = nullptr,
                                                     .chosen = [this](MenuItemId item) { Chosen(item); }});
    icon_ = ports_.area.CreateTrayIcon(*this);
    icon_->SetMenu(*menu_);
}

// A new tray host knows no icon: the icon is added again, with the picture of the current state,
// unless the program is ending and has removed it for good.
void ApplicationTray::TrayHostStarted() {
    if (!shell_.closing) Add();
}

// The tip names the pages of the cycle that failed; it is the application's title otherwise.
void ApplicationTray::Add() {
    data_.tip = TrayTip(cycle_.State().failedPages);
    icon_->Add(data_);
}

void ApplicationTray::Remove() {
    icon_->Remove();
}

void ApplicationTray::ShowLamp(TrayState state) {
    data_.picture = state;
    data_.tip = TrayTip(cycle_.State().failedPages);
    icon_->Modify(data_);
}

void ApplicationTray::TellLinkNotOpened() {
    if (!icon_ || shell_.closing) return;
    data_.tip = TrayTip(cycle_.State().failedPages) + FromUtf8(" — lien non ouvert : pas une adresse web");
    icon_->Modify(data_);
}

void ApplicationTray::TrayIconDoubleClicked() {
    ports_.band.BringBandToFront();
    commands_.ShowHistory();
    commands_.ShowAndWakeBand();
}

void ApplicationTray::TrayIconRightButtonDown() {
    const auto cursor = ports_.desktop.CursorPos();
    TrayMenuOpening();
    menu_->Popup(cursor);
}

// Whoever opens the tray menu, the program or a tray host that draws it, the band is shown and
// woken before the menu opens over it.
void ApplicationTray::TrayMenuOpening() {
    ports_.band.BringBandToFront();
    commands_.ShowAndWakeBand();
}

void ApplicationTray::Chosen(MenuItemId item) {
    (commands_.*kTrayItems.at(static_cast<std::size_t>(item)).command)();
}

} // namespace zorvel
