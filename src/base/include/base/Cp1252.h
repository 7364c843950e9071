#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvel {

// Text inside the program is Windows-1252; these convert at its edges.
// The five bytes Windows-1252 leaves undefined map to the C1 controls, so nothing is lost.
std::string Cp1252ToUtf8(std::string_view cp1252);

// Characters with no Windows-1252 form become "?"; malformed UTF-8 bytes become "?" too.
std::string Utf8ToCp1252(std::string_view utf8);

// The Windows-1252 byte of a character; nullopt when Windows-1252 lacks it.
std::optional<char> Cp1252Byte(char32_t code);

// True when the text is well-formed UTF-8 (any text of plain ASCII is).
bool IsValidUtf8(std::string_view text);

// Shorthand for the program's own French texts, written in UTF-8 in the source.
inline std::string FromUtf8(std::string_view utf8) {
    return Utf8ToCp1252(utf8);
}

} // namespace zorvel
