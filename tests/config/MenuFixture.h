#pragma once

#include "config/Preferences.h"
#include "config/SettingsMenu.h"
#include "platform/fake/FakePlatform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zorvel::test {

// The band's menu as start-up leaves it before the preferences are read, with every command
// it hands on recorded as a line ("MNU_FadeClick", "SetTransparency 1 64", "WakeUp").
class MenuFixture {
public:
    explicit MenuFixture(bool transparencyAvailable = true) {
        state.TransparencyAvailable = transparencyAvailable;
        menu.AdjustToTransparency();
        menu.ShowTitle();
        calls.clear();
    }

    // The last start-up step: the tag submenus tick the values in force.
    void TickTagItems() { menu.TickTagItems(window.ZorvelFontSize, window.ArchiveFontSize); }

    std::vector<std::string> TickedIn(const char* submenu) const {
        std::vector<std::string> ticked;
        const auto& model = menu.Model();
        for (auto id : model.Children(model.Find(submenu)))
            if (model.Item(id).Checked) ticked.push_back(model.Item(id).Name);
        return ticked;
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    FakePlatform platform;
    int cycles = 0;
    std::unique_ptr<Timer> refresher = platform.CreateTimer("Refresher", 100, true, [this] { ++cycles; });
    RunState state;
    WindowSettings window;
    std::vector<std::string> calls;
    SettingsMenu menu{state, *refresher, Commands()};

private:
    std::function<void()> Record(const char* name) {
        return [this, name] { calls.emplace_back(name); };
    }
    std::function<void(bool)> RecordFlag(const char* name) {
        return [this, name](bool on) { calls.push_back(std::string(name) + (on ? " 1" : " 0")); };
    }

    MenuCommands Commands() {
        MenuCommands c;
        c.MNU_ArchiveClick = Record("MNU_ArchiveClick");
        c.MNU_RefreshClick = Record("MNU_RefreshClick");
        c.MNU_AboutClick = Record("MNU_AboutClick");
        c.MNU_AideClick = Record("MNU_AideClick");
        c.MNU_QuitterClick = Record("MNU_QuitterClick");
        c.MNU_HideClick = Record("MNU_HideClick");
        c.MNU_UpdateZorvelIniClick = Record("MNU_UpdateZorvelIniClick");
        c.MNUPopup = Record("MNUPopup");
        c.MNU_ScrollClick = Record("MNU_ScrollClick");
        c.MNU_FadeClick = Record("MNU_FadeClick");
        c.MNU_TelexClick = Record("MNU_TelexClick");
        c.MNU_ActiveWindowClick = Record("MNU_ActiveWindowClick");
        c.MNU_SimpleClicClick = Record("MNU_SimpleClicClick");
        c.MNU_DoubleClicClick = Record("MNU_DoubleClicClick");
        c.MNU_TitleClick = RecordFlag("MNU_TitleClick");
        c.MNU_VisibleClick = RecordFlag("MNU_VisibleClick");
        c.SetTransparency = [this](bool alphaBlend, int alphaValue) {
            calls.push_back("SetTransparency " + std::string(alphaBlend ? "1 " : "0 ") +
                            std::to_string(alphaValue));
        };
        // As the main window does: the sizes the preferences write are the ones last chosen.
        c.SetBandFontSize = [this](int points) {
            window.ZorvelFontSize = points;
            calls.push_back("SetBandFontSize " + std::to_string(points));
        };
        c.SetHistoryFontSize = [this](int points) {
            window.ArchiveFontSize = points;
            calls.push_back("SetHistoryFontSize " + std::to_string(points));
        };
        c.WakeUp = Record("WakeUp");
        return c;
    }
};

} // namespace zorvel::test
