#pragma once

#include "base/Cp1252.h"
#include "base/ShellState.h"
#include "config/SearchEntry.h"
#include "config/Settings.h"
#include "display/BandDisplay.h"
#include "http/PageAddresses.h"
#include "platform/fake/FakePlatform.h"
#include "retrieval/CycleState.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvel::test {

inline SearchEntry Page(std::string address) {
    SearchEntry entry;
    entry.searchType = PageEntry;
    entry.value = std::move(address);
    return entry;
}

// A title entry whose Value holds the headline the board starts from (see Fetched).
inline SearchEntry Title(std::string headline, std::string caption = "") {
    SearchEntry entry;
    entry.searchType = TitleEntry;
    entry.value = std::move(headline);
    entry.caption = std::move(caption);
    return entry;
}

// A link entry whose Value holds the link the board starts from.
inline SearchEntry Link(std::string link) {
    SearchEntry entry;
    entry.searchType = LinkEntry;
    entry.value = std::move(link);
    return entry;
}

// The band's display over the fake platform, with its effect timer, a band away from the cursor
// and a script the test fills as the fetch cycle would.
class BandFixture : public testing::Test, public BandShell {
protected:
    BandFixture() {
        band.position = {100, 100};
        band.visible = true;
        // The fake's time stands still: the clock's ticks change nothing on the band.
        band.clock.text = platform.LongTime(platform.localNow);
    }

    // The fetch cycle has extracted headlines: the board holds the Values of the entries and
    // where each link leads from the page above it, and a band started over the script shows
    // them from its first entry on (see StartOver).
    void Fetched(SearchScript entries) {
        script = std::move(entries);
        cycle.board = {};
        cycle.board.Follow(script);
        for (std::size_t i = 0; i < script.size(); ++i)
            if (const auto* page = PageEntryAtOrAbove(script, i); page && script[i].searchType == LinkEntry)
                cycle.board.Line(i).link = ResolveLink(PageUrl(page->value), {}, script[i].value);
        cycle.titlesSeen = true;
        StartOver();
    }
    // The band's display as the program makes it, over the same settings, board and band: the
    // rotation before its first entry, no headline shown yet, each transition at its start.
    void StartOver() {
        shown_.emplace(Ports(), shell, cycle, settings, script, band, *effectTimer, *goToBedTimer,
                       *clockTimer, *this);
    }
    // A cycle found the headline of the entry at `index` changed; `isNew` when it was new to the
    // history too, so that it is shown its number of times again.
    void Changed(std::size_t index, bool isNew = false) {
        auto& line = cycle.board.Line(index);
        line.changed = true;
        ++line.changes;
        if (isNew) ++line.newHeadlines;
    }
    void NewHeadline(std::size_t index, std::string text) {
        cycle.board.Line(index).text = std::move(text);
        Changed(index, true);
    }
    // How often the band showed the entry's headline.
    int ShowCount(int index) const {
        const auto& shows = display.State().shows;
        const auto entry = shows.find(index);
        return entry == shows.end() ? 0 : entry->second.count;
    }
    // The entry's headline is still highlighted as changed when it comes on the band.
    bool Highlighted(int index) {
        DisplayState at = display.State();
        at.displayIndex = index;
        return ShowsNewHeadline(at, cycle.board);
    }

    // As the band's menu does: a setting changes, then the band follows it.
    void Choose(Transition effect) {
        settings.effect = effect;
        display.TransitionChosen();
    }
    void ToggleActiveWindow() {
        settings.activeWindow = !settings.activeWindow;
        display.ActiveWindowChanged();
    }
    void ShowTitle(bool shown) {
        settings.titleShown = shown;
        display.TitleShownChanged();
    }
    void SetFontSize(int points) {
        settings.bandFontSize = points;
        display.BandFontSizeChanged();
    }
    // Every owner's state back to where it starts.
    void ResetState() {
        shell = {};
        cycle = {};
        settings = {};
        StartOver();
    }

    // Moves the clock to the next tick of the effect timer, whatever pauses came before.
    void Tick() {
        const int before = ticks_;
        for (int waited = 0; ticks_ == before; ++waited) {
            ASSERT_LT(waited, 10000) << "the effect timer does not tick";
            platform.Advance(1);
        }
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            Tick();
    }

    const LabelState& Headline() const { return platform.band.headline; }
    int Top() const { return platform.band.headline.position.y; }
    int Pauses() const {
        return static_cast<int>(std::count(platform.trace.begin(), platform.trace.end(), "pause 500"));
    }

    BandDisplay::Ports Ports() { return {platform, platform, platform}; }

    FakePlatform platform;
    ShellState shell;
    CycleState cycle;
    Settings settings;
    SearchScript script;
    BandState band;
    std::unique_ptr<Timer> effectTimer = platform.CreateTimer("effect", 75, TimerStart::Running, [this] {
        ++ticks_;
        display.EffectTimerTick();
    });
    std::unique_ptr<Timer> goToBedTimer = platform.CreateTimer(
        "goToBed", 6000, TimerStart::Stopped, [this] { display.Sleep().GoToBedTimerTick(); });
    std::unique_ptr<Timer> clockTimer =
        platform.CreateTimer("clock", 1000, TimerStart::Running, [this] { display.Timers().ClockTick(); });
    std::vector<Point> menuPopups;
    int homePageOpenings = 0;
    int linksNotOpened = 0;

private:
    std::optional<BandDisplay> shown_{std::in_place, Ports(),     shell, cycle,
                                      settings,      script,      band,  *effectTimer,
                                      *goToBedTimer, *clockTimer, *this};

protected:
    // Made over again by StartOver, in the same place.
    BandDisplay& display = *shown_;

private:
    // As the shell answers the band; its show event moves the rotation on.
    void ShowBand() override {
        band.visible = true;
        display.NextHeadline();
    }
    void PopupBandMenu(Point at) override { menuPopups.push_back(at); }
    void OpenHomePage() override { ++homePageOpenings; }
    void LinkNotOpened() override { ++linksNotOpened; }

    int ticks_ = 0;
};

} // namespace zorvel::test
