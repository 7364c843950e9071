#pragma once

#include "base/TextFile.h"
#include "config/PreferenceTable.h"
#include "config/ServiceRecord.h"
#include "config/Settings.h"

#include <filesystem>
#include <string>

namespace zorvel {

inline constexpr const char* kPreferencesFileName = "Config.ini";

enum class PreferencesFile { Absent, Unreadable, Read };

// Reads Config.ini from the folder, key by key, into the values; each preference read runs its
// follower, as a click in the menu does. Where the band cannot be blended the transparency is
// not read. Nothing changes when the file is absent or cannot be read.
PreferencesFile ReadPreferences(const std::filesystem::path& folder, const PreferenceValues& values,
                                bool canBlend, PreferenceFollowers& followers);

// The whole file before it is encoded for the disk: CR LF line ends, the keys in a fixed order.
std::string FormatPreferences(const Settings& settings, const WindowSettings& window,
                              const ServiceRecord& service);

// Replaces Config.ini in the folder; when it cannot be written, the old file stays whole.
Result<Done, FileError> WritePreferences(const std::filesystem::path& folder, const Settings& settings,
                                         const WindowSettings& window, const ServiceRecord& service);

} // namespace zorvel
