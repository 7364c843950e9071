/*
 * Builds the band's popup menu from two tables, the commands below and PreferenceTable, and
 * carries out its clicks. Each menu item has an entry in actions_ at the index of its id, holding
 * either a command to call or a preference and the value to give it. A click on a preference goes
 * to the settings first, then to the followers, and then back to the menu through ShowSettings.
 * The settings hold the truth and the ticks are only derived from them. Items are tied to the
 * tables by name, so a name changed in one place must change in all.
 */
#include "config/BandMenu.h"

#include "base/Cp1252.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zorvel {
namespace {

// The menu's commands in their order, each under the root or under "Configuration" after the
// preferences; a caption of "-" is a separator.
enum class Under { Root, Configuration };

// The constructor finds the item again by its name to attach the command, so separators need a
// name too; their command is null.
struct CommandItem {
    Under under;
    const char* name;
    const char* caption; // UTF-8, as the menu shows it
    void (BandMenuCommands::*command)();
};

// The order here is the order on screen within each parent, as BuildBandMenu walks the table once
// for the root and once for "Configuration".
constexpr CommandItem kCommandItems[] = {
    {Under::Root, "separatorAboveHistory", "-", nullptr},
    {Under::Root, "history", "Historique des &dépêches", &BandMenuCommands::ShowHistory},
    {Under::Root, "refresh", "&Réactualiser les informations", &BandMenuCommands::RefreshNow},
    {Under::Root, "separatorAboveAbout", "-", nullptr},
    {Under::Root, "about", "À &propos...", &BandMenuCommands::About},
    {Under::Root, "help", "A&ide", &BandMenuCommands::Help},
    {Under::Root, "separatorAboveQuit", "-", nullptr},
    {Under::Root, "quit", "&Quitter", &BandMenuCommands::Quit},
    {Under::Root, "minimise", "&Minimiser", &BandMenuCommands::Minimise},
    {Under::Configuration, "updateScript", "Mettre à jour Zorvel.ini", &BandMenuCommands::UpdateScript},
    // "Ajouter une page…" stays last, where going up from the top of the submenu finds it.
    {Under::Configuration, "importFeeds", "Importer des flux (OPML)…", &BandMenuCommands::ImportFeeds},
    {Under::Configuration, "repairPages", "Réparer les pages…", &BandMenuCommands::RepairPages},
    {Under::Configuration, "addPage", "Ajouter une page…", &BandMenuCommands::AddPage},
};

// The id handed back serves as the parent of later items, so a submenu must be added before what
// it holds.
MenuItemId Add(MenuModel& model, MenuItemId parent, const char* name, const char* caption,
               MenuItemKind kind) {
    MenuItem item;
    item.name = name;
    item.caption = FromUtf8(caption);
    item.kind = kind;
    item.parent = parent;
    return model.Add(std::move(item));
}

MenuItemId AddCommand(MenuModel& model, MenuItemId parent, const CommandItem& command) {
    // Through string_view the characters are compared; two plain char pointers would compare as
    // addresses.
    const bool separator = std::string_view(command.caption) == "-";
    return Add(model, parent, command.name, command.caption,
               separator ? MenuItemKind::Separator : MenuItemKind::Command);
}

// The items of one preference; a tag submenu ticks none until start-up matches a value, the
// others tick the default.
void AddPreference(MenuModel& model, MenuItemId configuration, const Preference& row) {
    // Ticks made here come from default settings, not the user's; the BandMenu constructor
    // corrects them with ShowSettings.
    static const Settings defaults;
    // The parent is looked up in the model built so far, so the item it names must have been added
    // earlier, which for another preference means a lower place in menuOrder.
    const auto parent = row.parent ? model.Find(row.parent) : configuration;
    if (row.separatorAbove) Add(model, parent, row.separatorAbove, "-", MenuItemKind::Separator);
    MenuItem item;
    if (row.caption) item.caption = FromUtf8(row.caption);
    item.parent = parent;
    item.name = row.name ? row.name : "";
    switch (row.control) {
    case MenuControl::None:
        return;
    case MenuControl::Switch:
        item.kind = MenuItemKind::Check;
        item.autoCheck = true;
        item.groupIndex = row.group;
        item.checked = row.get(defaults) != 0;
        item.visible = !row.hidden;
        model.Add(std::move(item));
        return;
    case MenuControl::Tags:
    case MenuControl::Choices:
        break;
    }
    const bool tags = row.control == MenuControl::Tags;
    auto into = parent;
    // A row with a name gets a submenu of its own; one without puts its radio items straight into
    // the parent.
    if (row.name) {
        item.kind = MenuItemKind::Submenu;
        into = model.Add(std::move(item));
    }
    for (const auto& value : row.values) {
        MenuItem radio;
        radio.name = value.name;
        radio.caption = FromUtf8(value.caption);
        radio.kind = MenuItemKind::Radio;
        radio.parent = into;
        // A tag item carries its value in the model, where the constructor and ShowSettings read
        // it back, and takes no part in automatic ticking or a group. A choice item is found again
        // by its name instead, and its tag stays 0.
        radio.autoCheck = !tags && row.autoCheck;
        radio.groupIndex = tags ? 0 : row.group;
        radio.checked = !tags && row.get(defaults) == value.value;
        radio.tag = tags ? value.value : 0;
        model.Add(std::move(radio));
    }
}

const Preference& PreferenceNamed(std::string_view name) {
    // Some rows have no name, and comparing a null pointer as text is undefined, hence the test
    // first.
    for (const auto& row : PreferenceTable())
        if (row.name && name == row.name) return row;
    throw std::out_of_range("no preference named " + std::string(name));
}

} // namespace

MenuModel BuildBandMenu() {
    MenuModel model;
    // Added first, so it heads the root ahead of the commands, and its id is ready for the
    // preferences.
    const auto configuration = Add(model, kMenuRoot, "configuration", "Configuration", MenuItemKind::Submenu);
    for (const auto& command : kCommandItems)
        if (command.under == Under::Root) AddCommand(model, kMenuRoot, command);

    std::vector<const Preference*> rows;
    for (const auto& row : PreferenceTable())
        if (row.control != MenuControl::None) rows.push_back(&row);
    // Stable, so rows that share a menuOrder keep the order they have in PreferenceTable.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Preference* a, const Preference* b) { return a->menuOrder < b->menuOrder; });
    for (const auto* row : rows)
        AddPreference(model, configuration, *row);

    for (const auto& command : kCommandItems)
        if (command.under == Under::Configuration) AddCommand(model, configuration, command);
    return model;
}

// actions_ takes its size from model_, so model_ must be declared before it in the class, and no
// item may be added once the menu is built.
BandMenu::BandMenu(Settings& settings, BandMenuCommands& commands, PreferenceFollowers& followers)
    : settings_(settings), commands_(commands), followers_(followers), model_(BuildBandMenu()),
      actions_(static_cast<std::size_t>(model_.Count())) {
    for (const auto& command : kCommandItems)
        actions_[static_cast<std::size_t>(Find(command.name))].command = command.command;
    // A switch stores no value, as it turns over whatever is set when clicked; a tag or choice
    // item stores the value it stands for. The actions keep pointers to the rows, so the table
    // must outlive the menu.
    for (const auto& row : PreferenceTable()) {
        if (row.control == MenuControl::Switch)
            actions_[static_cast<std::size_t>(Find(row.name))] = {.preference = &row, .turnOver = true};
        if (row.control == MenuControl::Tags)
            for (auto id : model_.Children(Find(row.name)))
                actions_[static_cast<std::size_t>(id)] = {&row, model_.Item(id).tag};
        if (row.control == MenuControl::Choices)
            for (const auto& value : row.values)
                actions_[static_cast<std::size_t>(Find(value.name))] = {&row, value.value};
    }
    ShowSettings();
}

void BandMenu::Click(MenuItemId id) {
    const auto kind = model_.Item(id).kind;
    // A submenu item's action runs as the submenu opens; a separator has none.
    if (kind == MenuItemKind::Submenu || kind == MenuItemKind::Separator) return;
    const auto& action = actions_[static_cast<std::size_t>(id)];
    if (action.command) (commands_.*action.command)();
    if (const auto* row = action.preference) {
        // Follow is handed the row but no value, so the setting is stored first. A switch at 0
        // becomes 1 and any other value becomes 0. Clicking the choice already set stores it and
        // calls the followers again.
        row->set(settings_, action.turnOver ? !row->get(settings_) : action.value);
        followers_.Follow(*row);
        ShowSettings();
    }
}

// A sleep switched off from elsewhere wakes the band when its submenu opens.
void BandMenu::SubmenuOpening(MenuItemId id) {
    // No setting changes here; the follower is merely run again on the value already held. Other
    // submenus need nothing as they open.
    if (id == Find("autoSleep")) followers_.Follow(PreferenceNamed("autoSleep"));
}

void BandMenu::AdjustToTransparency(bool canBlend) {
    model_.SetVisible(Find("transparency"), canBlend);
    model_.SetVisible(Find("sleepTransparent"), canBlend);
    // Opaque, but the opacity chosen is kept for the next write.
    if (!canBlend) followers_.Follow(PreferenceNamed("transparency"));
    // Whatever mode was set before is replaced on each call, and this comes before the followers
    // of "autoSleep" run so that they can find the new mode.
    settings_.sleep = canBlend ? SleepMode::Transparent : SleepMode::Invisible;
    followers_.Follow(PreferenceNamed("autoSleep"));
    ShowSettings();
}

// Sets or clears the tick of every switch, tag and choice item, so it also undoes a tick that no
// longer matches the settings. With choices 0, 1 and 2 and a setting of 1, the second is ticked
// and the other two are cleared.
void BandMenu::ShowSettings() {
    for (const auto& row : PreferenceTable()) {
        switch (row.control) {
        case MenuControl::None:
            break;
        case MenuControl::Switch:
            Tick(row.name, row.get(settings_) != 0);
            break;
        // A value no item offers ticks none.
        case MenuControl::Tags:
            for (auto id : model_.Children(Find(row.name)))
                model_.SetChecked(id, model_.Item(id).tag == row.get(settings_));
            break;
        case MenuControl::Choices:
            // Choices are reached by name rather than as children, since their row may have no
            // submenu of its own.
            for (const auto& value : row.values)
                Tick(value.name, row.get(settings_) == value.value);
            break;
        }
    }
}

} // namespace zorvel
