#include "display/BandFixture.h"

namespace zorvel {
namespace {

using namespace test;

constexpr WindowId kEditor = 11;
constexpr WindowId kBrowser = 22;

class Mirror : public BandFixture {
protected:
    Mirror() {
        platform.windows = {{kEditor, "Editeur"}, {kBrowser, "Navigateur"}};
        Fetched({Title("Premier", "Demo"), Title("Second")});
    }
    const std::string& TitleOf(WindowId window) { return platform.windows[window]; }
};

TEST_F(Mirror, FollowsTheActiveWindowThroughAnEmptySlotUntilTheOptionIsOff) {
    platform.foreground = kEditor;
    display.MNU_ActiveWindowClick();
    EXPECT_TRUE(display.Settings().activeWindowOn);
    EXPECT_EQ(state.TargetWindow, kEditor);
    EXPECT_EQ(state.TargetTitle, "Editeur");
    display.NextHeadline();
    EXPECT_EQ(TitleOf(kEditor), "Demo Premier");

    platform.foreground = kBrowser;
    display.NextHeadline();
    EXPECT_EQ(TitleOf(kEditor), "Editeur") << "the window left behind gets its own title back";
    EXPECT_EQ(TitleOf(kBrowser), "Second");
    EXPECT_EQ(state.TargetTitle, "Navigateur");

    script[0].ShowCount = state.MaxDisplay;
    display.NextHeadline();
    EXPECT_EQ(TitleOf(kBrowser), "Navigateur") << "an empty slot shows the window's own title";

    display.MNU_ActiveWindowClick();
    EXPECT_FALSE(display.Settings().activeWindowOn);
    EXPECT_EQ(TitleOf(kBrowser), "Navigateur");
    EXPECT_EQ(state.TargetWindow, NoWindow);
    EXPECT_EQ(state.TargetTitle, "");

    display.NextHeadline();
    EXPECT_EQ(TitleOf(kBrowser), "Navigateur") << "with the option off no title changes";
    EXPECT_EQ(TitleOf(kEditor), "Editeur");
}

TEST_F(Mirror, AWindowThatRetitlesItselfGetsItsNewTitleBack) {
    platform.foreground = kBrowser;
    display.MNU_ActiveWindowClick();
    state.MaxDisplay = 0;
    display.NextHeadline();
    ASSERT_EQ(TitleOf(kBrowser), "Demo Premier");

    platform.windows[kBrowser] = "Navigateur - page 2";
    display.NextHeadline();
    EXPECT_EQ(state.TargetTitle, "Navigateur - page 2");
    EXPECT_EQ(TitleOf(kBrowser), "Second");

    display.MNU_ActiveWindowClick();
    EXPECT_EQ(TitleOf(kBrowser), "Navigateur - page 2");
}

TEST_F(Mirror, DoesNothingWithoutAnActiveWindowAndSurvivesAClosedOne) {
    display.MNU_ActiveWindowClick();
    EXPECT_EQ(state.TargetWindow, NoWindow);
    display.NextHeadline();
    EXPECT_EQ(TitleOf(kEditor), "Editeur");
    EXPECT_EQ(TitleOf(kBrowser), "Navigateur");

    platform.foreground = kEditor;
    display.NextHeadline();
    EXPECT_EQ(state.TargetWindow, kEditor);
    platform.windows.erase(kEditor);
    platform.foreground = kBrowser;
    display.NextHeadline();
    EXPECT_EQ(platform.windows.count(kEditor), 0u) << "a closed window is not brought back";
    EXPECT_EQ(state.TargetWindow, kBrowser);
}

} // namespace
} // namespace zorvel
