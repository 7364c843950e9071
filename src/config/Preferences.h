#pragma once

#include "app/RunState.h"
#include "config/SettingsMenu.h"
#include "platform/BandState.h"

#include <filesystem>
#include <string>

namespace zorvel {

inline constexpr const char* kPreferencesFileName = "Config.ini";

// Where the band goes once the preferences place it and give no coordinates of their own.
inline constexpr Point kBandDesignPosition{295, 260};

// What the preferences keep of the band and the history window beyond the menu and the run-time
// state. The main window fills it before writing and applies it after reading; the values
// given here are the ones used when the file does not say.
struct WindowSettings {
    // False while the band is centred on the desktop: it is placed at BandPosition only once a
    // preferences line has been read.
    bool StoredPlacement = false;
    Point BandPosition = kBandDesignPosition;
    int NewsWidth = 130;
    int ArchiveFontSize = 8;
    int ZorvelFontSize = 8;
    bool ArchivesVisible = false;
    bool ArchivesAlwaysOnTop = false;
};

// Reads Config.ini from the folder and applies it, key by key, to the menu (ticks, and the
// handlers the keys run), the run-time state and the window settings. False, with nothing
// changed, when there is no such file or it cannot be read.
bool ReadPreferences(const std::filesystem::path& folder, SettingsMenu& menu, RunState& state,
                     WindowSettings& window);

// The whole file as it is written: Windows-1252, CR LF line ends.
std::string FormatPreferences(const SettingsMenu& menu, const RunState& state, const WindowSettings& window);

// Replaces Config.ini in the folder. Throws std::system_error when it cannot be written; the
// old file then stays whole.
void WritePreferences(const std::filesystem::path& folder, const SettingsMenu& menu, const RunState& state,
                      const WindowSettings& window);

} // namespace zorvel
