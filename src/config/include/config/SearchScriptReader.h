#pragma once

#include "base/Result.h"
#include "base/TextFile.h"
#include "config/SearchEntry.h"

#include <filesystem>
#include <string>
#include <vector>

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

// A script file that could not be rewritten, and why.
ScriptError ScriptNotUpdated(const std::string& fileName, const FileError& error);

// Reads Zorvel.ini then monzorvel.ini from the folder into the script; the number of entries, or
// the first error (the entries before it are in the script).
Result<int, ScriptError> ReadSearchScript(const std::filesystem::path& folder, SearchScript& script);

// The entries a script file's bytes hold, read as Zorvel.ini is, and their number; an error is
// told under the file's name.
Result<SearchScript, ScriptError> ReadSearchEntries(const std::string& bytes, const std::string& fileName);
Result<int, ScriptError> CountSearchEntries(const std::string& bytes, const std::string& fileName);

// A script file's bytes and its name, which the messages give.
struct ScriptFileText {
    std::string bytes;
    std::string name;
};
// The entries of several script files read one after the other, as ReadSearchScript reads
// Zorvel.ini then monzorvel.ini: an entry left open at the end of a file goes on in the next.
Result<SearchScript, ScriptError> ReadSearchTexts(const std::vector<ScriptFileText>& files);

} // namespace zorvel
