/*
 * Ties the menu to the settings in both directions, using the same item tables for each.
 * ConnectSettings makes a handler for each item in them; when Click runs it, the handler stores
 * the new value in the settings and calls SettingChanged, which applies it and then has
 * ShowSettings derive the ticks from the stored values. The settings are thus the source and the
 * ticks only their picture. Plain commands skip this path and go straight to the callbacks in
 * MenuCommands.
 */
#include "config/SettingsMenu.h"

#include <algorithm>
#include <limits>

namespace zorvel {
namespace {

// The members item and value carry the same names as in ChoiceItem, so the generic code behind
// ForEachChoiceGroup can treat both kinds of row alike.
struct TransparencyItem {
    const char* item;
    Transparency value;
    bool alphaBlend;
    int alphaValue;
};

// The last three alpha values are the opacity left over, in 256ths: 25 % transparent leaves 75 %,
// and 0.75 x 256 = 192. Keep each Transparency value in one row only, since SettingChanged calls
// SetTransparency for every row that matches.
constexpr TransparencyItem kTransparencyItems[] = {
    {"opacityFull", Transparency::None, false, 255},
    {"transparent20", Transparency::Percent20, true, kDesignOpacity},
    {"transparent25", Transparency::Percent25, true, 192},
    {"transparent50", Transparency::Percent50, true, 128},
    {"transparent75", Transparency::Percent75, true, 64},
};

template <typename Value> struct ChoiceItem {
    const char* item;
    Value value;
};

constexpr ChoiceItem<Transition> kEffectItems[] = {
    {"scroll", Transition::Scroll}, {"fade", Transition::Fade}, {"telex", Transition::Telex}};
constexpr ChoiceItem<ClickMode> kClickItems[] = {{"singleClick", ClickMode::Single},
                                                 {"doubleClick", ClickMode::Double}};
constexpr ChoiceItem<SleepMode> kSleepItems[] = {{"sleepTransparent", SleepMode::Transparent},
                                                 {"sleepInvisible", SleepMode::Invisible},
                                                 {"sleepOff", SleepMode::Off}};
constexpr ChoiceItem<Archiving> kArchiveItems[] = {{"archiveTitles", Archiving::Titles},
                                                   {"archivePages", Archiving::TitlesAndPages}};

// Calls `visit(setting, items, changed)` for each radio group of the menu that stands for the
// values of one setting, so that clicks and ticks are made from the same groups.
template <typename Visit> void ForEachChoiceGroup(Visit visit) {
    // Both the member pointer and the array type differ from call to call, so the visitor has to
    // be a generic callable.
    visit(&Settings::Effect, kEffectItems, Setting::Effect);
    visit(&Settings::Opacity, kTransparencyItems, Setting::Opacity);
    visit(&Settings::Sleep, kSleepItems, Setting::Sleep);
    visit(&Settings::ClickToOpen, kClickItems, Setting::ClickToOpen);
    visit(&Settings::Archive, kArchiveItems, Setting::Archive);
}

// Items ticked or not, each over a setting that is on or off.
struct SwitchItem {
    const char* item;
    bool Settings::*value;
    Setting setting;
};

constexpr SwitchItem kSwitchItems[] = {{"activeWindow", &Settings::ActiveWindow, Setting::ActiveWindow},
                                       {"showTitle", &Settings::TitleShown, Setting::TitleShown},
                                       {"alwaysOnTop", &Settings::AlwaysOnTop, Setting::AlwaysOnTop}};

// Submenus whose items each stand for a number, their tag.
struct TagSubmenu {
    const char* submenu;
    int Settings::*value;
    Setting setting;
};

constexpr TagSubmenu kTagSubmenus[] = {
    {"refreshInterval", &Settings::Refresh, Setting::Refresh},
    {"maxDisplay", &Settings::MaxDisplay, Setting::MaxDisplay},
    {"bandFontSize", &Settings::BandFontSize, Setting::BandFontSize},
    {"historyFontSize", &Settings::HistoryFontSize, Setting::HistoryFontSize},
    {"newsLength", &Settings::NewsLength, Setting::NewsLength}};

// Calling an empty std::function throws std::bad_function_call; the test turns an unconnected
// command or an item without a handler into a click that does nothing.
template <typename Function, typename... Args> void Call(const Function& function, Args... args) {
    if (function) function(args...);
}

} // namespace

int RefreshIntervalMs(int minutes) {
    // Widened before multiplying, because int overflows from 35792 minutes on: 35792 x 60000 =
    // 2147520000, above the int maximum of 2147483647. Such a value is then capped at that
    // maximum, and a negative one becomes 0.
    const long long milliseconds = static_cast<long long>(minutes) * 60000;
    return static_cast<int>(std::clamp<long long>(milliseconds, 0, std::numeric_limits<int>::max()));
}

// The size of handlers_ comes from model_, so model_ must stay declared before it. Item ids index
// handlers_ directly. ShowSettings only sets ticks, so construction applies no setting and runs no
// callback.
SettingsMenu::SettingsMenu(Settings& settings, Timer& refresher, MenuCommands commands)
    : settings_(settings), refresher_(refresher), commands_(std::move(commands)), model_(BuildBandMenu()),
      handlers_(static_cast<std::size_t>(model_.Count())) {
    ConnectCommands();
    ConnectSettings();
    ShowSettings();
}

void SettingsMenu::Connect(std::string_view name, std::function<void()> handler) {
    // Connecting the same item again replaces its earlier handler.
    handlers_[static_cast<std::size_t>(Find(name))] = std::move(handler);
}

// The value must be stored before SettingChanged runs, because that reads it back from the
// settings. The handler keeps this object's address, so the object must not move.
void SettingsMenu::ConnectChoice(std::string_view name, std::function<void()> choose, Setting setting) {
    Connect(name, [this, choose = std::move(choose), setting] {
        choose();
        SettingChanged(setting);
    });
}

void SettingsMenu::ConnectTagItems(std::string_view submenu, int Settings::*value, Setting setting) {
    // The Tag is looked up at the time of the click, not when connecting. With a Tag of 10, the
    // click stores 10 in the chosen field.
    for (auto id : model_.Children(Find(submenu)))
        handlers_[static_cast<std::size_t>(id)] = [this, id, value, setting] {
            settings_.*value = model_.Item(id).Tag;
            SettingChanged(setting);
        };
}

void SettingsMenu::ConnectCommands() {
    // The handlers refer to the member commands_ itself, not to a copy, so they are good for as
    // long as this object lives.
    const auto& c = commands_;
    Connect("history", [&c] { Call(c.ShowHistory); });
    Connect("refresh", [&c] { Call(c.Refresh); });
    Connect("about", [&c] { Call(c.About); });
    Connect("help", [&c] { Call(c.Help); });
    Connect("quit", [&c] { Call(c.Quit); });
    Connect("minimise", [&c] { Call(c.Minimise); });
    Connect("updateScript", [&c] { Call(c.UpdateScript); });
    Connect("addPage", [&c] { Call(c.AddPage); });
}

void SettingsMenu::ConnectSettings() {
    auto& s = settings_;
    // Here value is a pointer to a Settings member and chosen is the item's own constant, so
    // choosing an item again stores the same value and applies it again.
    ForEachChoiceGroup([this, &s](auto value, const auto& items, Setting setting) {
        for (const auto& choice : items)
            ConnectChoice(
                choice.item, [&s, value, chosen = choice.value] { s.*value = chosen; }, setting);
    });
    // "&Aucun" is a radio group of its own: it can only be ticked.
    ConnectChoice(
        "archiveNothing", [&s] { s.ArchiveNothing = true; }, Setting::Archive);
    // The handler flips the stored setting, not the tick; the tick follows when SettingChanged
    // ends in ShowSettings.
    for (const auto& item : kSwitchItems)
        ConnectChoice(
            item.item, [&s, value = item.value] { s.*value = !(s.*value); }, item.setting);
    for (const auto& [submenu, value, setting] : kTagSubmenus)
        ConnectTagItems(submenu, value, setting);
}

void SettingsMenu::Click(MenuItemId id) {
    const auto kind = model_.Item(id).Kind;
    // A submenu item's handler runs as the submenu opens; a separator has none.
    if (kind == MenuItemKind::Submenu || kind == MenuItemKind::Separator) return;
    // The handler alone brings about the change; no tick is touched here beforehand.
    Call(handlers_[static_cast<std::size_t>(id)]);
}

void SettingsMenu::Help() {
    Call(commands_.Help);
}

void SettingsMenu::SubmenuOpening(MenuItemId id) {
    // Opening this submenu therefore wakes the band if the sleep is off, though no setting has
    // changed.
    if (id == Find("autoSleep")) SleepChanged();
}

void SettingsMenu::MenuOpening() {
    Call(commands_.MenuOpening);
}

void SettingsMenu::AdjustToTransparency(bool canBlend) {
    model_.SetVisible(Find("transparency"), canBlend);
    model_.SetVisible(Find("sleepTransparent"), canBlend);
    // Opaque, but the opacity chosen is kept for the next write.
    if (!canBlend) Call(commands_.SetTransparency, false, 255);
    // Replaces whatever sleep mode the settings held, Off included, so a mode that is meant to
    // last must be set after this call.
    settings_.Sleep = canBlend ? SleepMode::Transparent : SleepMode::Invisible;
    SettingChanged(Setting::Sleep);
}

// Expects the new value to be in the settings already. Every case falls out to ShowSettings, so
// the ticks are brought up to date even for settings that need no other action.
void SettingsMenu::SettingChanged(Setting setting) {
    switch (setting) {
    case Setting::Refresh:
        ApplyRefresh();
        break;
    case Setting::BandFontSize:
        Call(commands_.BandFontSizeChanged);
        break;
    case Setting::HistoryFontSize:
        Call(commands_.HistoryFontSizeChanged);
        break;
    case Setting::TitleShown:
        Call(commands_.TitleShownChanged);
        break;
    case Setting::AlwaysOnTop:
        Call(commands_.AlwaysOnTopChanged);
        break;
    case Setting::ActiveWindow:
        Call(commands_.ActiveWindowChanged);
        break;
    case Setting::Effect:
        Call(commands_.TransitionChosen);
        break;
    case Setting::Opacity:
        // Percent50, for example, leads to SetTransparency(true, 128). A value found in no row
        // calls nothing and leaves the band's blending as it is.
        for (const auto& level : kTransparencyItems)
            if (settings_.Opacity == level.value)
                Call(commands_.SetTransparency, level.alphaBlend, level.alphaValue);
        break;
    case Setting::Sleep:
        SleepChanged();
        break;
    case Setting::MaxDisplay:
    case Setting::NewsLength:
    case Setting::ClickToOpen:
    case Setting::Archive:
        // Read where they are used.
        break;
    }
    ShowSettings();
}

// Clears ticks as well as setting them, using the settings alone, so it can be called at any time
// and repeated without further effect.
void SettingsMenu::ShowSettings() {
    const auto& s = settings_;
    ForEachChoiceGroup([this, &s](auto value, const auto& items, Setting) {
        for (const auto& choice : items)
            Tick(choice.item, s.*value == choice.value);
    });
    // Set apart from the Archive group, so this tick can stand beside one of that group's two.
    Tick("archiveNothing", s.ArchiveNothing);
    for (const auto& [item, value, setting] : kSwitchItems)
        Tick(item, s.*value);
    for (const auto& [submenu, value, setting] : kTagSubmenus)
        TickTagItems(submenu, s.*value);
}

void SettingsMenu::Tick(std::string_view name, bool ticked) {
    model_.SetChecked(Find(name), ticked);
}

// A value no item offers ticks none.
void SettingsMenu::TickTagItems(std::string_view submenu, int value) {
    for (auto id : model_.Children(Find(submenu)))
        model_.SetChecked(id, model_.Item(id).Tag == value);
}

void SettingsMenu::ApplyRefresh() {
    // Setting an interval restarts the countdown, so only a new interval is set: choosing the
    // interval in force leaves the next cycle where it was.
    const int interval = RefreshIntervalMs(settings_.Refresh);
    // The comparison is made after clamping, so a change from 0 to -1 minutes, both giving 0, sets
    // nothing.
    if (refresher_.Interval() != interval) refresher_.SetInterval(interval);
}

// Switching the sleep off wakes the band.
void SettingsMenu::SleepChanged() {
    // Only the switched-off state acts here; while the sleep is on, no callback runs.
    if (!settings_.AutoSleepOn()) Call(commands_.WakeUp);
}

} // namespace zorvel
