#pragma once

#include "base/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zorvel {

// A desktop entry in the user's autostart folder that starts the band with the session, in the
// working folder it runs in now, which it names on the band's command line and in Path=. Each working folder
// has an entry of its own, so that switching one band off leaves the bands of other folders starting.
struct AutostartEntry {
    std::filesystem::path file;    // in the autostart folder, named after the working folder
    std::filesystem::path program; // the band's program, by its full path
    std::filesystem::path folder;  // the working folder it starts in
};

// The user's autostart folder: $XDG_CONFIG_HOME/autostart, or $HOME/.config/autostart when the
// first is unset, empty or relative (a relative one is not valid); none when no absolute path is
// given at all.
std::optional<std::filesystem::path> AutostartFolder(const char* configHome, const char* home);

// The entry of a band in `folder` started by `program`, in the autostart folder of this
// process's environment; none when there is no such folder.
std::optional<AutostartEntry> AutostartEntryOf(const std::filesystem::path& program,
                                               const std::filesystem::path& folder);

// The running program's own file. A program replaced on disk while it runs (a package update)
// is named by the path it was started from, where its successor now lies.
std::filesystem::path RunningProgram();

// The entry's file name for a working folder: "zorvel-" and a hash of the folder's path.
std::string AutostartFileName(const std::filesystem::path& folder);

// A path that no desktop entry can hold (not UTF-8, or a control character in it), or a file
// that cannot be written or removed. The message is the French text for the user.
struct AutostartError {
    std::string message;
};

// The entry's text, UTF-8 as desktop entries are.
Result<std::string, AutostartError> AutostartEntryText(const AutostartEntry& entry);

// Whether the entry's file is there, not hidden, and starts this program in this folder: the
// values read as the entry's text writes them, so that a folder keeps every byte of its name.
bool AutostartIsOn(const AutostartEntry& entry);

// Writes the entry again when it starts this band in this folder but was written before the
// folder was on its command line, so that the runners that garble Path= start it there too. Any
// other entry is left as it is.
Result<Done, AutostartError> RenewAutostart(const AutostartEntry& entry);

// On: writes the entry whole, the autostart folder made first when missing. Off: removes the
// file when it is this entry; one that starts another folder or program is left as it is.
Result<Done, AutostartError> SetAutostart(const AutostartEntry& entry, bool on);

} // namespace zorvel
