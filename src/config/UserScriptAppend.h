#pragma once

#include <filesystem>
#include <string>

namespace zorvel {

// Adds entries to the user's own script, monzorvel.ini, in the folder (under whatever letter
// case it already has there, else as monzorvel.ini): the file is replaced whole by its old bytes
// and the fragment, so that a failure leaves it as it was. A last line without its line break
// gets one first. Zorvel.ini is never touched. The fragment is Windows-1252 text with CR LF line
// ends. Throws ScriptError, with the French reason, when the file cannot be read or written, or
// when the entries would not read back (a cookie block left open above them would swallow them).
void AppendToUserScript(const std::filesystem::path& folder, const std::string& fragment);

} // namespace zorvel
