#include "config/Preferences.h"

#include "base/FileEncoding.h"
#include "base/FileNames.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"

namespace zorvel {
namespace {

// Only the table's side is upper-cased here, so the caller must pass the key in capitals. Rows
// without a key are passed over, and the first match wins.
const Preference* FindKey(const std::string& upperKey) {
    for (const auto& row : PreferenceTable())
        if (row.key && AsciiUpper(row.key) == upperKey) return &row;
    return nullptr;
}

} // namespace

PreferencesFile ReadPreferences(const std::filesystem::path& folder, const PreferenceValues& values,
                                bool canBlend, PreferenceFollowers& followers) {
    auto path = FindFileNoCase(folder, kPreferencesFileName);
    if (!path) return PreferencesFile::Absent;
    const auto bytes = ReadFileBytes(*path);
    if (!bytes) return PreferencesFile::Unreadable;
    PreferenceReader in(values, canBlend);
    const auto lines = SplitLines(DecodeFileText(*bytes).text);
    // The first line is the file's own warning to the user, whatever it holds.
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const auto& line = lines[index];
        std::string key, value;
        // A line starting with Ctrl-Z is an old end-of-file mark, never a key.
        if ((!line.empty() && line.front() == '\x1A') || !SplitKeyValue(line, key, value)) continue;
        if (!values.window.storedPlacement) {
            values.window.storedPlacement = true;
            values.window.bandPosition = kBandDesignPosition;
        }
        if (const auto* row = FindKey(key); row && row->read(in, value)) followers.Follow(*row);
    }
    for (const auto& row : PreferenceTable())
        if (row.finish && row.finish(in)) followers.Follow(row);
    return PreferencesFile::Read;
}

std::string FormatPreferences(const Settings& settings, const WindowSettings& window,
                              const ServiceRecord& service) {
    PreferenceWriter out;
    out.Raw("NE PAS MODIFIER ! DON'T EDIT THIS FILE!");
    const PreferenceSource from{settings, window, service};
    for (const auto& row : PreferenceTable())
        if (row.key) row.write(from, row.key, out);
    return std::move(out).Text();
}

Result<Done, FileError> WritePreferences(const std::filesystem::path& folder, const Settings& settings,
                                         const WindowSettings& window, const ServiceRecord& service) {
    const std::string text = FormatPreferences(settings, window, service);
    // The file keeps the encoding it has; a value Windows-1252 lacks makes it UTF-8 rather than lost.
    const auto path = FindFileNoCase(folder, kPreferencesFileName);
    const auto old = path ? ReadFileBytes(*path) : Result<std::string, FileError>(std::string());
    const FileEncoding encoding = old ? DecodeFileText(*old).encoding : FileEncoding::Ascii;
    auto bytes = EncodeFileText(text, encoding);
    if (!bytes) bytes = EncodeFileText(text, FileEncoding::Utf8);
    return ReplaceFileAtomically(folder / kPreferencesFileName, *bytes);
}

} // namespace zorvel
