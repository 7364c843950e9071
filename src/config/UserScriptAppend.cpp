/*
 * Appends entries to the user's script only after a trial in memory. The old bytes are parsed, the
 * new entries are added to that result, and the joined text must parse to the same list before the
 * file is replaced.
 */
#include "config/UserScriptAppend.h"

#include "base/Cp1252.h"
#include "base/FileNames.h"
#include "base/TextFile.h"
#include "config/SearchScriptReader.h"

#include <system_error>

namespace zorvel {

void AppendToUserScript(const std::filesystem::path& folder, const std::string& fragment,
                        const SearchScript& entries) {
    const auto found = FindFileNoCase(folder, kUserScriptFileName);
    const auto path = found ? *found : folder / kUserScriptFileName;
    const std::string name = path.filename().string();
    try {
        // A missing file counts as empty, so the first append creates it.
        std::string bytes = found ? ReadFileBytes(path) : std::string();
        SearchScript expected = ReadSearchEntries(bytes, name);
        expected.insert(expected.end(), entries.begin(), entries.end());
        if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
        bytes += fragment;
        if (ReadSearchEntries(bytes, name) != expected)
            throw ScriptError(name + FromUtf8(" : les entrées ajoutées ne se reliraient pas (un bloc "
                                              "SENDCOOKIE reste ouvert ?) ; le fichier n'est pas modifié."));
        ReplaceFileAtomically(path, bytes);
    } catch (const std::system_error& error) {
        // The ScriptError thrown above is not a std::system_error, so it passes this handler and
        // keeps its own message.
        throw ScriptError(name + FromUtf8(" : mise à jour impossible (") + SystemReason(error.code()) + ").");
    }
}

} // namespace zorvel
