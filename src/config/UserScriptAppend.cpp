#include "config/UserScriptAppend.h"

#include "base/Cp1252.h"
#include "base/FileNames.h"
#include "base/TextFile.h"
#include "config/SearchScriptReader.h"

namespace zorvel {

Result<Done, ScriptError> AppendToUserScript(const std::filesystem::path& folder, const std::string& fragment,
                                             const SearchScript& entries) {
    const auto found = FindFileNoCase(folder, kUserScriptFileName);
    const auto path = found ? *found : folder / kUserScriptFileName;
    const std::string name = path.filename().string();
    auto bytes = found ? ReadFileBytes(path) : Result<std::string, FileError>(std::string());
    if (!bytes) return ScriptNotUpdated(name, bytes.error());
    auto expected = ReadSearchEntries(*bytes, name);
    if (!expected) return expected.error();
    expected->insert(expected->end(), entries.begin(), entries.end());
    if (!bytes->empty() && bytes->back() != '\n') *bytes += "\r\n";
    *bytes += fragment;
    const auto after = ReadSearchEntries(*bytes, name);
    if (!after || *after != *expected)
        return ScriptError{name + FromUtf8(" : les entrées ajoutées ne se reliraient pas (un bloc "
                                           "SENDCOOKIE reste ouvert ?) ; le fichier n'est pas modifié.")};
    if (auto written = ReplaceFileAtomically(path, *bytes); !written)
        return ScriptNotUpdated(name, written.error());
    return Done{};
}

} // namespace zorvel
