/*
 * Works out from the command line and the environment whether Qt should be told to use X11 instead
 * of choosing by itself.
 */
#include "platform/qt/SessionPlatform.h"

#include <cstdlib>
#include <string_view>

namespace zorvel {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

SessionEnvironment ReadSessionEnvironment(int argc, const char* const* argv) {
    // The command line comes before the variable, as the toolkit takes them.
    auto chosen = PlatformOption(argc, argv);
    if (chosen.empty()) chosen = Variable("QT_QPA_PLATFORM");
    return {Variable("XDG_SESSION_TYPE"), Variable("WAYLAND_DISPLAY"), Variable("DISPLAY"), chosen};
}

std::string PlatformOption(int argc, const char* const* argv) {
    std::string chosen;
    // The last word is not tested, as no value can follow it. When the option is repeated, the
    // later value wins.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "-platform" || word == "--platform") chosen = argv[i + 1];
    }
    return chosen;
}

std::string ChooseQtPlatform(const SessionEnvironment& environment) {
    const bool wayland = environment.sessionType == "wayland" || !environment.waylandDisplay.empty();
    // With WAYLAND_DISPLAY "wayland-0" and DISPLAY ":0" the answer is xcb; with DISPLAY empty
    // nothing is returned, which leaves the choice to Qt.
    if (!environment.chosenPlatform.empty() || !wayland || environment.x11Display.empty()) return {};
    return "xcb";
}

} // namespace zorvel
