/*
 * Drives the band's sleep through the fixture's fake platform: effect ticks turn the rotation, a
 * pass that shows no headline and in which the band was not woken starts the "goToBed" timer, and
 * that timer's tick puts the band to sleep. Tests allow one showing per headline where they need
 * empty slots, tick until the timer runs, then advance the fake clock past its 6000 ms. Opacity
 * changes are read from the platform's trace, while platform.band tells what is on screen.
 * Blended, opaque and unblendable bands are covered, as are the events that wake the band or hold
 * the timer back.
 */
#include "display/BandFixture.h"
#include "support/RowName.h"

#include <string_view>

namespace zorvel {
namespace {

using namespace test;
using Lines = std::vector<std::string>;

class Sleep : public BandFixture {
protected:
    // The band as start-up leaves it: blended at 210 where it can be, sleep switched on, woken.
    explicit Sleep(bool transparencyAvailable = true) {
        // A band that cannot be blended stands at 255; the other starts at 210, the level the
        // fades below leave and come back to.
        platform.canBlend = transparencyAvailable;
        settings.sleep = SleepMode::Transparent;
        band.visible = true;
        band.alphaBlend = transparencyAvailable;
        band.alphaValue = transparencyAvailable ? 210 : 255;
        platform.UpdateBand(band);
        // One showing per headline: NextHeadline below uses it up, so later passes consist of
        // empty slots and can start the sleep timer.
        settings.maxDisplay = 1;
        // Fetched makes the display anew, so the showing and the wake-up have to come after it.
        Fetched({Title("Seule")});
        display.NextHeadline();
        display.Sleep().WakeUp();
    }

    bool SleepTimerRuns() const { return platform.FindTimer("goToBed")->Enabled(); }

    // Ticks the effects until the sleep timer has started; false if it never does.
    bool UntilTheSleepTimerStarts(int ticks = 400) {
        // A timer that already runs ends the loop before any tick, so a test that wants to see it
        // start again must stop it first.
        for (int i = 0; i < ticks && !SleepTimerRuns(); ++i)
            Tick();
        return SleepTimerRuns();
    }

    // What the band went through since the last call: opacity steps and blending switches.
    Lines AlphaSteps() {
        // Each call returns just the trace lines added since the last one; calling it and dropping
        // the result sets a new starting point. Other trace lines, such as pauses, are passed
        // over.
        Lines steps;
        for (auto i = seen_; i < platform.trace.size(); ++i)
            if (std::string_view(platform.trace[i]).starts_with("band ")) steps.push_back(platform.trace[i]);
        seen_ = platform.trace.size();
        return steps;
    }

    // Both ends are included. The loop ends only on hitting `to` exactly, so the distance must be
    // a multiple of `by`: 208 to 92 by -4 gives 30 lines.
    static Lines Fade(int from, int to, int by) {
        Lines steps;
        for (int alpha = from;; alpha += by) {
            steps.push_back("band alpha " + std::to_string(alpha));
            if (alpha == to) return steps;
        }
    }

    static Lines Join(Lines first, const Lines& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }

private:
    // Index of the first trace line that AlphaSteps has not looked at yet.
    std::size_t seen_ = 0;
};

struct SleepLook {
    const char* name;
    SleepMode look;
};

class SleepToEachLook : public Sleep, public testing::WithParamInterface<SleepLook> {};

TEST_P(SleepToEachLook, FallsAsleepSixSecondsAfterAPassOfEmptySlotsFadingToIt) {
    const auto look = GetParam().look;
    settings.sleep = look;
    // The constructor used up the single showing; a new headline gets its count from zero, so
    // Choose has something to show again.
    NewHeadline(0, "Seule");
    display.Sleep().WakeUp();
    Choose(Transition::Scroll);
    AlphaSteps();
    // The pass that shows the headline ends woken; the next, all empty slots, starts the timer.
    ASSERT_TRUE(UntilTheSleepTimerStarts());
    EXPECT_EQ(ShowCount(0), 1);
    EXPECT_FALSE(display.State().shownThisPass);

    // Empty slots go on passing: the timer keeps its count.
    platform.Advance(5900);
    EXPECT_FALSE(display.Sleep().State().asleep);
    EXPECT_TRUE(AlphaSteps().empty());
    platform.Advance(700);
    EXPECT_TRUE(display.Sleep().State().asleep);
    EXPECT_FALSE(SleepTimerRuns());
    // The first step goes from 210 to 208, a multiple of 4, and the rest follow by 4: 30 steps
    // down to 92 for Transparent, 53 down to 0 for Invisible.
    EXPECT_EQ(AlphaSteps(), Fade(208, look == SleepMode::Transparent ? 92 : 0, -4));

    // While asleep nothing moves; a mouse move brings the band back up to its own opacity.
    const auto asleep = platform.band;
    platform.Advance(3000);
    EXPECT_EQ(platform.band, asleep);
    platform.MouseMove(BandPart::Window, {110, 110});
    EXPECT_FALSE(display.Sleep().State().asleep);
    // The first step sets the level it stands at.
    EXPECT_EQ(AlphaSteps(), Join(Fade(look == SleepMode::Transparent ? 96 : 4, 208, 4), {"band alpha 210"}));
    EXPECT_TRUE(platform.band.alphaBlend);
}

INSTANTIATE_TEST_SUITE_P(Sleep, SleepToEachLook,
                         testing::Values(SleepLook{"Transparent", SleepMode::Transparent},
                                         SleepLook{"Invisible", SleepMode::Invisible}),
                         RowName{});

TEST_F(Sleep, AnOpaqueBandIsBlendedAt255ToFallAsleepAndOpaqueAgainOnWaking) {
    display.Window().SetTransparency(false, 255);
    AlphaSteps();
    ASSERT_TRUE(UntilTheSleepTimerStarts());
    platform.Advance(6600);
    ASSERT_TRUE(display.Sleep().State().asleep);
    // Blending has to be on before the first lower level. The fade then starts at 252, the
    // multiple of 4 below 255; waking runs the same levels upwards and switches blending off
    // before setting 255.
    EXPECT_EQ(AlphaSteps(), Join({"band blend on"}, Fade(252, 92, -4)));
    display.Sleep().WakeUp();
    EXPECT_EQ(AlphaSteps(), Join(Fade(96, 252, 4), {"band blend off", "band alpha 255"}));
}

TEST_F(Sleep, ABandFainterThanTransparentSleepsWithoutAChangeButStops) {
    // 64 lies below the 92 that Transparent fades to, so a fade would make the band more visible;
    // it keeps its level both ways.
    display.Window().SetTransparency(true, 64);
    AlphaSteps();
    ASSERT_TRUE(UntilTheSleepTimerStarts());
    platform.Advance(6600);
    EXPECT_TRUE(display.Sleep().State().asleep);
    EXPECT_TRUE(AlphaSteps().empty());
    const auto asleep = platform.band;
    platform.Advance(7500);
    EXPECT_EQ(platform.band, asleep) << "the animation stands still";
    display.Sleep().WakeUp();
    EXPECT_EQ(AlphaSteps(), Lines{}) << "64 is where it was";
    EXPECT_FALSE(display.Sleep().State().asleep);
}

TEST_F(Sleep, ATransparencyChosenWhileAsleepIsTheOneToComeBackTo) {
    ASSERT_TRUE(UntilTheSleepTimerStarts());
    platform.Advance(6600);
    ASSERT_TRUE(display.Sleep().State().asleep);
    // The band is at 92 here. The choice must replace the level kept for waking too, or WakeUp
    // would climb back to 210.
    display.Window().SetTransparency(true, 128);
    EXPECT_EQ(platform.band.alphaValue, 128) << "at once";
    display.Sleep().WakeUp();
    EXPECT_EQ(platform.band.alphaValue, 128);
    EXPECT_TRUE(platform.band.alphaBlend);
}

enum class Disturbance { Nothing, MouseMove, NewHeadline, MenuOpen };

struct AwakeCase {
    const char* name;
    Disturbance during;
    bool timerStarts;
};

class WhatKeepsTheBandAwake : public Sleep, public testing::WithParamInterface<AwakeCase> {
protected:
    // The mouse move goes through the platform's event, the new headline calls WakeUp directly,
    // and the menu only sets a shell flag, which acts when the pass ends.
    void Disturb(Disturbance during) {
        switch (during) {
        case Disturbance::Nothing:
            break;
        case Disturbance::MouseMove:
            platform.MouseMove(BandPart::Logo, {120, 105});
            break;
        case Disturbance::NewHeadline: // handed on by the fetch cycle
            display.Sleep().WakeUp();
            break;
        case Disturbance::MenuOpen:
            shell.menuOpen = true;
            break;
        }
    }
};

TEST_P(WhatKeepsTheBandAwake, APassOfEmptySlotsStartsTheSleepTimerUnlessTheBandWasWoken) {
    const auto& c = GetParam();
    // Drops what the Sleep constructor set in the settings and the display; the timers and the
    // band outlive it, hence the explicit values below.
    ResetState();
    platform.canBlend = true;
    settings.sleep = SleepMode::Transparent;
    settings.maxDisplay = 1;
    Fetched({Title("Seule")});
    // A display made anew scrolls on from where the label stands. From the layout's start the run
    // takes 74 ticks, the number ticked below.
    band.headline.position.y = display.State().positions.scrollStartTop;
    display.NextHeadline();
    display.Sleep().WakeUp();
    goToBedTimer->SetEnabled(false);
    // The pass that shows the headline ends: the band counts as woken in it.
    Ticks(74);
    ASSERT_FALSE(display.Sleep().State().wokenThisPass);
    Disturb(c.during);
    // The next tick shows an empty slot and ends the next pass.
    EXPECT_EQ(UntilTheSleepTimerStarts(1), c.timerStarts);
}

INSTANTIATE_TEST_SUITE_P(Sleep, WhatKeepsTheBandAwake,
                         testing::Values(AwakeCase{"Nothing", Disturbance::Nothing, true},
                                         AwakeCase{"AMouseMoveOverTheBand", Disturbance::MouseMove, false},
                                         AwakeCase{"ANewHeadline", Disturbance::NewHeadline, false},
                                         AwakeCase{"AnOpenMenu", Disturbance::MenuOpen, false}),
                         RowName{});

TEST_F(Sleep, APassEndingUnderAnOpenMenuChangesNothing) {
    ASSERT_TRUE(UntilTheSleepTimerStarts());
    // Every slot is empty by now and the script has one entry, so each tick ends a pass; with the
    // timer stopped by hand, a new start can be seen.
    goToBedTimer->SetEnabled(false);
    shell.menuOpen = true;
    display.Sleep().WakeUp();
    Ticks(5);
    // Five passes have ended under the menu, yet the woken mark is still there: it is used up by
    // the first pass that ends with the menu closed.
    EXPECT_TRUE(display.Sleep().State().wokenThisPass);
    EXPECT_FALSE(SleepTimerRuns());
    shell.menuOpen = false;
    Tick();
    EXPECT_FALSE(display.Sleep().State().wokenThisPass);
    EXPECT_FALSE(SleepTimerRuns()) << "the first pass after the menu closed was a woken one";
    EXPECT_TRUE(UntilTheSleepTimerStarts(3));
}

TEST_F(Sleep, TheTimerFindsAHeadlineShownOrTheSleepOffAndOnlyStops) {
    ASSERT_TRUE(UntilTheSleepTimerStarts());
    NewHeadline(0, "Seule");
    display.NextHeadline();
    ASSERT_TRUE(display.State().shownThisPass);
    // Called directly while the timer still runs from the earlier empty pass: the tick itself must
    // look again at whether a headline has been shown since.
    display.Sleep().GoToBedTimerTick();
    EXPECT_FALSE(display.Sleep().State().asleep);
    EXPECT_FALSE(SleepTimerRuns());

    display.NextHeadline();
    ASSERT_FALSE(display.State().shownThisPass);
    settings.sleep = SleepMode::Off;
    // The timer starts even with sleep off; the setting is what keeps its tick from putting the
    // band to sleep.
    ASSERT_TRUE(UntilTheSleepTimerStarts());
    platform.Advance(6600);
    EXPECT_FALSE(display.Sleep().State().asleep);
}

TEST_F(Sleep, EndlessShowingNeverSleeps) {
    settings.maxDisplay = 0;
    // A scroll takes 74 ticks of 75 ms, 5550 ms, so two minutes hold about 21 showings and no pass
    // goes by without a headline.
    platform.Advance(120000);
    EXPECT_FALSE(display.Sleep().State().asleep);
    EXPECT_GT(ShowCount(0), 10);
}

class SleepWithoutBlending : public Sleep {
protected:
    SleepWithoutBlending() : Sleep(false) {}
};

TEST_F(SleepWithoutBlending, InvisibleHidesTheBandAndItsShowingMovesTheRotationOn) {
    Fetched({Title("Seule"), Title("Autre")});
    display.NextHeadline();
    display.NextHeadline();
    settings.sleep = SleepMode::Invisible;
    ASSERT_TRUE(UntilTheSleepTimerStarts());
    platform.Advance(6600);
    EXPECT_TRUE(display.Sleep().State().asleep);
    EXPECT_FALSE(platform.band.visible);
    EXPECT_FALSE(platform.band.alphaBlend);

    NewHeadline(0, "Seule");
    const int before = display.State().displayIndex;
    display.Sleep().WakeUp();
    EXPECT_FALSE(display.Sleep().State().asleep);
    EXPECT_TRUE(platform.band.visible);
    // Showing the band runs the fixture's ShowBand, which calls NextHeadline. With two entries, a
    // second step would bring the index back to `before` and fail here.
    EXPECT_EQ(display.State().displayIndex, (before + 1) % 2) << "one step of the rotation";
}

// A hidden window holds no strip of the screen: maximised windows would grow over the band's
// place while it sleeps.
TEST_F(SleepWithoutBlending, InvisibleLeavesABandHoldingAnEdgeShownAndStillAndTheCursorWakesIt) {
    settings.reserveEdge = true;
    // The fixture's usual place, 100 down, touches no edge; at 0 the band lies along the top of
    // the screen.
    band.position = {100, 0};
    platform.UpdateBand(band);
    settings.sleep = SleepMode::Invisible;
    ASSERT_TRUE(UntilTheSleepTimerStarts());
    platform.Advance(6600);
    EXPECT_TRUE(display.Sleep().State().asleep);
    EXPECT_TRUE(platform.band.visible);
    EXPECT_FALSE(platform.FindTimer("effect")->Enabled()) << "asleep, the headline stands still";

    platform.EnterBand();
    EXPECT_FALSE(display.Sleep().State().asleep);
    EXPECT_TRUE(platform.FindTimer("effect")->Enabled());
}

TEST_F(SleepWithoutBlending, TransparentDoesNothingThere) {
    settings.sleep = SleepMode::Transparent;
    // The timer starts here as well, but without blending there is no level to fade to, so its
    // tick leaves the band awake.
    ASSERT_TRUE(UntilTheSleepTimerStarts());
    platform.Advance(6600);
    EXPECT_FALSE(display.Sleep().State().asleep);
    EXPECT_TRUE(platform.band.visible);
}

} // namespace
} // namespace zorvel
