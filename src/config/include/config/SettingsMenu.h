#pragma once

#include "config/Settings.h"
#include "platform/MenuModel.h"
#include "platform/Timer.h"

#include <functional>
#include <string_view>
#include <vector>

namespace zorvel {

// The band's opacity at start and for "20 %": 210, not 204, its long-standing default.
inline constexpr int kDesignOpacity = 210;

// The band's popup menu: its commands and the "Configuration" tree, with the default ticks.
// Items are found by their names ("archiveTitles", "refreshEvery120", ...).
//
// "Archivage": "&Aucun" is a radio group of its own, so it can be ticked together with one of
// the other two, and the archive follows only "Archiver les &titres" and "Archiver les titres
// et les &pages". "&Aucun" deliberately does not stop the archive: a radio item alone in its
// group cannot be unticked from the menu, so once chosen it would keep the archive off for
// good. It stays a remembered tick, written to and read from the preferences.
MenuModel BuildBandMenu();

// Whether "Tronquer le titre..." offers that length; only such a length is kept in the file.
bool IsOfferedNewsLength(int length);

// The settings the menu changes; most have something else in the program follow them.
enum class Setting {
    Refresh,
    MaxDisplay,
    NewsLength,
    BandFontSize,
    HistoryFontSize,
    TitleShown,
    AlwaysOnTop,
    ActiveWindow,
    Effect,
    ClickToOpen,
    Archive,
    Opacity,
    Sleep
};

// Connection points for the commands whose effect belongs to another part of the program. The
// shell connects them; one left empty does nothing. A setting's command runs after the
// setting has its new value, so it reads the value from the settings.
struct MenuCommands {
    std::function<void()> ShowHistory;
    std::function<void()> Refresh; // a fetch cycle at once
    std::function<void()> About;
    std::function<void()> Help;
    std::function<void()> Quit;
    std::function<void()> Minimise;
    std::function<void()> UpdateScript;
    std::function<void()> AddPage;
    // The menu opens, before it is drawn.
    std::function<void()> MenuOpening;

    std::function<void()> TransitionChosen;
    std::function<void()> ActiveWindowChanged;
    std::function<void()> TitleShownChanged;
    std::function<void()> AlwaysOnTopChanged;
    // The band's blending switch and opacity, at once.
    std::function<void(bool alphaBlend, int alphaValue)> SetTransparency;
    std::function<void()> BandFontSizeChanged;
    std::function<void()> HistoryFontSizeChanged;

    // Brings the band out of its sleep.
    std::function<void()> WakeUp;
};

// The menu's data over the settings it shows: a click changes a setting and runs what follows
// it, and the ticks are then drawn from the settings again. Refresher is re-timed here.
class SettingsMenu {
public:
    SettingsMenu(Settings& settings, Timer& refresher, MenuCommands commands);
    // The handlers hold this object's address.
    SettingsMenu(const SettingsMenu&) = delete;
    SettingsMenu& operator=(const SettingsMenu&) = delete;

    const MenuModel& Model() const { return model_; }
    MenuItemId Find(std::string_view name) const { return model_.Find(name); }

    // The user chose an item.
    void Click(MenuItemId id);
    void Click(std::string_view name) { Click(Find(name)); }
    // A submenu is about to be shown.
    void SubmenuOpening(MenuItemId id);
    // The menu opens, before it is drawn.
    void MenuOpening();
    // The help command, wherever it is chosen from.
    void Help();

    // Start-up: the items that depend on whether the band can be blended.
    void AdjustToTransparency(bool canBlend);
    // A setting has a new value from elsewhere (the preferences): what follows it runs, and
    // the ticks show it.
    void SettingChanged(Setting setting);
    // The ticks show the settings as they stand.
    void ShowSettings();

private:
    void Connect(std::string_view name, std::function<void()> handler);
    void ConnectTagItems(std::string_view submenu, int Settings::*value, Setting setting);
    void ConnectChoice(std::string_view name, std::function<void()> choose, Setting setting);
    void ConnectCommands();
    void ConnectSettings();
    void Tick(std::string_view name, bool ticked);
    void TickTagItems(std::string_view submenu, int value);
    void ApplyRefresh();
    void SleepChanged();

    Settings& settings_;
    Timer& refresher_;
    MenuCommands commands_;
    MenuModel model_;
    std::vector<std::function<void()>> handlers_;
};

// Refresher's interval for a refresh in minutes; 0 (no automatic cycle) for 0 or less.
int RefreshIntervalMs(int minutes);

} // namespace zorvel
