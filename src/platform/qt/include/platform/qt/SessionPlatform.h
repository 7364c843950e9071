#pragma once

#include <string>

namespace zorvel {

// What the environment says of the desktop session, read before the toolkit starts.
struct SessionEnvironment {
    std::string sessionType;    // XDG_SESSION_TYPE
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string x11Display;     // DISPLAY
    // The user's own choice of toolkit platform: the command line's -platform, or QT_QPA_PLATFORM.
    std::string chosenPlatform;
};

SessionEnvironment ReadSessionEnvironment(int argc, const char* const* argv);

// The platform named on the command line with -platform or --platform; empty when none is.
std::string PlatformOption(int argc, const char* const* argv);

// The toolkit platform to ask for; empty leaves the toolkit to choose. The band needs a place of
// its own on the desktop, to stay on top, a shape and an opacity, which Wayland's shell does not
// give a client: in a Wayland session that also reaches an X server, the band runs on X.
std::string ChooseQtPlatform(const SessionEnvironment& environment);

// Said once on standard error when the band runs on Wayland itself.
inline constexpr const char* kWaylandLimitsNotice =
    "Zorvel : sous Wayland, le bandeau ne peut ni choisir sa position, ni rester au-dessus des autres "
    "fenêtres, ni prendre sa forme, ni sa transparence.\n";

} // namespace zorvel
