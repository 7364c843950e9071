#pragma once

#include "config/ServiceRecord.h"
#include "config/Settings.h"
#include "config/SettingsMenu.h"
#include "platform/BandState.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zorvel {

inline constexpr const char* kPreferencesFileName = "Config.ini";

// Where the band goes once the preferences place it and give no coordinates of their own.
inline constexpr Point kBandDesignPosition{295, 260};

// What the preferences keep of the band's and the history window's windows. The values given
// here are the ones used when the file does not say.
struct WindowSettings {
    // False while the band is centred on the desktop: it is placed at BandPosition only once a
    // preferences line has been read.
    bool StoredPlacement = false;
    Point BandPosition = kBandDesignPosition;
    int NewsWidth = 130;
    bool ArchivesVisible = false;
    bool ArchivesAlwaysOnTop = false;
};

// Everything Config.ini holds, each part kept by its owner.
struct PreferenceValues {
    Settings& settings;
    WindowSettings& window;
    ServiceRecord& service;
};

enum class PreferencesFile { Absent, Unreadable, Read };

// Reads Config.ini from the folder, key by key, into the values; `changed` is told of each
// setting that something else follows, as it is read. Where the band cannot be blended the
// transparency is not read. Nothing changes when the file is absent or cannot be read.
PreferencesFile ReadPreferences(const std::filesystem::path& folder, const PreferenceValues& values,
                                bool canBlend, const std::function<void(Setting)>& changed);

// The whole file as it is written: Windows-1252, CR LF line ends, the keys in a fixed order.
std::string FormatPreferences(const Settings& settings, const WindowSettings& window,
                              const ServiceRecord& service);

// Replaces Config.ini in the folder. Throws std::system_error when it cannot be written; the
// old file then stays whole.
void WritePreferences(const std::filesystem::path& folder, const Settings& settings,
                      const WindowSettings& window, const ServiceRecord& service);

} // namespace zorvel
