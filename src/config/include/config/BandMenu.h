#pragma once

#include "config/PreferenceTable.h"
#include "config/Settings.h"
#include "platform/MenuModel.h"

#include <string_view>
#include <vector>

namespace zorvel {

// The band's popup menu: its commands and the "Configuration" tree made from the table of
// preferences, with the default ticks. Items are found by their names ("archiveTitles",
// "refreshEvery120", ...).
MenuModel BuildBandMenu();

// The commands of the band's menu whose effect belongs to another part of the program.
class BandMenuCommands {
public:
    // "Historique des &dépêches".
    virtual void ShowHistory() = 0;
    // "&Réactualiser les informations": a fetch cycle at once.
    virtual void RefreshNow() = 0;
    virtual void About() = 0;
    virtual void Help() = 0;
    // "&Quitter".
    virtual void Quit() = 0;
    virtual void Minimise() = 0;
    virtual void UpdateScript() = 0;
    // "Ajouter une page…".
    virtual void AddPage() = 0;
    // "Importer des flux (OPML)…".
    virtual void ImportFeeds() = 0;
    // "Réparer les pages…".
    virtual void RepairPages() = 0;
    // The menu opens, before it is drawn.
    virtual void MenuOpening() = 0;

protected:
    ~BandMenuCommands() = default;
};

// The band's whole menu over the settings it shows: a click on a preference's item changes it
// and runs its follower, and the ticks are then drawn from the settings again; a click on a
// command runs the command.
class BandMenu {
public:
    BandMenu(Settings& settings, BandMenuCommands& commands, PreferenceFollowers& followers);
    BandMenu(const BandMenu&) = delete;
    BandMenu& operator=(const BandMenu&) = delete;

    const MenuModel& Model() const { return model_; }
    MenuItemId Find(std::string_view name) const { return model_.Find(name); }

    // The user chose an item.
    void Click(MenuItemId id);
    void Click(std::string_view name) { Click(Find(name)); }
    // A submenu is about to be shown.
    void SubmenuOpening(MenuItemId id);
    // The menu opens, before it is drawn.
    void MenuOpening() { commands_.MenuOpening(); }
    // The help command, wherever it is chosen from.
    void Help() { commands_.Help(); }

    // Start-up: the items that depend on whether the band can be blended.
    void AdjustToTransparency(bool canBlend);
    // The ticks show the settings as they stand.
    void ShowSettings();

private:
    // What a click on an item does.
    struct Action {
        // The preference the item sets to `value`, or turns over.
        const Preference* preference = nullptr;
        int value = 0;
        bool turnOver = false;
        void (BandMenuCommands::*command)() = nullptr;
    };
    void Tick(std::string_view name, bool ticked) { model_.SetChecked(Find(name), ticked); }

    Settings& settings_;
    BandMenuCommands& commands_;
    PreferenceFollowers& followers_;
    MenuModel model_;
    std::vector<Action> actions_;
};

} // namespace zorvel
