#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// A string value as a desktop entry holds it: a backslash doubled. Values hold no control
// characters, so no other escape is written.
std::string EscapeDesktopString(std::string_view text);

// The string value a desktop entry holds, its escapes ("\s", "\n", "\t", "\r", "\\") undone.
std::string UnescapeDesktopString(std::string_view text);

// One argument of an Exec key as it is written in the file: quoted when it holds a reserved
// character, with the quote's own escapes, "%" doubled and the string escapes applied after.
std::string ExecArgument(std::string_view argument);

// The arguments of an Exec value as the file holds it: the string escapes undone, then the
// arguments split at spaces out of quotes, the quotes' escapes undone and "%%" read as "%".
// None when a quote is left open.
std::optional<std::vector<std::string>> ExecArguments(std::string_view value);

// An argument as some session runners hand it over, with what its quotes escaped still escaped
// (a backslash before '"', '`', '$' or '\') and "%" still doubled; those undone.
std::string UndoQuotedEscapes(std::string_view argument);

} // namespace zorvel
