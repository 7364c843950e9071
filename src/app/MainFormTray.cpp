// The main window's side of the tray icon: its picture, its menu MNU_Tray, its clicks, and the
// two window commands it leads to.
#include "app/MainForm.h"
#include "config/Cp1252.h"

namespace zorvel {
namespace {

// The icon's tip is the application's title.
constexpr const char* kTrayTip = "Zorvel";

MenuModel BuildTrayMenu() {
    struct Item {
        const char* name;
        const char* caption; // UTF-8 here, Windows-1252 in the menu
    };
    constexpr Item kItems[] = {
        {"Aide1", "Ai&de"},
        {"MNU_Hide", "&Cacher la fenêtre"},
        {"MNU_Display", "&Afficher la fenêtre"},
        {"Ractualiserlesinformations1", "&Réactualiser les informations"},
        {"MNU_Archives", "Historique des &dépêches"},
        {"MNU_Quit", "&Quitter"},
    };
    MenuModel model;
    for (const auto& item : kItems)
        model.Add({.Name = item.name,
                   .Caption = FromUtf8(item.caption),
                   // The double click's command, drawn in bold.
                   .Default = std::string_view(item.name) == "MNU_Archives"});
    return model;
}

} // namespace

void TFRM::CreateTrayIcon() {
    trayMenuModel_ = BuildTrayMenu();
    // The tray menu opens over the band, so it counts as one of the band's menus.
    trayMenu_ = platform_.CreatePopupMenu(trayMenuModel_,
                                          {.opened = [this] { state_.MenuOpen = true; },
                                           .closed = [this] { state_.MenuOpen = false; },
                                           .submenuOpening = nullptr,
                                           .chosen = [this](MenuItemId item) { MNU_TrayClick(item); }});
    trayIcon_ = platform_.CreateTrayIcon({.doubleClicked = [this] { TrayIconDblClick(); },
                                          .rightButtonDown = [this] { TrayIconRightButtonDown(); },
                                          .menuOpening = [this] { TrayMenuOpening(); },
                                          .hostStarted = [this] { TaskbarCreated(); }});
    trayIcon_->SetMenu(*trayMenu_);
}

// A new tray host knows no icon: the icon is added again, with the picture of the current state,
// unless the program is ending and has removed it for good.
void TFRM::TaskbarCreated() {
    if (!state_.Closing) AddTrayIcon();
}

void TFRM::AddTrayIcon() {
    trayIconData_.tip = kTrayTip;
    trayIcon_->Add(trayIconData_);
}

void TFRM::RemoveTrayIcon() {
    trayIcon_->Remove();
}

void TFRM::SetTrayState(int trayState) {
    state_.TrayState = trayState;
    trayIconData_.picture = trayState;
    trayIcon_->Modify(trayIconData_);
}

void TFRM::MNU_DisplayClick() {
    ShowBand();
    display_->Sleep().WakeUp();
}

void TFRM::TrayIconDblClick() {
    platform_.BringBandToFront();
    history_.MNU_ArchiveClick();
    MNU_DisplayClick();
}

void TFRM::TrayIconRightButtonDown() {
    const auto cursor = platform_.CursorPos();
    TrayMenuOpening();
    trayMenu_->Popup(cursor);
}

// Whoever opens the tray menu, the program or a tray host that draws it, the band is shown and
// woken before the menu opens over it.
void TFRM::TrayMenuOpening() {
    platform_.BringBandToFront();
    MNU_DisplayClick();
}

void TFRM::MNU_TrayClick(MenuItemId item) {
    const auto& name = trayMenuModel_.Item(item).Name;
    if (name == "Aide1")
        menu_->RunHandler("MNU_Aide"); // the help command of the band's menu, wherever it leads
    else if (name == "MNU_Hide")
        MNU_HideClick();
    else if (name == "MNU_Display")
        MNU_DisplayClick();
    else if (name == "Ractualiserlesinformations1")
        MNU_RefreshClick();
    else if (name == "MNU_Archives")
        history_.MNU_ArchiveClick();
    else if (name == "MNU_Quit")
        MNU_QuitterClick();
}

} // namespace zorvel
