/*
 * Checks how the Qt platform is chosen from the session's environment and from the command line.
 * In both functions an empty answer means that nothing is imposed.
 */
#include "platform/qt/SessionPlatform.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorvel {
namespace {

TEST(SessionPlatform, AWaylandSessionThatReachesAnXServerRunsTheBandOnX) {
    struct Case {
        const char* name;
        // In order: the session type, the Wayland display, the X display and the platform the user
        // asked for. "xcb" comes out only when Wayland shows in either of the first two, an X
        // display exists and the user asked for nothing.
        SessionEnvironment environment;
        const char* platform;
    };
    const Case cases[] = {
        {"an X11 session: the toolkit's own choice is X", {"x11", "", ":0", ""}, ""},
        {"a Wayland session with XWayland", {"wayland", "wayland-0", ":1", ""}, "xcb"},
        {"a Wayland compositor inside another session", {"tty", "wayland-1", ":0", ""}, "xcb"},
        {"the session type alone says Wayland", {"wayland", "", ":0", ""}, "xcb"},
        {"the user chose Wayland", {"wayland", "wayland-0", ":1", "wayland"}, ""},
        {"the user chose X", {"wayland", "wayland-0", ":1", "xcb"}, ""},
        {"Wayland with no X server", {"wayland", "wayland-0", "", ""}, ""},
        {"no desktop at all", {"tty", "", "", ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseQtPlatform(c.environment), c.platform) << c.name;
}

TEST(SessionPlatform, TheCommandLineNamesAPlatformWithOneDashOrTwo) {
    struct Case {
        std::vector<const char*> argv;
        const char* platform;
    };
    const Case cases[] = {
        {{"zorvel"}, ""},
        {{"zorvel", "-platform", "wayland"}, "wayland"},
        {{"zorvel", "--platform", "xcb"}, "xcb"},
        {{"zorvel", "-platform"}, ""},
        // The program's own name is not an option.
        {{"-platform", "wayland"}, ""},
    };
    // The vector has no null entry at its end, so the count is the only limit: a "-platform" in
    // last place must give an empty answer without a look at the next entry.
    for (const auto& c : cases)
        EXPECT_EQ(PlatformOption(static_cast<int>(c.argv.size()), c.argv.data()), c.platform)
            << c.argv.size();
}

} // namespace
} // namespace zorvel
