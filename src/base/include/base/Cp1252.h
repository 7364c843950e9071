#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorvel {

// Text inside the program is UTF-8. Windows-1252 is what older files and pages hold, and what
// the archive index keeps; these convert at those edges.

// The five bytes Windows-1252 leaves undefined map to the C1 controls, so nothing is lost.
std::string Windows1252ToUtf8(std::string_view cp1252);

// The Windows-1252 bytes of UTF-8 text; nullopt when a character has no byte there.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);

// The same for HTML: a character Windows-1252 lacks becomes its numeric character reference,
// which a browser shows as the character itself.
std::string Utf8ToWindows1252Html(std::string_view utf8);

// The same for a peer that reads Windows-1252 only: a character it lacks becomes "?".
std::string Utf8ToWindows1252Lossy(std::string_view utf8);

// The Windows-1252 byte of a character; nullopt when Windows-1252 lacks it.
std::optional<char> Cp1252Byte(char32_t code);

// True when the text is well-formed UTF-8 (any text of plain ASCII is).
bool IsValidUtf8(std::string_view text);

// Well-formed UTF-8, each malformed byte replaced by U+FFFD as a browser shows it.
std::string ValidUtf8(std::string_view text);

// Decodes the character at text[pos] and moves pos past it; nullopt for a malformed sequence
// (pos then moves past its first byte only).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a character.
void AppendUtf8(std::string& out, char32_t code);

// The program's own texts are written in UTF-8 in the source, as the inside holds them.
inline std::string FromUtf8(std::string_view utf8) {
    return std::string(utf8);
}

} // namespace zorvel
