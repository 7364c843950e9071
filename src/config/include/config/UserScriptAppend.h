#pragma once

#include "base/Result.h"
#include "config/SearchEntry.h"
#include "config/SearchScriptReader.h"

#include <filesystem>
#include <string>

namespace zorvel {

// Adds entries to the user's own script, monzorvel.ini, in the folder (under whatever letter
// case it already has there, else as monzorvel.ini): the file is replaced whole by its old bytes
// and the fragment, so that a failure leaves it as it was. A last line without its line break
// gets one first. Zorvel.ini is never touched. The fragment is text with CR LF line
// ends, written for `entries`. Fails, with the French reason, when the file cannot be read or
// written, or when the file would not read back as its old entries followed by exactly these,
// field by field (a cookie block left open above them would swallow them, a line break in a
// value would cut it).
Result<Done, ScriptError> AppendToUserScript(const std::filesystem::path& folder, const std::string& fragment,
                                             const SearchScript& entries);

} // namespace zorvel
