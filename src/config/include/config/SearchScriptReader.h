#pragma once

#include "config/SearchEntry.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace zorvel {

inline constexpr const char* kScriptFileName = "Zorvel.ini";
inline constexpr const char* kUserScriptFileName = "monzorvel.ini";
// What the user is told when neither file is there (UTF-8).
inline constexpr const char* kNoScriptMessage =
    "Fichier de configuration (Zorvel.ini ou monzorvel.ini) non trouvé !";

// A script file that cannot be read, or a value that must be a whole number and is not.
// The message is the French text for the user, in Windows-1252.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads Zorvel.ini then monzorvel.ini from the folder into the script; returns the number of
// entries. Throws ScriptError as described above.
int ReadSearchScript(const std::filesystem::path& folder, SearchScript& script);

// The entries a script file's bytes hold, read as Zorvel.ini is, and their number; an error is
// told under the file's name. Throw ScriptError.
SearchScript ReadSearchEntries(const std::string& bytes, const std::string& fileName);
int CountSearchEntries(const std::string& bytes, const std::string& fileName);

} // namespace zorvel
