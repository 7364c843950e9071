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
    // Indexing creates an entry for a window that is not there, so a closed window has to be
    // checked with count instead.
    const std::string& TitleOf(WindowId window) { return platform.windows[window]; }
};

TEST_F(Mirror, FollowsTheActiveWindowThroughAnEmptySlotUntilTheOptionIsOff) {
    settings.maxDisplay = 1;
    platform.foreground = kEditor;
    ToggleActiveWindow();
    EXPECT_TRUE(settings.activeWindow);
    EXPECT_EQ(display.Mirror().Target(), kEditor);
    EXPECT_EQ(display.Mirror().TargetTitle(), "Editeur");
    display.NextHeadline();
    EXPECT_EQ(TitleOf(kEditor), "Demo Premier");

    platform.foreground = kBrowser;
    display.NextHeadline();
    EXPECT_EQ(TitleOf(kEditor), "Editeur") << "the window left behind gets its own title back";
    EXPECT_EQ(TitleOf(kBrowser), "Second");
    EXPECT_EQ(display.Mirror().TargetTitle(), "Navigateur");

    display.NextHeadline();
    EXPECT_EQ(TitleOf(kBrowser), "Navigateur") << "an empty slot shows the window's own title";

    ToggleActiveWindow();
    EXPECT_FALSE(settings.activeWindow);
    EXPECT_EQ(TitleOf(kBrowser), "Navigateur");
    EXPECT_EQ(display.Mirror().Target(), NoWindow);
    EXPECT_EQ(display.Mirror().TargetTitle(), "");

    display.NextHeadline();
    EXPECT_EQ(TitleOf(kBrowser), "Navigateur") << "with the option off no title changes";
    EXPECT_EQ(TitleOf(kEditor), "Editeur");
}

TEST_F(Mirror, AWindowThatRetitlesItselfGetsItsNewTitleBack) {
    platform.foreground = kBrowser;
    ToggleActiveWindow();
    settings.maxDisplay = 0;
    display.NextHeadline();
    ASSERT_EQ(TitleOf(kBrowser), "Demo Premier");

    platform.windows[kBrowser] = "Navigateur - page 2";
    display.NextHeadline();
    EXPECT_EQ(display.Mirror().TargetTitle(), "Navigateur - page 2");
    EXPECT_EQ(TitleOf(kBrowser), "Second");

    ToggleActiveWindow();
    EXPECT_EQ(TitleOf(kBrowser), "Navigateur - page 2");
}

TEST_F(Mirror, DoesNothingWithoutAnActiveWindowAndSurvivesAClosedOne) {
    ToggleActiveWindow();
    EXPECT_EQ(display.Mirror().Target(), NoWindow);
    display.NextHeadline();
    EXPECT_EQ(TitleOf(kEditor), "Editeur");
    EXPECT_EQ(TitleOf(kBrowser), "Navigateur");

    platform.foreground = kEditor;
    display.NextHeadline();
    EXPECT_EQ(display.Mirror().Target(), kEditor);
    // The target is gone when the next step would give its title back; that must not keep the
    // mirror from moving to the new window.
    platform.windows.erase(kEditor);
    platform.foreground = kBrowser;
    display.NextHeadline();
    EXPECT_EQ(platform.windows.count(kEditor), 0u) << "a closed window is not brought back";
    EXPECT_EQ(display.Mirror().Target(), kBrowser);
}

} // namespace
} // namespace zorvel
