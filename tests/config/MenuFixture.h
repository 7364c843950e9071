#pragma once

#include "config/BandMenu.h"
#include "config/Preferences.h"
#include "platform/fake/FakePlatform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zorvel::test {

// The band's menu as start-up leaves it before the preferences are read, with every command
// and follower it runs recorded as a line ("TransitionChosen fade", "SetTransparency 1 64",
// "WakeUp"). A follower records the value it reads from the settings.
class MenuFixture : public BandMenuCommands, public PreferenceFollowers {
public:
    explicit MenuFixture(bool canBlend = true) {
        platform.canBlend = canBlend;
        menu.AdjustToTransparency(platform.CanBlendWindows());
        settings.TitleShown = true;
        TitleShownChanged();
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

    void ShowHistory() override { calls.emplace_back("ShowHistory"); }
    void RefreshNow() override { calls.emplace_back("RefreshNow"); }
    void About() override { calls.emplace_back("About"); }
    void Help() override { calls.emplace_back("Help"); }
    void Quit() override { calls.emplace_back("Quit"); }
    void Minimise() override { calls.emplace_back("Minimise"); }
    void UpdateScript() override { calls.emplace_back("UpdateScript"); }
    void AddPage() override { calls.emplace_back("AddPage"); }
    void MenuOpening() override { calls.emplace_back("MenuOpening"); }

    void RefreshChanged() override { FollowRefresh(*refresher, settings); }
    void TransitionChosen() override {
        calls.push_back(std::string("TransitionChosen ") + TransitionName(settings.Effect));
    }
    void ActiveWindowChanged() override { calls.emplace_back("ActiveWindowChanged"); }
    void TitleShownChanged() override { RecordFlag("TitleShownChanged", settings.TitleShown); }
    void AlwaysOnTopChanged() override { RecordFlag("AlwaysOnTopChanged", settings.AlwaysOnTop); }
    void BandFontSizeChanged() override { RecordNumber("BandFontSizeChanged", settings.BandFontSize); }
    void HistoryFontSizeChanged() override {
        RecordNumber("HistoryFontSizeChanged", settings.HistoryFontSize);
    }
    void SetTransparency(bool alphaBlend, int alphaValue) override {
        calls.push_back("SetTransparency " + std::string(alphaBlend ? "1 " : "0 ") +
                        std::to_string(alphaValue));
    }
    void WakeUp() override { calls.emplace_back("WakeUp"); }
    void StartsWithSessionChanged() override {
        RecordFlag("StartsWithSessionChanged", settings.StartsWithSession);
    }

    FakePlatform platform;
    int cycles = 0;
    std::unique_ptr<Timer> refresher = platform.CreateTimer("Refresher", 100, true, [this] { ++cycles; });
    Settings settings;
    WindowSettings window;
    ServiceRecord service;
    std::vector<std::string> calls;
    BandMenu menu{settings, *this, *this};

private:
    void RecordFlag(const char* name, bool flag) {
        calls.push_back(std::string(name) + (flag ? " 1" : " 0"));
    }
    void RecordNumber(const char* name, int number) {
        calls.push_back(std::string(name) + " " + std::to_string(number));
    }
    // The menu item of the transition, as the table of transitions names it.
    static const char* TransitionName(Transition effect) {
        for (const auto& row : kTransitions)
            if (row.value == effect) return row.name;
        return "?";
    }
};

} // namespace zorvel::test
