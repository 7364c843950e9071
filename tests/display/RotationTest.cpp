#include "base/Cp1252.h"
#include "display/BandFixture.h"
#include "display/BandLayout.h"
#include "support/RowName.h"

namespace zorvel {
namespace {

using namespace test;

class Rotation : public BandFixture {
protected:
    // Steps the rotation and gives the text it put on the band.
    std::string Step() {
        display.NextHeadline();
        return Headline().text;
    }
};

TEST_F(Rotation, BeforeTheFirstHeadlineShowsTheWaitingTextAndCountsNothing) {
    script = {Page("h/"), Title("Pas encore vue")};
    EXPECT_EQ(Step(), FromUtf8("Obtention des données..."));
    EXPECT_EQ(Step(), FromUtf8("Obtention des données..."));
    EXPECT_EQ(display.State().displayIndex, -1);
    EXPECT_EQ(ShowCount(1), 0);
    EXPECT_FALSE(display.State().shownThisPass);

    settings.newsLength = 10;
    EXPECT_EQ(Step(), "Obtention ...") << "cut like any text";
}

TEST_F(Rotation, WalksTheTitleEntriesInScriptOrderWithTheirCaptions) {
    settings.maxDisplay = 0;
    Fetched({Page("h/"), Title("Premier"), Link("/1"), Page("k/"), Title("Second", "Sport"), Link("/2")});
    EXPECT_EQ(Step(), "Premier");
    EXPECT_EQ(display.State().displayIndex, 1);
    EXPECT_EQ(Step(), "Sport Second");
    EXPECT_EQ(display.State().displayIndex, 4);
    EXPECT_EQ(Step(), "Premier") << "past the last entry the walk starts over";
    EXPECT_EQ(display.State().displayIndex, 1);
    EXPECT_EQ(display.State().lastShownText, "Premier");
}

TEST_F(Rotation, CaptionAndHeadlineAreJoinedAndTrimmedOfSpacesOnly) {
    struct Case {
        const char* caption;
        const char* headline;
        const char* shown;
    };
    const Case cases[] = {
        {"", "Titre seul", "Titre seul"},
        {"Demo", "Titre", "Demo Titre"},
        {"  ", "  Titre  ", "Titre"},
        {"Demo", "\tTitre ", "Demo \tTitre"},
    };
    for (const auto& c : cases) {
        Fetched({Title(c.headline, c.caption)});
        EXPECT_EQ(Step(), c.shown) << "caption '" << c.caption << "', headline '" << c.headline << "'";
    }
}

// A pass ends each time the walk wraps to the first entry; it counts as a pass that showed
// something only when a headline was shown after the wrap.
TEST_F(Rotation, PassesWithSeveralTitleEntries) {
    settings.maxDisplay = 1;
    Fetched({Page("h/"), Title("A"), Title("B")});
    EXPECT_EQ(Step(), "A");
    EXPECT_EQ(Step(), "B");
    EXPECT_TRUE(display.State().shownThisPass);
    EXPECT_EQ(Step(), "") << "A has been shown its once";
    EXPECT_FALSE(display.State().shownThisPass) << "the wrap ended the pass";
    EXPECT_EQ(Step(), "");
    EXPECT_EQ(Step(), "");
    EXPECT_FALSE(display.State().shownThisPass);

    // The fetch cycle takes a new headline for B.
    NewHeadline(2, "B2");
    EXPECT_EQ(Step(), "B2");
    EXPECT_TRUE(display.State().shownThisPass);
    EXPECT_EQ(Step(), "");
    EXPECT_FALSE(display.State().shownThisPass);
}

TEST_F(Rotation, PassesWithOneTitleEntryEndAtEveryStep) {
    Fetched({Page("h/"), Title("Seul")});
    EXPECT_EQ(Step(), "Seul");
    EXPECT_EQ(Step(), "Seul");
    EXPECT_EQ(ShowCount(1), 2);
    EXPECT_TRUE(display.State().shownThisPass);
    EXPECT_EQ(Step(), "");
    EXPECT_FALSE(display.State().shownThisPass);
    EXPECT_EQ(display.State().displayIndex, 1);
    EXPECT_EQ(ShowCount(1), 2);
}

TEST_F(Rotation, MaxDisplayTwoShowsANewHeadlineTwiceThenAnEmptySlotUntilItChanges) {
    Fetched({Title("Ancien")});
    EXPECT_EQ(Step(), "Ancien");
    EXPECT_EQ(Step(), "Ancien");
    for (int visit = 3; visit <= 5; ++visit)
        EXPECT_EQ(Step(), "") << "visit " << visit;
    EXPECT_EQ(display.State().lastShownText, "");

    NewHeadline(0, "Nouveau");
    EXPECT_EQ(Step(), "Nouveau");
    EXPECT_EQ(Step(), "Nouveau");
    EXPECT_EQ(Step(), "");
}

struct Endless {
    const char* name;
    int maxDisplay;
};

class EndlessRotation : public Rotation, public testing::WithParamInterface<Endless> {};

TEST_P(EndlessRotation, ShowsEveryHeadlineAtEveryPass) {
    settings.maxDisplay = GetParam().maxDisplay;
    Fetched({Title("A"), Page("h/"), Title("B")});
    for (int pass = 0; pass < 5; ++pass) {
        EXPECT_EQ(Step(), "A") << "pass " << pass;
        EXPECT_EQ(Step(), "B") << "pass " << pass;
    }
    EXPECT_EQ(ShowCount(0), 5);
    EXPECT_EQ(ShowCount(2), 5);
}

INSTANTIATE_TEST_SUITE_P(Rotation, EndlessRotation,
                         testing::Values(Endless{"MaxDisplayZero", 0}, Endless{"MaxDisplayBelowZero", -1}),
                         RowName{});

TEST_F(Rotation, AnEntryWithoutHeadlineYetLeavesTheBandAsItWas) {
    Fetched({Title("Vue"), Title("")});
    Choose(Transition::Telex);
    Ticks(19);
    ASSERT_EQ(Headline().text, "Vue_");
    const auto before = platform.band;
    display.NextHeadline();
    EXPECT_EQ(display.State().displayIndex, 1);
    EXPECT_EQ(platform.band, before);
    EXPECT_EQ(display.State().lastShownText, "Vue");
    EXPECT_EQ(ShowCount(1), 0);
    Tick();
    EXPECT_EQ(Headline().text, "Vue_") << "the telex goes on where it stood, its cursor shown";
}

TEST_F(Rotation, CutsToTheLengthInForce) {
    struct Case {
        int newsLength;
        int fontPoints;
        std::size_t length;
        std::size_t shownLength;
    };
    const Case cases[] = {
        {80, 8, 80, 80}, {80, 8, 81, 83}, {50, 11, 51, 53}, {-1, 11, 300, 300}, {0, 8, 300, 300},
        {0, 9, 80, 80},  {0, 9, 81, 83},  {0, 10, 81, 83},  {0, 11, 60, 60},    {0, 11, 61, 63},
    };
    for (const auto& c : cases) {
        settings.newsLength = c.newsLength;
        SetFontSize(c.fontPoints);
        std::string text;
        for (std::size_t i = 0; i < c.length; ++i)
            text += static_cast<char>('a' + i % 26);
        Fetched({Title(text)});
        auto shown = Step();
        SCOPED_TRACE(testing::Message() << "length " << c.newsLength << ", " << c.fontPoints << " points, "
                                        << c.length << " characters");
        EXPECT_EQ(shown.size(), c.shownLength);
        if (c.shownLength > c.length) {
            EXPECT_EQ(shown, text.substr(0, c.shownLength - 3) + "...");
        }
        EXPECT_EQ(display.State().lastShownText, shown);
    }
}

// The length counts characters as a reader sees them, and never cuts one.
TEST_F(Rotation, CutsBetweenCharacters) {
    settings.newsLength = 50;
    SetFontSize(11);
    std::string text;
    for (int i = 0; i < 49; ++i)
        text += FromUtf8("日");
    Fetched({Title(text + FromUtf8("e\u0301ğ"))});
    EXPECT_EQ(Step(), text + FromUtf8("e\u0301..."));
    Fetched({Title(text + FromUtf8("e\u0301"))});
    EXPECT_EQ(Step(), text + FromUtf8("e\u0301")) << "fifty characters are not cut";
}

TEST_F(Rotation, FontSizeSetsTheHeadlinePixels) {
    // The pixels agree with points * 96 / 72, rounded: 8 gives 10.67 and so 11, while 11 gives
    // 14.67 and so 15.
    const std::pair<int, int> sizes[] = {{8, 11}, {9, 12}, {10, 13}, {11, 15}};
    for (auto [points, pixels] : sizes) {
        SetFontSize(points);
        EXPECT_EQ(platform.band.headline.fontPixels, pixels) << points << " points";
    }
}

TEST_F(Rotation, AScriptWithoutTitleEntriesShowsNothingAndDoesNotHang) {
    Fetched({Page("h/"), Link("/a")});
    const auto before = band;
    display.NextHeadline();
    EXPECT_EQ(band, before);
    EXPECT_EQ(display.State().displayIndex, -1);
}

} // namespace
} // namespace zorvel
