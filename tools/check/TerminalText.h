#pragma once

#include <string>
#include <string_view>

namespace zorvel::check {

// UTF-8 text in `codeset` (an iconv name), characters it lacks approximated. UTF-8 and plain
// ASCII, the C locale's, get the text as it is: the C locale says nothing of the terminal, which
// most likely shows UTF-8. A codeset iconv does not know gets it as it is too.
std::string InCodeset(std::string_view utf8, const std::string& codeset);

// UTF-8 text in the codeset of the user's locale (LC_ALL, LC_CTYPE, LANG), for the terminal.
std::string ForTerminal(std::string_view utf8);

} // namespace zorvel::check
