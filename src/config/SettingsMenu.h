#pragma once

#include "app/RunState.h"
#include "config/MenuModel.h"
#include "platform/Timer.h"

#include <functional>
#include <string_view>
#include <vector>

namespace zorvel {

// The band's opacity at start and for "20 %": 210, not 204, its long-standing default.
inline constexpr int kDesignOpacity = 210;

// The band's popup menu MNU: its commands and the "Configuration" tree, with the default ticks.
// Items are found by their product names ("MNU_SaveOnDisk", "N2heures1", ...).
//
// "Archivage": "&Aucun" is a radio group of its own, so it can be ticked together with one of
// the other two, and the archive follows only "Archiver les &titres" and "Archiver les titres
// et les &pages". "&Aucun" deliberately does not stop the archive: a radio item alone in its
// group cannot be unticked from the menu, so once chosen it would keep the archive off for
// good. It stays a remembered tick, written to and read from the preferences.
MenuModel BuildBandMenu();

// Connection points for the commands whose effect belongs to another part of the program. The
// main window connects them; one left empty does nothing. Each runs after the item's tick has
// changed, so it may read the ticks.
struct MenuCommands {
    // The commands of MNU itself.
    std::function<void()> MNU_ArchiveClick; // shows the history window
    std::function<void()> MNU_RefreshClick; // a fetch cycle at once
    std::function<void()> MNU_AboutClick;
    std::function<void()> MNU_AideClick;
    std::function<void()> MNU_QuitterClick; // item MNU_Exit, "&Quitter"
    std::function<void()> MNU_HideClick;    // item MNU_Quitter, "&Minimiser"
    std::function<void()> MNU_UpdateZorvelIniClick;
    // MNU opens, before it is drawn.
    std::function<void()> MNUPopup;

    // Look and feel of the band.
    std::function<void()> MNU_ScrollClick;
    std::function<void()> MNU_FadeClick;
    std::function<void()> MNU_TelexClick;
    std::function<void()> MNU_ActiveWindowClick;
    std::function<void()> MNU_SimpleClicClick;
    std::function<void()> MNU_DoubleClicClick;
    std::function<void(bool titleShown)> MNU_TitleClick;
    std::function<void(bool alwaysOnTop)> MNU_VisibleClick;
    // What MNU_Trans0Click to MNU_Trans75Click do: the band's blending switch and opacity.
    std::function<void(bool alphaBlend, int alphaValue)> SetTransparency;
    // What N111Click and N112Click do with their Tag, in points.
    std::function<void(int points)> SetBandFontSize;
    std::function<void(int points)> SetHistoryFontSize;

    // Brings the band out of its sleep.
    std::function<void()> WakeUp;
};

// The menu's data and the handlers of the settings it holds. Settings that are variables go to
// the run-time state; Refresher is re-timed here.
class SettingsMenu {
public:
    SettingsMenu(RunState& state, Timer& refresher, MenuCommands commands);
    // The handlers hold this object's address.
    SettingsMenu(const SettingsMenu&) = delete;
    SettingsMenu& operator=(const SettingsMenu&) = delete;

    const MenuModel& Model() const { return model_; }
    MenuItemId Find(std::string_view name) const { return model_.Find(name); }
    bool Ticked(std::string_view name) const { return model_.Item(name).Checked; }
    // A tick set from code: the radio group follows, no handler runs.
    void SetTicked(std::string_view name, bool ticked) { model_.SetChecked(Find(name), ticked); }

    // The user chose an item: its tick changes as its kind says, then its handler runs.
    void Click(MenuItemId id);
    void Click(std::string_view name) { Click(Find(name)); }
    // The item's handler alone, as the preferences run it after setting the tick themselves.
    void RunHandler(std::string_view name);
    // A submenu is about to be shown; the toolkit runs the submenu item's handler then.
    void SubmenuOpening(MenuItemId id);
    // The menu opens, before it is drawn.
    void MNUPopup();

    // Start-up: the items that depend on whether the band can be blended.
    void AdjustToTransparency();
    // Start-up: the band's layout with its title.
    void ShowTitle();
    // Start-up: in each tag submenu, ticks the item whose Tag is the value in force. A value no
    // item offers leaves that submenu as it was.
    void TickTagItems(int zorvelFontSize, int archiveFontSize);

    // Refresh in minutes; Refresher takes the new interval at once.
    void ApplyRefresh(int minutes);
    // AutoSleepOn follows the tick of "Désactivé"; switching the sleep off wakes the band.
    void MNU_AutoSleepClick();

private:
    void Connect(std::string_view name, std::function<void()> handler);
    void ConnectTagItems(std::string_view submenu, void (SettingsMenu::*handler)(MenuItemId));
    void ConnectCommands();
    void ConnectSettings();

    // The tag handlers: each ticks its sender and uses its Tag.
    void jours1Click(MenuItemId sender);
    void enboucle1Click(MenuItemId sender);
    void N111Click(MenuItemId sender);
    void N112Click(MenuItemId sender);
    void Nepastronquer1Click(MenuItemId sender);

    RunState& state_;
    Timer& refresher_;
    MenuCommands commands_;
    MenuModel model_;
    std::vector<std::function<void()>> handlers_;
};

// Refresher's interval for a refresh in minutes; 0 (no automatic cycle) for 0 or less.
int RefreshIntervalMs(int minutes);

} // namespace zorvel
