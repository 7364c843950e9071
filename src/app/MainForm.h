#pragma once

#include "app/RunState.h"
#include "config/Preferences.h"
#include "config/SearchInfo.h"
#include "config/SettingsMenu.h"
#include "display/BandDisplay.h"
#include "history/DiskArchive.h"
#include "history/HistoryWindow.h"
#include "platform/Platform.h"
#include "retrieval/FetchCycle.h"
#include "retrieval/HttpPort.h"
#include "service/ServiceChannel.h"

#include <filesystem>
#include <memory>

namespace zorvel {

// The main window: owns the run-time state, the search script, the band and the four timers,
// runs the start-up in its fixed order and the one-shot shutdown.
class TFRM {
public:
    // HTTP1 serves the pages and the service host; HTTP2 saves linked pages.
    TFRM(Platform& platform, std::filesystem::path workingFolder, HttpPort& HTTP1, HttpPort& HTTP2);
    ~TFRM();
    TFRM(const TFRM&) = delete;
    TFRM& operator=(const TFRM&) = delete;

    // The whole start-up, the first fetch cycle included. False when the program must end
    // at once (no search entry, or a script that cannot be read): the message has been shown.
    bool FormCreate();

    // The one-shot shutdown; later calls do nothing.
    void ShutDown();

    // "&Quitter" in either popup menu: closes the band.
    void MNU_QuitterClick();
    // The band closes, whatever closes it: shutdown, then the process ends.
    void FormCloseQuery();
    void FormClose();
    // The session ends: shutdown; the platform ends the process.
    void EndOfSession();

    void FetchCycle();
    void RefresherTimer();
    void MNU_RefreshClick() { FetchCycle(); }

    // Opens the band's popup menu MNU at a point of the screen: the band's right click.
    void PopupBandMenu(Point at);

    // The band's window (MainFormBand.cpp).
    // Shows the band; showing a hidden band raises its show event.
    void ShowBand();
    // The tray icon (MainFormTray.cpp). The always-on-top command removes the icon before it
    // changes the band's window and adds it after.
    void AddTrayIcon();
    void RemoveTrayIcon();
    // The picture of the fetch cycles' state: TrayRed, TrayGreen or TrayBlue.
    void SetTrayState(int trayState);
    // "&Afficher la fenêtre": the band shown and woken.
    void MNU_DisplayClick();
    // "&Cacher la fenêtre", "&Minimiser": the band hidden; the tray icon stays, the way back.
    void MNU_HideClick();
    const MenuModel& TrayMenu() const { return trayMenuModel_; }
    // "Ai&de" in either popup menu: the search script in the desktop's editor.
    void MNU_AideClick() { service_.MNU_AideClick(); }

    const RunState& State() const { return state_; }
    const SettingsMenu& Menu() const { return *menu_; }
    const SearchScript& Script() const { return script_; }
    const BandState& Band() const { return band_; }
    HistoryWindow& FRM_Archive() { return history_; }
    BandDisplay& Display() { return *display_; }

private:
    void CreateTimers();
    void FormShow();
    void UpdateBand() { platform_.UpdateBand(band_); }
    FetchCycleHooks CycleHooks();
    ServiceHooks ServiceChannelHooks();

    // The band's menu and the preferences (MainFormMenu.cpp).
    void CreateBandMenu();
    MenuCommands BandMenuCommands();
    void ReadPreferencesAtStart();
    void WritePreferencesAtEnd();

    // The band's window (MainFormBand.cpp).
    BandHooks BandDisplayHooks();
    SleepLook SleepChoice() const;
    void MNU_VisibleClick(bool alwaysOnTop);
    // The tray icon and its menu MNU_Tray (MainFormTray.cpp).
    void CreateTrayIcon();
    void TaskbarCreated();
    void TrayIconDblClick();
    void TrayIconRightButtonDown();
    void TrayMenuOpening();
    void MNU_TrayClick(MenuItemId item);

    Platform& platform_;
    std::filesystem::path folder_;
    RunState state_;
    SearchScript script_;
    BandState band_;
    HistoryWindow history_;
    HttpPort& HTTP1;
    HttpPort& HTTP2;
    zorvel::FetchCycle cycle_;

    std::unique_ptr<Timer> TMR;
    std::unique_ptr<Timer> Refresher;
    std::unique_ptr<Timer> TMR_Time;
    std::unique_ptr<Timer> TMR_GoToBed;

    std::unique_ptr<SettingsMenu> menu_;
    std::unique_ptr<PopupMenu> bandMenu_;
    WindowSettings windowSettings_;
    // The rotation and the effects; made with the timers, since TMR drives them.
    std::unique_ptr<BandDisplay> display_;
    // Set once start-up has read Config.ini (or found none): only then is there anything to write.
    bool preferencesRead_ = false;

    TrayIconData trayIconData_;
    std::unique_ptr<TrayIcon> trayIcon_;
    MenuModel trayMenuModel_;
    std::unique_ptr<PopupMenu> trayMenu_;
    // HTTP2 saves the pages when "Archiver les titres et les &pages" is ticked.
    DiskArchive archive_{folder_, platform_, state_, HTTP2,
                         [this] { return menu_->Ticked("MNU_SaveAllOnDisk"); }};
    // Check-in, service reply, script download, about and help.
    ServiceChannel service_;
};

} // namespace zorvel
