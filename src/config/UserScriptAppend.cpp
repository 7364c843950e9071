#include "config/UserScriptAppend.h"

#include "base/Cp1252.h"
#include "base/FileEncoding.h"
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
    FileText file = DecodeFileText(*bytes);
    if (!file.text.empty() && file.text.back() != '\n') file.text += "\r\n";
    file.text += fragment;
    // The file stays in the encoding it was written in, so its own lines never change.
    const auto written = EncodeFileText(file.text, file.encoding);
    if (!written)
        return ScriptError{name + FromUtf8(" : les entrées ajoutées contiennent un caractère que ce fichier, "
                                           "écrit en Windows-1252, ne peut pas enregistrer ; le fichier "
                                           "n'est pas modifié.")};
    *bytes = *written;
    const auto after = ReadSearchEntries(*bytes, name);
    if (!after || *after != *expected)
        return ScriptError{name + FromUtf8(" : les entrées ajoutées ne se reliraient pas (un bloc "
                                           "SENDCOOKIE reste ouvert ?) ; le fichier n'est pas modifié.")};
    if (auto replaced = ReplaceFileAtomically(path, *bytes); !replaced)
        return ScriptNotUpdated(name, replaced.error());
    return Done{};
}

} // namespace zorvel
