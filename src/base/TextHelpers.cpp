/*
 * Small byte-level text helpers, each working from its arguments alone and, save for the yes/no
 * and length answers, building a new string. SplitKeyValue leans on TrimSpaces and AsciiUpper, and
 * WebSchemeLength compares through AsciiUpper. The trims and case changes touch ASCII bytes only,
 * whatever the locale, so UTF-8 characters pass through them whole.
 */
#include "base/TextHelpers.h"

#include <charconv>

namespace zorvel {

std::string TrimTrailingSpaces(std::string_view text) {
    auto end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

std::string TrimLeadingSpaces(std::string_view text) {
    auto start = text.find_first_not_of(' ');
    return std::string(start == std::string_view::npos ? std::string_view{} : text.substr(start));
}

std::string TrimSpaces(std::string_view text) {
    return TrimLeadingSpaces(TrimTrailingSpaces(text));
}

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string HalvePairs(std::string_view text, char c) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // Skipping the second of a pair keeps it from opening another: three in a row give two,
        // the first pair's one and the third by itself.
        if (text[i] == c && i + 1 < text.size() && text[i + 1] == c) ++i;
    }
    return out;
}

bool SplitKeyValue(std::string_view line, std::string& key, std::string& value) {
    if (line.empty()) return false;
    auto start = line.find_first_not_of('\t');
    if (start == std::string_view::npos) return false;
    line.remove_prefix(start);
    auto equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    // Written only once "=" is found, so a false return leaves the caller's strings as they were.
    // "name = a=b " gives "NAME" and "a=b"; "=x" succeeds with an empty key.
    key = AsciiUpper(TrimSpaces(line.substr(0, equals)));
    value = TrimSpaces(line.substr(equals + 1));
    return true;
}

std::size_t WebSchemeLength(std::string_view text) {
    for (const std::string_view scheme : {"http://", "https://"})
        if (text.size() >= scheme.size() && AsciiUpper(text.substr(0, scheme.size())) == AsciiUpper(scheme))
            return scheme.size();
    return 0;
}

std::string PercentEncode(std::string_view value, std::string_view kept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr std::string_view kUnreserved =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~";
    std::string out;
    for (char c : value) {
        if (kUnreserved.find(c) != std::string_view::npos || kept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            // A plain char may be signed, and a negative one would index before kHex. Byte 0xE9
            // splits into 14 and 9, giving "%E9".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

bool ParseWholeNumber(std::string_view text, int& number) {
    // from_chars reads a minus but no plus, so the plus goes here. "+-5" and a lone "+" keep
    // theirs and fail.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // "12a" stops at the "a" and is refused, though number already holds 12; a value too large for
    // an int leaves number unchanged.
    return error == std::errc{} && end == text.data() + text.size();
}

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace zorvel
