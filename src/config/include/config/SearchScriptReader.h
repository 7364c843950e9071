#pragma once

#include "base/Result.h"
#include "config/SearchEntry.h"

#include <filesystem>
#include <string>

namespace zorvel {

inline constexpr const char* kScriptFileName = "Zorvel.ini";
inline constexpr const char* kUserScriptFileName = "monzorvel.ini";
// What the user is told when neither file is there (UTF-8).
inline constexpr const char* kNoScriptMessage =
    "Fichier de configuration (Zorvel.ini ou monzorvel.ini) non trouvé !";

// A script file that cannot be read, a value that must be a whole number and is not, or a page
// address that cannot be read as its writer meant. The message is the French text for the user,
// naming the file and the line.
struct ScriptError {
    std::string message;
};

// Reads Zorvel.ini then monzorvel.ini from the folder into the script; the number of entries, or
// the first error (the entries before it are in the script).
Result<int, ScriptError> ReadSearchScript(const std::filesystem::path& folder, SearchScript& script);

// The entries a script file's bytes hold, read as Zorvel.ini is, and their number; an error is
// told under the file's name.
Result<SearchScript, ScriptError> ReadSearchEntries(const std::string& bytes, const std::string& fileName);
Result<int, ScriptError> CountSearchEntries(const std::string& bytes, const std::string& fileName);

} // namespace zorvel
