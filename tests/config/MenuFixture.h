#pragma once

#include "config/Preferences.h"
#include "config/SettingsMenu.h"
#include "platform/fake/FakePlatform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zorvel::test {

// The band's menu as start-up leaves it before the preferences are read, with every command
// it hands on recorded as a line ("TransitionChosen Fade", "SetTransparency 1 64", "WakeUp").
// A command about a setting records the value it reads from the settings.
class MenuFixture {
public:
    explicit MenuFixture(bool canBlend = true) {
        platform.canBlend = canBlend;
        menu.AdjustToTransparency(platform.CanBlendWindows());
        settings.TitleShown = true;
        menu.SettingChanged(Setting::TitleShown);
        calls.clear();
    }

    // The last start-up step: the ticks show the values in force.
    void ShowSettings() { menu.ShowSettings(); }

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
    Settings settings;
    WindowSettings window;
    ServiceRecord service;
    std::vector<std::string> calls;
    SettingsMenu menu{settings, *refresher, Commands()};

private:
    std::function<void()> Record(const char* name) {
        return [this, name] { calls.emplace_back(name); };
    }
    std::function<void()> RecordFlag(const char* name, bool Settings::*flag) {
        return [this, name, flag] { calls.push_back(std::string(name) + (settings.*flag ? " 1" : " 0")); };
    }
    std::function<void()> RecordNumber(const char* name, int Settings::*number) {
        return [this, name, number] {
            calls.push_back(std::string(name) + " " + std::to_string(settings.*number));
        };
    }
    static const char* TransitionName(Transition effect) {
        switch (effect) {
        case Transition::Scroll:
            return "Scroll";
        case Transition::Fade:
            return "Fade";
        case Transition::Telex:
            return "Telex";
        }
        return "?";
    }

    MenuCommands Commands() {
        MenuCommands c;
        c.ShowHistory = Record("ShowHistory");
        c.Refresh = Record("Refresh");
        c.About = Record("About");
        c.Help = Record("Help");
        c.Quit = Record("Quit");
        c.Minimise = Record("Minimise");
        c.UpdateScript = Record("UpdateScript");
        c.MenuOpening = Record("MenuOpening");
        c.TransitionChosen = [this] {
            calls.push_back(std::string("TransitionChosen ") + TransitionName(settings.Effect));
        };
        c.ActiveWindowChanged = Record("ActiveWindowChanged");
        c.TitleShownChanged = RecordFlag("TitleShownChanged", &Settings::TitleShown);
        c.AlwaysOnTopChanged = RecordFlag("AlwaysOnTopChanged", &Settings::AlwaysOnTop);
        c.SetTransparency = [this](bool alphaBlend, int alphaValue) {
            calls.push_back("SetTransparency " + std::string(alphaBlend ? "1 " : "0 ") +
                            std::to_string(alphaValue));
        };
        c.BandFontSizeChanged = RecordNumber("BandFontSizeChanged", &Settings::BandFontSize);
        c.HistoryFontSizeChanged = RecordNumber("HistoryFontSizeChanged", &Settings::HistoryFontSize);
        c.WakeUp = Record("WakeUp");
        return c;
    }
};

} // namespace zorvel::test
