#pragma once

#include "base/ShellState.h"
#include "platform/BandSurface.h"
#include "platform/Desktop.h"
#include "platform/MenuModel.h"
#include "platform/TrayIcon.h"
#include "retrieval/FetchCycle.h"
#include "retrieval/TrayLamp.h"

#include <memory>

namespace zorvel {

// What the tray icon's clicks and menu lead to in the rest of the program.
class TrayCommands {
public:
    virtual ~TrayCommands() = default;

    // The help command of the band's menu, wherever it leads.
    virtual void ShowHelp() = 0;
    virtual void HideBand() = 0;
    virtual void ShowAndWakeBand() = 0;
    virtual void RefreshNow() = 0;
    // "Réparer les pages…", offered with the tip that names the failed pages.
    virtual void RepairPages() = 0;
    virtual void ShowHistory() = 0;
    virtual void Quit() = 0;
};

// The program's icon in the notification area: its picture, the lamp it shows with the tip
// naming the cycle's failed pages, its menu and its clicks.
class ApplicationTray : private TrayIconEvents, public LampView {
public:
    struct Ports {
        TrayArea& area;
        // Brought to the front before the menu opens over it.
        BandSurface& band;
        Desktop& desktop;
    };
    // The menu opens over the band, so it counts as one of the band's menus in `shell`.
    ApplicationTray(Ports ports, ShellState& shell, const FetchCycle& cycle, TrayCommands& commands);

    // The icon and its menu, which takes the captions of the commands it shares with the band's.
    void Create(const MenuModel& bandMenu);
    // The always-on-top command removes the icon before it changes the band's window and adds
    // it after.
    void Add();
    void Remove();
    const MenuModel& Menu() const { return menuModel_; }

    void ShowLamp(TrayState state) override;
    // The tip also tells, until the lamp next changes, that a click on the band found a link that
    // leads to no web address.
    void TellLinkNotOpened();

private:
    void TrayHostStarted() override;
    void TrayIconDoubleClicked() override;
    void TrayIconRightButtonDown() override;
    void TrayMenuOpening() override;
    void Chosen(MenuItemId item);

    Ports ports_;
    ShellState& shell_;
    const FetchCycle& cycle_;
    TrayCommands& commands_;
    TrayIconData data_;
    std::unique_ptr<TrayIcon> icon_;
    MenuModel menuModel_;
    std::unique_ptr<PopupMenu> menu_;
};

} // namespace zorvel
