#include "platform/qt/SessionPlatform.h"

#include <cstdlib>

namespace zorvel {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

SessionEnvironment ReadSessionEnvironment() {
    return {Variable("XDG_SESSION_TYPE"), Variable("WAYLAND_DISPLAY"), Variable("DISPLAY"),
            Variable("QT_QPA_PLATFORM")};
}

std::string ChooseQtPlatform(const SessionEnvironment& environment) {
    const bool wayland = environment.sessionType == "wayland" || !environment.waylandDisplay.empty();
    if (!environment.chosenPlatform.empty() || !wayland || environment.x11Display.empty()) return {};
    return "xcb";
}

} // namespace zorvel
