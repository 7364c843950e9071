/*
 * Checks how each transition moves, colours and times the headline, by ticking the fake platform's
 * effect timer and comparing the band it is left with. Fetched starts the rotation over, Choose
 * puts a transition in force and shows the next text at once, and each Tick then advances the
 * effect by one step. The tests follow a text from its start to the tick that brings in the next
 * one, including empty slots, highlighting of changed headlines, and what halts the motion: the
 * cursor, sleep or an error. Tests that need an empty slot first use up the showings the settings
 * allow.
 */
#include "display/BandFixture.h"
#include "support/DroppedErrors.h"
#include "support/RowName.h"

#include <stdexcept>

namespace zorvel {
namespace {

using namespace test;

class Effects : public BandFixture {};

struct ScrollLayout {
    const char* name;
    bool titleShown;
    // Top of the headline when a scroll begins; the end lies 74 pixels above it, at -14 for 60 and
    // at -32 for 42.
    int start;
};

class ScrollInEachLayout : public Effects, public testing::WithParamInterface<ScrollLayout> {};

TEST_P(ScrollInEachLayout, RunsFromStartToEndInSeventyFourTicks) {
    const auto& c = GetParam();
    // With 0 a headline can be shown without limit, so no empty slot comes between the two texts.
    settings.maxDisplay = 0;
    Fetched({Title("Premier"), Title("Second")});
    ShowTitle(c.titleShown);
    // Choosing the effect places the text at the start of the layout in force, so the title has to
    // be shown or hidden before this.
    Choose(Transition::Scroll);
    ASSERT_EQ(Top(), c.start);
    ASSERT_EQ(Headline().text, "Premier");
    for (int tick = 1; tick < 74; ++tick) {
        Tick();
        ASSERT_EQ(Top(), c.start - tick) << "tick " << tick;
        ASSERT_EQ(Headline().text, "Premier");
    }
    // The 74th step would reach the end; the same tick puts the next text at the start, so the end
    // position itself is not seen on the band.
    Tick();
    EXPECT_EQ(Top(), c.start) << "at its end the text starts over from below";
    EXPECT_EQ(Headline().text, "Second");
    EXPECT_EQ(Pauses(), 0) << "no pause while a text travels";
    EXPECT_EQ(effectTimer->Interval(), 75);
}

INSTANTIATE_TEST_SUITE_P(Effects, ScrollInEachLayout,
                         testing::Values(ScrollLayout{"TitleShown", true, 60},
                                         ScrollLayout{"TitleHidden", false, 42}),
                         RowName{});

TEST_F(Effects, TitleLayoutsSetTheBandAndMoveTheHeadlineOnlyWhenHidden) {
    ShowTitle(false);
    EXPECT_EQ(platform.band.size, (Size{320, 42}));
    EXPECT_EQ(platform.band.backgroundTop, 0);
    EXPECT_FALSE(platform.band.framePicturesVisible);
    // 40 is where the label stands before any effect places it. Hiding the title lifts it by 18,
    // the same distance as between the scroll starts 60 and 42.
    EXPECT_EQ(Top(), 40 - 18);
    Choose(Transition::Fade);
    EXPECT_EQ(Top(), 0) << "the fixed position of the layout without title";

    ShowTitle(true);
    EXPECT_EQ(platform.band.size, (Size{320, 69}));
    EXPECT_EQ(platform.band.backgroundTop, 19);
    EXPECT_TRUE(platform.band.framePicturesVisible);
    EXPECT_EQ(Top(), 0) << "showing the title does not move the headline";
    Choose(Transition::Telex);
    EXPECT_EQ(Top(), 19);
}

TEST_F(Effects, ScrollOfAnEmptySlotJumpsToTheEndPausesAndStartsTheNextTextInTheSameTick) {
    settings.maxDisplay = 1;
    Fetched({Title("Vu")});
    // Uses up the one showing, so that Choose comes to an empty slot.
    display.NextHeadline();
    Choose(Transition::Scroll);
    ASSERT_EQ(Headline().text, "") << "shown its once";
    // The text arrives while the empty slot is up and must wait for the slot to end before it
    // shows.
    NewHeadline(0, "Nouveau");
    const auto before = platform.NowMs();
    Tick();
    EXPECT_EQ(Pauses(), 1);
    // 75 ms until the timer ticks, then 500 ms of pause inside that tick: an empty slot costs 575
    // ms instead of a 74-tick run.
    EXPECT_EQ(platform.NowMs(), before + 75 + 500);
    EXPECT_EQ(Headline().text, "Nouveau");
    EXPECT_EQ(Top(), 60);
}

TEST_F(Effects, ANewHeadlineIsHighlightedUntilTheEffectHasFinishedIt) {
    struct Case {
        const char* effect;
        Transition choose;
        int ticksToFinish; // of the six-letter text below
        Rgb plain;
    };
    const Case cases[] = {
        {"scroll", Transition::Scroll, 74, colours::White},
        {"telex", Transition::Telex, 6 + 58, colours::Lime},
        {"still", Transition::Still, 74, colours::White},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        Fetched({Title("Alerte")});
        // Changed but not new, so the count of showings is not reset and can reach 2 below.
        Changed(0);
        Choose(c.choose);
        EXPECT_EQ(Headline().color, colours::Yellow);
        Ticks(c.ticksToFinish - 1);
        EXPECT_EQ(Headline().color, colours::Yellow);
        EXPECT_TRUE(Highlighted(0));
        // The script has a single entry, so the tick that finishes the text shows the same
        // headline again, now without its highlight and in the effect's plain colour.
        Tick();
        EXPECT_FALSE(Highlighted(0)) << "finishing the text clears the flag";
        EXPECT_EQ(ShowCount(0), 2) << "and the next step shows it again";
        EXPECT_EQ(Headline().color, c.plain);
    }
}

struct EachEffect {
    const char* name;
    Transition choose;
};

class FrozenUnderTheCursor : public Effects, public testing::WithParamInterface<EachEffect> {};

// Runs the effect twice from the same start: once for four ticks straight, once for three ticks, a
// freeze and one more. The bands must be equal, so the freeze may neither lose nor add a step.
TEST_P(FrozenUnderTheCursor, TheCursorOnTheHeadlineFreezesTheEffect) {
    Fetched({Title("Immobile")});
    Choose(GetParam().choose);
    Ticks(4);
    const auto fourthTick = platform.band;

    Fetched({Title("Immobile")});
    Choose(GetParam().choose);
    Ticks(3);
    platform.cursor = {150, 130};
    platform.EnterHeadline();
    const auto frozen = platform.band;
    // 3000 ms is 40 ticks of the scroll's 75 ms, or 75 ticks at the 40 ms of fade and telex.
    platform.Advance(40 * 75);
    EXPECT_EQ(platform.band, frozen);

    // Onto the logo or the clock: the headline reports the cursor gone, the effect goes on
    // from the step it stood at.
    platform.LeaveHeadline();
    Tick();
    EXPECT_EQ(platform.band, fourthTick);
}

INSTANTIATE_TEST_SUITE_P(Effects, FrozenUnderTheCursor,
                         testing::Values(EachEffect{"Scroll", Transition::Scroll},
                                         EachEffect{"Fade", Transition::Fade},
                                         EachEffect{"Telex", Transition::Telex}),
                         RowName{});

// The headline's own leave may never come (the band moved away under a resting cursor, a
// menu took the pointer): leaving the band is enough.
TEST_F(Effects, TheCursorLeavingTheBandLetsTheTickRunAgain) {
    Fetched({Title("Immobile")});
    Choose(Transition::Scroll);
    platform.EnterBand();
    platform.EnterHeadline();
    platform.Advance(750);
    EXPECT_EQ(Top(), 60) << "frozen";
    // No LeaveHeadline comes in this test, so LeaveBand alone has to clear mouseOverHeadline. The
    // ten ticks spent frozen are not made up: the next one moves the text from 60 to 59.
    platform.LeaveBand();
    Tick();
    EXPECT_EQ(Top(), 59);
    EXPECT_FALSE(display.State().mouseOverHeadline);
}

TEST_F(Effects, NothingMovesWhileTheBandIsAsleep) {
    Choose(Transition::Telex);
    // The waiting text shows no headline in the pass: the sleep timer puts the band to sleep.
    display.Sleep().GoToBedTimerTick();
    ASSERT_TRUE(display.Sleep().State().asleep);
    const auto before = platform.band;
    // 15000 ms, or 375 ticks at the telex's 40 ms.
    platform.Advance(200 * 75);
    EXPECT_EQ(platform.band, before) << "the telex would have typed its text and the next by now";

    display.Sleep().WakeUp();
    Tick();
    // The bare cursor is the telex's very first step, so not one step was taken during sleep.
    EXPECT_EQ(Headline().text, "_") << "on waking the effect goes on where it stood";
    Tick();
    EXPECT_EQ(Headline().text, "O_");
}

TEST_F(Effects, ChangingTheEffectDropsTheTextAndShowsTheNextAtOnce) {
    settings.maxDisplay = 0;
    Fetched({Title("Lu en partie"), Title("Suivant")});
    Changed(0);
    Choose(Transition::Scroll);
    Ticks(10);

    Choose(Transition::Telex);
    // The highlight goes only when a text is finished, whereas the showing is counted as soon as
    // the text comes up; a dropped text therefore keeps its highlight and has still used one
    // showing.
    EXPECT_TRUE(Highlighted(0)) << "the dropped text was not finished";
    EXPECT_EQ(ShowCount(0), 1);
    EXPECT_EQ(Headline().text, "");
    Tick();
    EXPECT_EQ(Headline().text, "_");
    Tick();
    // The S is from "Suivant": the rotation has moved on and does not type the dropped "Lu en
    // partie" again.
    EXPECT_EQ(Headline().text, "S_") << "the telex types the next text from its start";
}

TEST_F(Effects, EffectCommandsSetTheLabelAndTheTimer) {
    struct Case {
        const char* effect;
        Transition choose;
        Rgb colour;
        int top;
        HorizontalAlignment alignment;
        VerticalLayout layout;
        int interval;
    };
    const Case cases[] = {
        {"fade", Transition::Fade, colours::Black, 19, HorizontalAlignment::Centre, VerticalLayout::Centre,
         40},
        {"telex", Transition::Telex, colours::Lime, 19, HorizontalAlignment::Left, VerticalLayout::Top, 40},
        {"scroll", Transition::Scroll, colours::White, 60, HorizontalAlignment::Centre,
         VerticalLayout::Centre, 75},
        {"still", Transition::Still, colours::White, 19, HorizontalAlignment::Centre, VerticalLayout::Centre,
         75},
    };
    // The effects follow one another on the same label, so each must set every property itself:
    // scroll has to undo the telex's left alignment, top layout and 40 ms, and still has to bring
    // the top back from 60 to 19.
    for (const auto& c : cases) {
        Choose(c.choose);
        EXPECT_EQ(Headline().color, c.colour) << c.effect;
        EXPECT_EQ(Top(), c.top) << c.effect;
        EXPECT_EQ(Headline().alignment, c.alignment) << c.effect;
        EXPECT_EQ(Headline().layout, c.layout) << c.effect;
        EXPECT_EQ(effectTimer->Interval(), c.interval) << c.effect;
    }
}

// For users who want no motion: each text stands where the fade's and the telex's stand, as
// long as a scroll would take, and the next takes its place at once.
TEST_F(Effects, WithoutTransitionTheNextTextReplacesTheLastInPlace) {
    settings.maxDisplay = 0;
    Fetched({Title("Premier"), Title("Second")});
    Choose(Transition::Still);
    ASSERT_EQ(Top(), 19);
    // A copy of the whole band: comparing against it catches a change of colour, place or size as
    // well as of text. The second round brings back the first headline.
    auto shown = platform.band;
    for (const char* next : {"Second", "Premier"}) {
        SCOPED_TRACE(shown.headline.text);
        for (int tick = 1; tick < 74; ++tick) {
            Tick();
            ASSERT_EQ(platform.band, shown) << "tick " << tick;
        }
        Tick();
        shown.headline.text = next;
        shown.shownHeadline = next;
        EXPECT_EQ(platform.band, shown) << "only the text changed";
    }
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(Effects, WithoutTransitionAnEmptySlotStandsHalfASecondWithoutBlocking) {
    settings.maxDisplay = 1;
    Fetched({Title("Vu")});
    display.NextHeadline();
    Choose(Transition::Still);
    ASSERT_EQ(Headline().text, "") << "shown its once";
    NewHeadline(0, "Nouveau");
    // Six ticks make 450 ms; the seventh, at 525 ms, is the first past half a second and brings
    // the next text. The wait is counted in ticks, so no pause shows in the trace.
    Ticks(6);
    EXPECT_EQ(Headline().text, "");
    Tick();
    EXPECT_EQ(Headline().text, "Nouveau");
    EXPECT_EQ(ShowCount(0), 1) << "a new headline counts its shows from the start";
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(Effects, AnErrorInAStepEndsTheTickAndTheNextTickRuns) {
    Fetched({Title("Vu")});
    // With the settings as they start, a headline is shown twice, so two calls are needed before
    // Choose meets an empty slot.
    display.NextHeadline();
    display.NextHeadline();
    Choose(Transition::Scroll);
    ASSERT_EQ(Headline().text, "") << "shown its twice";
    int failures = 1;
    test::ExpectDroppedErrors dropped;
    // The scroll's pause at an empty slot is where the error is raised. The counter lets only the
    // first pause throw; later ones pass.
    platform.onPause = [&](int) {
        if (failures-- > 0) throw std::runtime_error("in the middle of a pause");
    };
    Tick();
    // The mark of a running tick has to be taken back even when the step throws, and the error
    // must not leave the timer's handler.
    EXPECT_FALSE(display.State().tickBusy);
    Tick();
    // The pause that threw is in the trace too, so the failed tick and the good one make two.
    EXPECT_EQ(Pauses(), 2) << "the next tick ran its step";
    EXPECT_EQ(Top(), 60);
    EXPECT_EQ(dropped.Count(), 1);
}

} // namespace
} // namespace zorvel
