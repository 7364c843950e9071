/*
 * Gives tests a real BandMenu over real settings, with the fixture itself standing behind the menu
 * as both its commands and its followers. A click, or a preference read with the fixture as
 * follower, changes the settings and ends in Follow, which appends a line to the shared list of
 * calls. Tests then compare that list, the settings and the ticks of the menu's model. Ticks are
 * brought in line with settings changed elsewhere by ShowSettings.
 */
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
// "WakeUp", "RefreshChanged 120"). A follower records the value it reads from the settings.
class MenuFixture : public BandMenuCommands, public PreferenceFollowers {
public:
    // The platform's answer is set before the menu is adjusted to it. Clearing the calls comes
    // last, so whatever the set-up recorded does not count in a test.
    explicit MenuFixture(bool canBlend = true) {
        platform.canBlend = canBlend;
        menu.AdjustToTransparency(platform.CanBlendWindows());
        settings.titleShown = true;
        calls.clear();
    }

    // The last start-up step: the ticks show the values in force.
    void ShowSettings() { menu.ShowSettings(); }

    // Names come in the submenu's order, and more than one may be ticked, so a test compares the
    // whole list; an empty one means no item matches the setting.
    std::vector<std::string> TickedIn(const char* submenu) const {
        std::vector<std::string> ticked;
        const auto& model = menu.Model();
        for (auto id : model.Children(model.Find(submenu)))
            if (model.Item(id).checked) ticked.push_back(model.Item(id).name);
        return ticked;
    }
    // Compares whole lines, value included: "RefreshChanged 12" does not count "RefreshChanged
    // 120".
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    // The commands only leave their name; none touches the settings.
    void ShowHistory() override { calls.emplace_back("ShowHistory"); }
    void RefreshNow() override { calls.emplace_back("RefreshNow"); }
    void About() override { calls.emplace_back("About"); }
    void Help() override { calls.emplace_back("Help"); }
    void Quit() override { calls.emplace_back("Quit"); }
    void Minimise() override { calls.emplace_back("Minimise"); }
    void UpdateScript() override { calls.emplace_back("UpdateScript"); }
    void AddPage() override { calls.emplace_back("AddPage"); }
    void ImportFeeds() override { calls.emplace_back("ImportFeeds"); }
    void RepairPages() override { calls.emplace_back("RepairPages"); }
    void MenuOpening() override { calls.emplace_back("MenuOpening"); }

    // The row only selects the case. The value comes from the settings, so the new value must be
    // stored before the follower runs, or the old one is recorded.
    void Follow(const Preference& row) override {
        switch (row.follower) {
        case Follower::None:
            break;
        case Follower::Refresh:
            RecordNumber("RefreshChanged", settings.refresh);
            break;
        case Follower::Transition:
            calls.push_back(std::string("TransitionChosen ") + TransitionName(settings.effect));
            break;
        case Follower::ActiveWindow:
            calls.emplace_back("ActiveWindowChanged");
            break;
        case Follower::TitleShown:
            RecordFlag("TitleShownChanged", settings.titleShown);
            break;
        case Follower::AlwaysOnTop:
            RecordFlag("AlwaysOnTopChanged", settings.alwaysOnTop);
            break;
        case Follower::BandFontSize:
            RecordNumber("BandFontSizeChanged", settings.bandFontSize);
            break;
        case Follower::HistoryFontSize:
            RecordNumber("HistoryFontSizeChanged", settings.historyFontSize);
            break;
        // Nothing is recorded when BandBlend gives no blend. Otherwise the line holds the blend
        // flag and the alpha: "SetTransparency 0 255" for an opaque band.
        case Follower::Opacity:
            if (const auto blend = BandBlend(settings, platform.CanBlendWindows()))
                calls.push_back("SetTransparency " + std::string(blend->alphaBlend ? "1 " : "0 ") +
                                std::to_string(blend->alphaValue));
            break;
        // Only switching sleep off has something to do at once, so choosing a sleep mode leaves no
        // line.
        case Follower::Sleep:
            if (!settings.AutoSleepOn()) calls.emplace_back("WakeUp");
            break;
        case Follower::StartsWithSession:
            RecordFlag("StartsWithSessionChanged", settings.startsWithSession);
            break;
        case Follower::ReserveEdge:
            RecordFlag("ReserveEdgeChanged", settings.reserveEdge);
            break;
        }
    }

    FakePlatform platform;
    Settings settings;
    WindowSettings window;
    ServiceRecord service;
    std::vector<std::string> calls;
    // Kept after settings and calls: members are built in the order declared, and the menu takes
    // the settings and this fixture as it is built.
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
        // A transition absent from the table shows up as "TransitionChosen ?" in the failed
        // comparison.
        return "?";
    }
};

} // namespace zorvel::test
