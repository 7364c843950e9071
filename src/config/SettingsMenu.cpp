#include "config/SettingsMenu.h"

#include <algorithm>
#include <limits>

namespace zorvel {
namespace {

struct TransparencyLevel {
    const char* item;
    bool alphaBlend;
    int alphaValue;
};

constexpr TransparencyLevel kTransparencyLevels[] = {
    {"MNU_Trans0", false, 255}, {"MNU_Trans20", true, kDesignOpacity},
    {"MNU_Trans25", true, 192}, {"MNU_Trans50", true, 128},
    {"MNU_Trans75", true, 64},
};

template <typename Function, typename... Args> void Call(const Function& function, Args... args) {
    if (function) function(args...);
}

} // namespace

int RefreshIntervalMs(int minutes) {
    const long long milliseconds = static_cast<long long>(minutes) * 60000;
    return static_cast<int>(std::clamp<long long>(milliseconds, 0, std::numeric_limits<int>::max()));
}

SettingsMenu::SettingsMenu(RunState& state, Timer& refresher, MenuCommands commands)
    : state_(state), refresher_(refresher), commands_(std::move(commands)), model_(BuildBandMenu()),
      handlers_(static_cast<std::size_t>(model_.Count())) {
    ConnectCommands();
    ConnectSettings();
}

void SettingsMenu::Connect(std::string_view name, std::function<void()> handler) {
    handlers_[static_cast<std::size_t>(Find(name))] = std::move(handler);
}

void SettingsMenu::ConnectTagItems(std::string_view submenu, void (SettingsMenu::*handler)(MenuItemId)) {
    for (auto id : model_.Children(Find(submenu)))
        handlers_[static_cast<std::size_t>(id)] = [this, handler, id] { (this->*handler)(id); };
}

void SettingsMenu::ConnectCommands() {
    const auto& c = commands_;
    Connect("MNU_Archive", [&c] { Call(c.MNU_ArchiveClick); });
    Connect("MNU_Refresh", [&c] { Call(c.MNU_RefreshClick); });
    Connect("MNU_About", [&c] { Call(c.MNU_AboutClick); });
    Connect("MNU_Aide", [&c] { Call(c.MNU_AideClick); });
    Connect("MNU_Exit", [&c] { Call(c.MNU_QuitterClick); });
    Connect("MNU_Quitter", [&c] { Call(c.MNU_HideClick); });
    Connect("MNU_UpdateZorvelIni", [&c] { Call(c.MNU_UpdateZorvelIniClick); });
    Connect("MNU_Scroll", [&c] { Call(c.MNU_ScrollClick); });
    Connect("MNU_Fade", [&c] { Call(c.MNU_FadeClick); });
    Connect("MNU_Telex", [&c] { Call(c.MNU_TelexClick); });
    Connect("MNU_ActiveWindow", [&c] { Call(c.MNU_ActiveWindowClick); });
    Connect("MNU_SimpleClic", [&c] { Call(c.MNU_SimpleClicClick); });
    Connect("MNU_DoubleClic", [&c] { Call(c.MNU_DoubleClicClick); });
    Connect("MNU_Title", [this] { Call(commands_.MNU_TitleClick, Ticked("MNU_Title")); });
    Connect("MNU_Visible", [this] { Call(commands_.MNU_VisibleClick, Ticked("MNU_Visible")); });
    for (const auto& level : kTransparencyLevels)
        Connect(level.item,
                [this, level] { Call(commands_.SetTransparency, level.alphaBlend, level.alphaValue); });
}

void SettingsMenu::ConnectSettings() {
    for (const char* item : {"MNU_SleepTrans", "MNU_SleepInvisible", "MNU_NoSleep"})
        Connect(item, [this] { MNU_AutoSleepClick(); });
    // MNU_SaveNothingDiskClick, MNU_SaveOnDiskClick, MNU_SaveAllOnDiskClick: each ticks its own item.
    for (auto id : model_.Children(Find("MNU_SaveOnDiskMain")))
        handlers_[static_cast<std::size_t>(id)] = [this, id] { model_.SetChecked(id, true); };
    ConnectTagItems("MNU_RefreshInterval", &SettingsMenu::jours1Click);
    ConnectTagItems("MNU_MaxDisplay", &SettingsMenu::enboucle1Click);
    ConnectTagItems("MNU_ZorvelFontSize", &SettingsMenu::N111Click);
    ConnectTagItems("MNU_ArchiveFontSize", &SettingsMenu::N112Click);
    ConnectTagItems("MNU_NewsLength", &SettingsMenu::Nepastronquer1Click);
}

void SettingsMenu::Click(MenuItemId id) {
    const auto kind = model_.Item(id).Kind;
    // A submenu item's handler runs as the submenu opens; a separator has none.
    if (kind == MenuItemKind::Submenu || kind == MenuItemKind::Separator) return;
    model_.ApplyAutoCheck(id);
    Call(handlers_[static_cast<std::size_t>(id)]);
}

void SettingsMenu::RunHandler(std::string_view name) {
    Call(handlers_[static_cast<std::size_t>(Find(name))]);
}

void SettingsMenu::SubmenuOpening(MenuItemId id) {
    if (id == Find("MNU_AutoSleep")) MNU_AutoSleepClick();
}

void SettingsMenu::MNUPopup() {
    Call(commands_.MNUPopup);
}

void SettingsMenu::AdjustToTransparency() {
    const bool available = state_.TransparencyAvailable;
    model_.SetVisible(Find("MNU_Trans"), available);
    model_.SetVisible(Find("MNU_SleepTrans"), available);
    if (!available) Call(commands_.SetTransparency, false, 255);
    // One radio group: exactly one of the two ends up ticked, "Désactivé" unticked.
    SetTicked(available ? "MNU_SleepTrans" : "MNU_SleepInvisible", true);
    MNU_AutoSleepClick();
}

void SettingsMenu::ShowTitle() {
    SetTicked("MNU_Title", true);
    RunHandler("MNU_Title");
}

void SettingsMenu::TickTagItems(int zorvelFontSize, int archiveFontSize) {
    const std::pair<const char*, int> inForce[] = {
        {"MNU_RefreshInterval", state_.Refresh}, {"MNU_MaxDisplay", state_.MaxDisplay},
        {"MNU_ZorvelFontSize", zorvelFontSize},  {"MNU_ArchiveFontSize", archiveFontSize},
        {"MNU_NewsLength", state_.NewsLength},
    };
    for (const auto& [submenu, value] : inForce)
        for (auto id : model_.Children(Find(submenu)))
            if (model_.Item(id).Tag == value) model_.SetChecked(id, true);
}

void SettingsMenu::ApplyRefresh(int minutes) {
    state_.Refresh = minutes;
    // Setting an interval restarts the countdown, so only a new interval is set: choosing the
    // interval in force leaves the next cycle where it was.
    const int interval = RefreshIntervalMs(minutes);
    if (refresher_.Interval() != interval) refresher_.SetInterval(interval);
}

void SettingsMenu::MNU_AutoSleepClick() {
    state_.AutoSleepOn = !Ticked("MNU_NoSleep");
    if (!state_.AutoSleepOn) Call(commands_.WakeUp);
}

void SettingsMenu::jours1Click(MenuItemId sender) {
    model_.SetChecked(sender, true);
    ApplyRefresh(model_.Item(sender).Tag);
}

void SettingsMenu::enboucle1Click(MenuItemId sender) {
    model_.SetChecked(sender, true);
    state_.MaxDisplay = model_.Item(sender).Tag;
}

void SettingsMenu::N111Click(MenuItemId sender) {
    model_.SetChecked(sender, true);
    Call(commands_.SetBandFontSize, model_.Item(sender).Tag);
}

void SettingsMenu::N112Click(MenuItemId sender) {
    model_.SetChecked(sender, true);
    Call(commands_.SetHistoryFontSize, model_.Item(sender).Tag);
}

void SettingsMenu::Nepastronquer1Click(MenuItemId sender) {
    model_.SetChecked(sender, true);
    state_.NewsLength = model_.Item(sender).Tag;
}

} // namespace zorvel
