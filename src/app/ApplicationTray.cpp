// The shell's side of the tray icon: its picture, its menu, its clicks, and the two window
// commands it leads to.
#include "app/Application.h"
#include "base/Cp1252.h"
#include "http/FailureTip.h"

namespace zorvel {
namespace {

// The commands the tray menu shares with the band's menu have the band menu's captions.
MenuModel BuildTrayMenu(const MenuModel& bandMenu) {
    struct Item {
        const char* name;
        const char* caption; // UTF-8 here, Windows-1252 in the menu; none: the band menu's
    };
    constexpr Item kItems[] = {
        {"help", nullptr},    {"hide", "&Cacher la fenêtre"}, {"show", "&Afficher la fenêtre"},
        {"refresh", nullptr}, {"history", nullptr},           {"quit", nullptr},
    };
    MenuModel model;
    for (const auto& item : kItems)
        model.Add({.Name = item.name,
                   .Caption = item.caption ? FromUtf8(item.caption) : bandMenu.Item(item.name).Caption,
                   // The double click's command, drawn in bold.
                   .Default = std::string_view(item.name) == "history"});
    return model;
}

} // namespace

void Application::CreateTrayIcon() {
    trayMenuModel_ = BuildTrayMenu(menu_->Model());
    // The tray menu opens over the band, so it counts as one of the band's menus.
    trayMenu_ = platform_.CreatePopupMenu(trayMenuModel_,
                                          {.opened = [this] { shell_.MenuOpen = true; },
                                           .closed = [this] { shell_.MenuOpen = false; },
                                           .submenuOpening = nullptr,
                                           .chosen = [this](MenuItemId item) { TrayMenuChosen(item); }});
    trayIcon_ = platform_.CreateTrayIcon(*this);
    trayIcon_->SetMenu(*trayMenu_);
}

// A new tray host knows no icon: the icon is added again, with the picture of the current state,
// unless the program is ending and has removed it for good.
void Application::TrayHostStarted() {
    if (!shell_.Closing) AddTrayIcon();
}

// The tip names the pages of the cycle that failed; it is the application's title otherwise.
void Application::AddTrayIcon() {
    trayIconData_.tip = TrayTip(cycle_.State().FailedPages);
    trayIcon_->Add(trayIconData_);
}

void Application::RemoveTrayIcon() {
    trayIcon_->Remove();
}

void Application::ShowTrayState(TrayState state) {
    trayIconData_.picture = state;
    trayIconData_.tip = TrayTip(cycle_.State().FailedPages);
    trayIcon_->Modify(trayIconData_);
}

void Application::ShowAndWakeBand() {
    ShowBand();
    display_->Sleep().WakeUp();
}

void Application::TrayIconDoubleClicked() {
    platform_.BringBandToFront();
    history_.Show();
    ShowAndWakeBand();
}

void Application::TrayIconRightButtonDown() {
    const auto cursor = platform_.CursorPos();
    TrayMenuOpening();
    trayMenu_->Popup(cursor);
}

// Whoever opens the tray menu, the program or a tray host that draws it, the band is shown and
// woken before the menu opens over it.
void Application::TrayMenuOpening() {
    platform_.BringBandToFront();
    ShowAndWakeBand();
}

void Application::TrayMenuChosen(MenuItemId item) {
    const auto& name = trayMenuModel_.Item(item).Name;
    if (name == "help")
        menu_->Help(); // the help command of the band's menu, wherever it leads
    else if (name == "hide")
        HideBand();
    else if (name == "show")
        ShowAndWakeBand();
    else if (name == "refresh")
        RunFetchCycle();
    else if (name == "history")
        history_.Show();
    else if (name == "quit")
        Quit();
}

} // namespace zorvel
