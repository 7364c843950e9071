/*
 * Switches the program's start with the session on and off by writing or removing one desktop
 * entry per folder. AutostartEntryOf works out which file that is, SetAutostart writes or removes
 * it, and AutostartIsOn and RenewAutostart judge the file on disk through StartsFrom. No state is
 * kept in memory, so each question reads the file again. What AutostartEntryText writes must stay
 * readable by StartsFrom: change one with the other.
 */
#include "config/Autostart.h"

#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "config/DesktopEntryValues.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace zorvel {
namespace {

// Written as the entry's first line and compared whole on reading, so both sides share it.
constexpr std::string_view kGroup = "[Desktop Entry]";

// Desktop entries are UTF-8 and hold no control characters in their values.
std::optional<AutostartError> Unwritable(const std::filesystem::path& path) {
    const std::string& bytes = path.native();
    const bool control =
        bytes.find_first_of(std::string_view("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C"
                                             "\x0D\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17"
                                             "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x7F")) != std::string::npos;
    // Both tests are needed: a line feed, for one, is valid UTF-8 and yet a control character.
    if (!control && IsValidUtf8(bytes)) return std::nullopt;
    // The path may be refused for its malformed bytes, so it goes through ValidUtf8 before it is
    // shown.
    return AutostartError{
        ValidUtf8(bytes) +
        FromUtf8(" : ce chemin ne peut pas s'écrire dans une entrée de démarrage (caractère "
                 "de contrôle ou nom qui n'est pas en UTF-8).")};
}

// The folder is on the command line as well as in Path=: some session runners mangle Path=
// (escapes they never read back, "%" taken for their own codes) but pass arguments intact.
std::string ExecOf(const AutostartEntry& entry) {
    return ExecArgument(entry.program.native()) + ' ' + ExecArgument(entry.folder.native());
}

// WithoutFolderArgument counts as on, and is the one answer that makes RenewAutostart rewrite the
// file.
enum class Starts { Not, WithFolderArgument, WithoutFolderArgument };

// Whether the entry's file is there, not hidden, and starts this program in this folder, and how.
Starts StartsFrom(const AutostartEntry& entry) {
    const auto read = ReadFileBytes(entry.file);
    // A missing or unreadable file reads as switched off, not as an error.
    if (!read) return Starts::Not;
    const std::string& bytes = *read;
    bool inGroup = false, hidden = false;
    std::optional<std::vector<std::string>> arguments;
    std::optional<std::string> path;
    for (const auto& line : SplitLines(bytes)) {
        if (line.starts_with('[')) {
            // Only keys of the main group count: an Exec= under another heading must not pass for
            // the program's own. When a key is repeated, the last one wins.
            inGroup = line == kGroup;
            continue;
        }
        const auto equals = line.find('=');
        if (!inGroup || equals == std::string::npos) continue;
        // SplitKeyValue would not do here: it upper-cases the key and trims the end of the value.
        const auto key = TrimSpaces(line.substr(0, equals));
        // The spaces that end a value are its own: a folder may end in one.
        const auto value = TrimLeadingSpaces(line.substr(equals + 1));
        if (key == "Exec")
            arguments = ExecArguments(value);
        else if (key == "Path")
            path = UnescapeDesktopString(value);
        else if (key == "Hidden")
            hidden = TrimSpaces(value) == "true";
    }
    // Without a Path= line, path is empty and differs from any folder, so the entry counts as not
    // starting this program.
    if (hidden || path != entry.folder.native() || !arguments || arguments->empty() ||
        arguments->front() != entry.program.native())
        return Starts::Not;
    // Entries written before the folder was on the command line start the band as well.
    if (arguments->size() == 1) return Starts::WithoutFolderArgument;
    // Exactly two arguments, the program and then the folder; a third one, or another folder,
    // makes it a different command.
    return arguments->size() == 2 && arguments->back() == entry.folder.native() ? Starts::WithFolderArgument
                                                                                : Starts::Not;
}

AutostartError NotUpdated(const AutostartEntry& entry, const std::error_code& code) {
    return {ValidUtf8(entry.file.native()) + FromUtf8(" : mise à jour impossible (") + SystemReason(code) +
            ")."};
}

} // namespace

std::optional<std::filesystem::path> AutostartFolder(const char* configHome, const char* home) {
    // An unset, empty or relative variable is passed over. A configHome of "/x" gives
    // "/x/autostart"; failing that, a home of "/h" gives "/h/.config/autostart".
    if (configHome && std::filesystem::path(configHome).is_absolute())
        return std::filesystem::path(configHome) / "autostart";
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".config" / "autostart";
    return std::nullopt;
}

std::optional<AutostartEntry> AutostartEntryOf(const std::filesystem::path& program,
                                               const std::filesystem::path& folder) {
    const auto autostart = AutostartFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!autostart) return std::nullopt;
    return AutostartEntry{*autostart / AutostartFileName(folder), program, folder};
}

std::filesystem::path RunningProgram() {
    // Linux adds " (deleted)" to this link's target once the running file has been removed or
    // replaced, and an entry naming that path would start nothing. A link that cannot be read
    // throws filesystem_error.
    std::string path = std::filesystem::read_symlink("/proc/self/exe").native();
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
    return path;
}

std::string AutostartFileName(const std::filesystem::path& folder) {
    // FNV-1a: stable from one build and one run to the next, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ull;
    // The bytes are hashed as spelled, so "/a" and "/a/" give two file names: callers must spell a
    // folder the same way each time. The unsigned char keeps bytes above 127 from being
    // sign-extended, which would change the hash.
    for (unsigned char byte : folder.native()) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    // Sixteen hexadecimal digits, padded with zeros, and the closing null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("zorvel-") + hex + ".desktop";
}

Result<std::string, AutostartError> AutostartEntryText(const AutostartEntry& entry) {
    for (const auto* path : {&entry.program, &entry.folder})
        if (auto refused = Unwritable(*path)) return *refused;
    std::string text;
    for (const std::string& line :
         {std::string(kGroup), std::string("Type=Application"), std::string("Name=Zorvel"),
          std::string("Comment=Bandeau de dépêches, démarré avec la session"),
          std::string("Comment[en]=Headline band, started with the session"), "Exec=" + ExecOf(entry),
          "Path=" + EscapeDesktopString(entry.folder.native()), std::string("Icon=zorvel"),
          std::string("Terminal=false"), std::string("StartupNotify=false")})
        text += line + '\n';
    return text;
}

bool AutostartIsOn(const AutostartEntry& entry) {
    return StartsFrom(entry) != Starts::Not;
}

Result<Done, AutostartError> RenewAutostart(const AutostartEntry& entry) {
    // An entry that is absent, hidden or made for something else is left alone, so renewing never
    // switches the start on.
    if (StartsFrom(entry) != Starts::WithoutFolderArgument) return Done{};
    return SetAutostart(entry, true);
}

Result<Done, AutostartError> SetAutostart(const AutostartEntry& entry, bool on) {
    std::error_code error;
    if (on) {
        const auto text = AutostartEntryText(entry);
        // The text is made before the disk is touched, so a refused path leaves no new folder
        // behind.
        if (!text) return text.error();
        std::filesystem::create_directories(entry.file.parent_path(), error);
        if (error) return NotUpdated(entry, error);
        if (auto written = ReplaceFileAtomically(entry.file, *text); !written)
            return NotUpdated(entry, written.error().code);
    } else if (AutostartIsOn(entry)) {
        // Reached only when the file does start this program in this folder. A file of that name
        // with other contents stays, and the answer is still Done.
        std::filesystem::remove(entry.file, error);
        if (error) return NotUpdated(entry, error);
    }
    return Done{};
}

} // namespace zorvel
