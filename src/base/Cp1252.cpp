/*
 * Converts text between UTF-8 and Windows-1252 and repairs malformed UTF-8. NextCodePoint decodes
 * for all the functions that read UTF-8, which differ in their answer to a malformed sequence or a
 * character Windows-1252 lacks: refuse the whole text, or put something in its place. The five
 * bytes Windows-1252 leaves undefined map to the control codes of the same number, so any byte
 * survives the way to UTF-8 and back.
 */
#include "base/Cp1252.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zorvel {
namespace {

// Code points of the bytes 0x80 to 0x9F.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

constexpr char32_t kReplacementCharacter = 0xFFFD;

} // namespace

// U+20AC, for example, takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Needs pos inside the text. Success moves pos past the whole sequence, failure only past its
// first byte, so a caller that goes on always advances and loses no good character after a broken
// one.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
    auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    // C0 and C1 could only begin overlong forms, and leads above F4 only codes past U+10FFFF;
    // continuation bytes begin nothing. All get length 0.
    int length = lead >= 0xC2 && lead < 0xE0    ? 2
                 : lead >= 0xE0 && lead < 0xF0  ? 3
                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                : 0;
    if (length == 0 || pos + static_cast<std::size_t>(length - 1) > text.size()) return std::nullopt;
    // Keeps the lead's payload bits: the mask is 1F for two bytes, 0F for three and 07 for four.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i - 1)]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // Two-byte forms need no overlong test, since their leads start at C2.
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    pos += static_cast<std::size_t>(length - 1);
    return code;
}

std::optional<char> Cp1252Byte(char32_t code) {
    // Codes 0x80 to 0x9F go through the table instead: U+20AC is at index 0 and gives byte 0x80,
    // while U+0080 is not there and has no byte.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

std::string Windows1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char c : cp1252)
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto code = NextCodePoint(utf8, pos);
        const auto byte = code ? Cp1252Byte(*code) : std::nullopt;
        // One character without a byte refuses the whole text, so no caller gets a shortened one.
        if (!byte) return std::nullopt;
        out += *byte;
    }
    return out;
}

namespace {

// The Windows-1252 bytes of UTF-8 text, missing(code) standing for each character it lacks.
template <typename Missing> std::string Windows1252Standing(std::string_view utf8, Missing missing) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        // The replacement character has no Windows-1252 byte either, so malformed input also ends
        // up in missing().
        const char32_t code = NextCodePoint(utf8, pos).value_or(kReplacementCharacter);
        if (const auto byte = Cp1252Byte(code))
            out += *byte;
        else
            out += missing(code);
    }
    return out;
}

} // namespace

// U+4E2D becomes "&#20013;". Only missing characters are written this way; "&" and "<" pass
// unchanged.
std::string Utf8ToWindows1252Html(std::string_view utf8) {
    return Windows1252Standing(
        utf8, [](char32_t code) { return "&#" + std::to_string(static_cast<std::uint32_t>(code)) + ";"; });
}

std::string Utf8ToWindows1252Lossy(std::string_view utf8) {
    return Windows1252Standing(utf8, [](char32_t) { return std::string("?"); });
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
        if (!NextCodePoint(text, pos)) return false;
    return true;
}

std::string ValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    // Each refused byte grows to the three bytes of U+FFFD; the 16 spare bytes cover eight of them
    // before the string must grow.
    out.reserve(text.size() + 16);
    for (std::size_t pos = 0; pos < text.size();)
        AppendUtf8(out, NextCodePoint(text, pos).value_or(kReplacementCharacter));
    return out;
}

} // namespace zorvel
