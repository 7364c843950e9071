#include "config/SettingsMenu.h"

#include <algorithm>
#include <limits>

namespace zorvel {
namespace {

struct TransparencyItem {
    const char* item;
    Transparency level;
    bool alphaBlend;
    int alphaValue;
};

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

template <typename Function, typename... Args> void Call(const Function& function, Args... args) {
    if (function) function(args...);
}

} // namespace

int RefreshIntervalMs(int minutes) {
    const long long milliseconds = static_cast<long long>(minutes) * 60000;
    return static_cast<int>(std::clamp<long long>(milliseconds, 0, std::numeric_limits<int>::max()));
}

SettingsMenu::SettingsMenu(Settings& settings, Timer& refresher, MenuCommands commands)
    : settings_(settings), refresher_(refresher), commands_(std::move(commands)), model_(BuildBandMenu()),
      handlers_(static_cast<std::size_t>(model_.Count())) {
    ConnectCommands();
    ConnectSettings();
    ShowSettings();
}

void SettingsMenu::Connect(std::string_view name, std::function<void()> handler) {
    handlers_[static_cast<std::size_t>(Find(name))] = std::move(handler);
}

void SettingsMenu::ConnectChoice(std::string_view name, std::function<void()> choose, Setting setting) {
    Connect(name, [this, choose = std::move(choose), setting] {
        choose();
        SettingChanged(setting);
    });
}

void SettingsMenu::ConnectTagItems(std::string_view submenu, int Settings::*value, Setting setting) {
    for (auto id : model_.Children(Find(submenu)))
        handlers_[static_cast<std::size_t>(id)] = [this, id, value, setting] {
            settings_.*value = model_.Item(id).Tag;
            SettingChanged(setting);
        };
}

void SettingsMenu::ConnectCommands() {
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
    for (const auto& choice : kEffectItems)
        ConnectChoice(
            choice.item, [&s, effect = choice.value] { s.Effect = effect; }, Setting::Effect);
    for (const auto& choice : kTransparencyItems)
        ConnectChoice(
            choice.item, [&s, level = choice.level] { s.Opacity = level; }, Setting::Opacity);
    for (const auto& choice : kSleepItems)
        ConnectChoice(
            choice.item, [&s, mode = choice.value] { s.Sleep = mode; }, Setting::Sleep);
    for (const auto& choice : kClickItems)
        ConnectChoice(
            choice.item, [&s, mode = choice.value] { s.ClickToOpen = mode; }, Setting::ClickToOpen);
    for (const auto& choice : kArchiveItems)
        ConnectChoice(
            choice.item, [&s, archive = choice.value] { s.Archive = archive; }, Setting::Archive);
    ConnectChoice(
        "archiveNothing", [&s] { s.ArchiveNothing = true; }, Setting::Archive);
    ConnectChoice(
        "activeWindow", [&s] { s.ActiveWindow = !s.ActiveWindow; }, Setting::ActiveWindow);
    ConnectChoice(
        "showTitle", [&s] { s.TitleShown = !s.TitleShown; }, Setting::TitleShown);
    ConnectChoice(
        "alwaysOnTop", [&s] { s.AlwaysOnTop = !s.AlwaysOnTop; }, Setting::AlwaysOnTop);
    ConnectTagItems("refreshInterval", &Settings::Refresh, Setting::Refresh);
    ConnectTagItems("maxDisplay", &Settings::MaxDisplay, Setting::MaxDisplay);
    ConnectTagItems("bandFontSize", &Settings::BandFontSize, Setting::BandFontSize);
    ConnectTagItems("historyFontSize", &Settings::HistoryFontSize, Setting::HistoryFontSize);
    ConnectTagItems("newsLength", &Settings::NewsLength, Setting::NewsLength);
}

void SettingsMenu::Click(MenuItemId id) {
    const auto kind = model_.Item(id).Kind;
    // A submenu item's handler runs as the submenu opens; a separator has none.
    if (kind == MenuItemKind::Submenu || kind == MenuItemKind::Separator) return;
    Call(handlers_[static_cast<std::size_t>(id)]);
}

void SettingsMenu::Help() {
    Call(commands_.Help);
}

void SettingsMenu::SubmenuOpening(MenuItemId id) {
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
    settings_.Sleep = canBlend ? SleepMode::Transparent : SleepMode::Invisible;
    SettingChanged(Setting::Sleep);
}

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
        for (const auto& level : kTransparencyItems)
            if (settings_.Opacity == level.level)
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

void SettingsMenu::ShowSettings() {
    const auto& s = settings_;
    for (const auto& [item, effect] : kEffectItems)
        Tick(item, s.Effect == effect);
    for (const auto& [item, level, alphaBlend, alphaValue] : kTransparencyItems)
        Tick(item, s.Opacity == level);
    for (const auto& [item, mode] : kSleepItems)
        Tick(item, s.Sleep == mode);
    for (const auto& [item, mode] : kClickItems)
        Tick(item, s.ClickToOpen == mode);
    for (const auto& [item, archive] : kArchiveItems)
        Tick(item, s.Archive == archive);
    Tick("archiveNothing", s.ArchiveNothing);
    Tick("activeWindow", s.ActiveWindow);
    Tick("showTitle", s.TitleShown);
    Tick("alwaysOnTop", s.AlwaysOnTop);
    TickTagItems("refreshInterval", s.Refresh);
    TickTagItems("maxDisplay", s.MaxDisplay);
    TickTagItems("bandFontSize", s.BandFontSize);
    TickTagItems("historyFontSize", s.HistoryFontSize);
    TickTagItems("newsLength", s.NewsLength);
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
    if (refresher_.Interval() != interval) refresher_.SetInterval(interval);
}

// Switching the sleep off wakes the band.
void SettingsMenu::SleepChanged() {
    if (!settings_.AutoSleepOn()) Call(commands_.WakeUp);
}

} // namespace zorvel
