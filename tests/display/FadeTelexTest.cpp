#include "base/Cp1252.h"
#include "display/BandFixture.h"
#include "support/RowName.h"

#include <vector>

namespace zorvel {
namespace {

using namespace test;

class FadeTelex : public BandFixture {
protected:
    // Ticks until the text on the band is no longer `text`; gives the colours seen meanwhile.
    std::vector<Rgb> ColoursUntilReplaced(const std::string& text) {
        // The last colour belongs to the text that came after, so the size is the number of ticks
        // up to and including the replacement. The cap of 1000 turns an effect that does not end
        // into a failed check instead of a hang.
        std::vector<Rgb> colours;
        while (Headline().text == text && colours.size() < 1000) {
            Tick();
            colours.push_back(Headline().color);
        }
        return colours;
    }
};

// Level 15 gives 17 * 15 = 255, full white. Level 16 would give 272 and wrap round in a byte, so
// callers must stay at 15 or below.
Rgb Grey(int level) {
    auto value = static_cast<std::uint8_t>(17 * level);
    return {value, value, value};
}

struct FadeLength {
    const char* name;
    std::size_t length;
    int ticks;
};

class FadeOfEachLength : public FadeTelex, public testing::WithParamInterface<FadeLength> {};

TEST_P(FadeOfEachLength, StaysTwicePeakTicksWithItsColourRamp) {
    const auto& c = GetParam();
    const std::string text(c.length, 'x');
    settings.maxDisplay = 0;
    Fetched({Title(text), Title("Suivant")});
    Choose(Transition::Fade);
    ASSERT_EQ(Headline().color, colours::Black);
    ASSERT_EQ(effectTimer->Interval(), 40);

    const auto seen = ColoursUntilReplaced(text);
    ASSERT_EQ(static_cast<int>(seen.size()), c.ticks);
    const int peak = c.ticks / 2;
    for (int tick = 1; tick < c.ticks; ++tick) {
        const int level = tick <= peak ? tick : c.ticks - tick;
        EXPECT_EQ(seen[static_cast<std::size_t>(tick - 1)], Grey(std::min(level, 15))) << "tick " << tick;
    }
    EXPECT_EQ(seen.back(), colours::Black) << "the next text starts black";
    EXPECT_EQ(Headline().text, "Suivant");
    Tick();
    EXPECT_EQ(Headline().color, Grey(1)) << "and rises from there";
}

INSTANTIATE_TEST_SUITE_P(FadeTelex, FadeOfEachLength,
                         testing::Values(FadeLength{"FortyFiveCharacters", 45, 62},
                                         FadeLength{"FortySixCharacters", 46, 64},
                                         FadeLength{"AHundredCharacters", 100, 140},
                                         FadeLength{"TenCharacters", 10, 62}),
                         RowName{});

TEST_F(FadeTelex, FadeOfANewHeadlineRampsToYellowAndItsNextShowingToWhite) {
    Fetched({Title("Nouvelle"), Title("Autre")});
    Changed(0);
    Choose(Transition::Fade);
    const auto seen = ColoursUntilReplaced("Nouvelle");
    ASSERT_EQ(seen.size(), 62u);
    // A changed headline keeps blue at zero, so its ramp ends in yellow. Index 46 is tick 47, the
    // last at full colour; tick 48 has level 14, and 17 * 14 = 238.
    EXPECT_EQ(seen[0], (Rgb{17, 17, 0}));
    EXPECT_EQ(seen[14], colours::Yellow);
    EXPECT_EQ(seen[46], colours::Yellow);
    EXPECT_EQ(seen[47], (Rgb{238, 238, 0}));
    EXPECT_FALSE(Highlighted(0));

    // Finishing "Autre" wraps the rotation to entry 0 for its second showing, which the default
    // limit of two still allows. Its change flag is gone by then, so the ramp is grey.
    ColoursUntilReplaced("Autre");
    ASSERT_EQ(Headline().text, "Nouvelle");
    Tick();
    EXPECT_EQ(Headline().color, Grey(1));
}

TEST_F(FadeTelex, FadeOfAnEmptySlotOrAVeryShortTextPausesThenShowsTheNext) {
    const struct {
        const char* name;
        const char* headline;
        bool shownBefore;
    } cases[] = {{"empty slot", "Vu", true}, {"one character", "a", false}, {"two characters", "ab", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.maxDisplay = 1;
        Fetched({Title(c.headline)});
        if (c.shownBefore) display.NextHeadline();
        Choose(Transition::Fade);
        NewHeadline(0, "Suivant");
        const int pauses = Pauses();
        Tick();
        EXPECT_EQ(Pauses(), pauses + 1);
        EXPECT_EQ(Headline().text, "Suivant");
        EXPECT_EQ(Headline().color, colours::Black);
    }
}

TEST_F(FadeTelex, FadeLevelCarriesOverAChangeOfEffect) {
    settings.maxDisplay = 0;
    Fetched({Title("Premier"), Title("Second"), Title("Third")});
    Choose(Transition::Fade);
    Ticks(10);
    ASSERT_EQ(Headline().color, Grey(10));
    Choose(Transition::Telex);
    Ticks(3);
    Choose(Transition::Fade);
    ASSERT_EQ(Headline().text, "Third");
    EXPECT_EQ(Headline().color, colours::Black);
    Tick();
    EXPECT_EQ(Headline().color, Grey(11)) << "the level goes on from where the fade left it";
}

// The level and its direction carry over across a change of effect; a level left past the next
// text's peak, or falling onto a text too short to fade, must still bring the texts to their end.
TEST_F(FadeTelex, FadeLevelCarriedOverByAChangeOfEffectStillEndsTheTexts) {
    const std::string longText(150, 'x'), shortText(40, 'y'), normal(45, 'z');
    settings.maxDisplay = 0;

    Fetched({Title(longText), Title("Autre"), Title(shortText), Title(normal)});
    Choose(Transition::Fade);
    Ticks(80);
    Choose(Transition::Scroll);
    Choose(Transition::Fade);
    ASSERT_EQ(Headline().text, shortText);
    EXPECT_LT(ColoursUntilReplaced(shortText).size(), 1000u) << "a level rising past the peak";
    EXPECT_EQ(Headline().text, normal);

    // Past the peak of 105 at the hundred and fifth tick, the level falls.
    Fetched({Title(longText), Title("Autre"), Title("ab"), Title(normal)});
    Choose(Transition::Fade);
    Ticks(120);
    ASSERT_EQ(Headline().text, longText);
    Choose(Transition::Scroll);
    Choose(Transition::Fade);
    ASSERT_EQ(Headline().text, "ab");
    Tick();
    ASSERT_EQ(Headline().text, normal);
    EXPECT_EQ(ColoursUntilReplaced(normal).size(), 62u) << "the next text fades in from black";
}

TEST_F(FadeTelex, TelexTypesAThreeLetterTextTickByTick) {
    Fetched({Title("abc"), Title("Suivant")});
    Choose(Transition::Telex);
    ASSERT_EQ(Headline().text, "");
    std::vector<std::string> expected = {"_", "a_", "ab_"};
    for (int tick = 4; tick <= 10; ++tick)
        expected.push_back("abc_");
    for (int tick = 11; tick <= 18; ++tick)
        expected.push_back("abc ");
    for (int tick = 19; tick <= 28; ++tick)
        expected.push_back("abc_");
    for (int tick = 29; tick <= 36; ++tick)
        expected.push_back("abc ");
    for (int tick = 37; tick <= 46; ++tick)
        expected.push_back("abc_");
    for (int tick = 47; tick <= 54; ++tick)
        expected.push_back("abc ");
    for (int tick = 55; tick <= 60; ++tick)
        expected.push_back("abc_");
    for (std::size_t tick = 1; tick <= expected.size(); ++tick) {
        Tick();
        ASSERT_EQ(Headline().text, expected[tick - 1]) << "tick " << tick;
        ASSERT_EQ(Headline().color, colours::Lime);
    }
    Tick();
    EXPECT_EQ(Headline().text, "") << "after 61 ticks the next text comes";
    Tick();
    EXPECT_EQ(Headline().text, "_");
    Tick();
    EXPECT_EQ(Headline().text, "S_");
}

// The telex types a character a step: a letter with its accent, an emoji with its skin tone.
TEST_F(FadeTelex, TelexTypesACharacterAStep) {
    Fetched({Title(FromUtf8("ğ日e\u0301\U0001F44D\U0001F3FD")), Title("Suivant")});
    Choose(Transition::Telex);
    const std::vector<std::string> expected = {"_", FromUtf8("ğ_"), FromUtf8("ğ日_"), FromUtf8("ğ日e\u0301_"),
                                               FromUtf8("ğ日e\u0301\U0001F44D\U0001F3FD_")};
    for (const std::string& text : expected) {
        Tick();
        ASSERT_EQ(Headline().text, text);
    }
}

// What assistive tools read is the whole headline from its first letter, and it changes only
// when the next one comes.
TEST_F(FadeTelex, TheWholeHeadlineIsKnownWhileTheTelexTypesIt) {
    Fetched({Title("abc"), Title("Suivant")});
    Choose(Transition::Telex);
    Tick();
    EXPECT_EQ(Headline().text, "_");
    EXPECT_EQ(platform.band.shownHeadline, "abc");
    while (Headline().text != "S_")
        Tick();
    EXPECT_EQ(platform.band.shownHeadline, "Suivant");
}

TEST_F(FadeTelex, TelexOfAnEmptySlotShowsTheCursorForTenTicks) {
    settings.maxDisplay = 1;
    Fetched({Title("Vu")});
    display.NextHeadline();
    Choose(Transition::Telex);
    NewHeadline(0, "Suivant");
    for (int tick = 1; tick <= 9; ++tick) {
        Tick();
        ASSERT_EQ(Headline().text, "_") << "tick " << tick;
    }
    Tick();
    EXPECT_EQ(Headline().text, "") << "the next text comes";
    Ticks(2);
    EXPECT_EQ(Headline().text, "S_");
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(FadeTelex, TelexPastItsEndMovesOnAtOnceWhenTheNextEntryHasNoHeadlineYet) {
    Fetched({Title("abc"), Title("")});
    Choose(Transition::Telex);
    Ticks(61);
    EXPECT_EQ(display.State().displayIndex, 1) << "the entry without headline kept the finished text";
    EXPECT_EQ(Headline().text, "abc_");
    Tick();
    EXPECT_EQ(display.State().displayIndex, 0);
    EXPECT_EQ(Headline().text, "") << "the telex starts the text over";
    Tick();
    EXPECT_EQ(Headline().text, "_");
}

} // namespace
} // namespace zorvel
