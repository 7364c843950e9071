#include "pagetext/PageEncoding.h"

#include "base/Cp1252.h"
#include "base/TextHelpers.h"

#include <algorithm>
#include <string_view>

namespace zorvel {
namespace {

// A declaration further down than this is too far from the top of the page to be trusted.
constexpr std::size_t kHeadScanLimit = 64 * 1024;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    return pos;
}

// A value that is quoted, or runs to the first of `stops`, a space or the end.
std::string_view ValueAt(std::string_view text, std::size_t& pos, std::string_view stops) {
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        char quote = text[pos++];
        std::size_t end = std::min(text.find(quote, pos), text.size());
        std::string_view value = text.substr(pos, end - pos);
        pos = std::min(end + 1, text.size());
        return value;
    }
    std::size_t start = pos;
    while (pos < text.size() && !IsSpace(text[pos]) && stops.find(text[pos]) == std::string_view::npos)
        ++pos;
    return text.substr(start, pos - start);
}

std::string Trimmed(std::string_view text) {
    std::size_t start = SkipSpaces(text, 0);
    std::size_t end = text.size();
    while (end > start && IsSpace(text[end - 1]))
        --end;
    return std::string(text.substr(start, end - start));
}

// The charset parameter of a media type such as "text/html; charset=UTF-8" (lower case text).
std::string CharsetParameter(std::string_view lower) {
    for (std::size_t at = lower.find("charset"); at != std::string_view::npos;
         at = lower.find("charset", at + 1)) {
        std::size_t pos = SkipSpaces(lower, at + 7);
        if (pos >= lower.size() || lower[pos] != '=') continue;
        pos = SkipSpaces(lower, pos + 1);
        return Trimmed(ValueAt(lower, pos, ";,"));
    }
    return {};
}

// The charset named by one <meta> tag whose attributes start at pos (lower case text).
std::string MetaCharset(std::string_view lower, std::size_t pos) {
    std::string charset, httpEquiv, content;
    for (;;) {
        while (pos < lower.size() && (IsSpace(lower[pos]) || lower[pos] == '/'))
            ++pos;
        if (pos >= lower.size() || lower[pos] == '>') break;
        std::size_t nameStart = pos;
        while (pos < lower.size() && !IsSpace(lower[pos]) && lower[pos] != '=' && lower[pos] != '>' &&
               lower[pos] != '/')
            ++pos;
        std::string_view name = lower.substr(nameStart, pos - nameStart);
        std::string_view value;
        pos = SkipSpaces(lower, pos);
        if (pos < lower.size() && lower[pos] == '=') {
            pos = SkipSpaces(lower, pos + 1);
            value = ValueAt(lower, pos, ">");
        }
        if (name == "charset")
            charset = Trimmed(value);
        else if (name == "http-equiv")
            httpEquiv = Trimmed(value);
        else if (name == "content")
            content = value;
    }
    if (!charset.empty()) return charset;
    return httpEquiv == "content-type" ? CharsetParameter(content) : std::string();
}

std::string HeadCharset(const std::string& body) {
    std::string head = AsciiLower(std::string_view(body).substr(0, kHeadScanLimit));
    head = head.substr(0, std::min(head.find("</head"), head.find("<body")));
    for (std::size_t at = head.find("<meta"); at != std::string::npos; at = head.find("<meta", at + 5)) {
        std::size_t after = at + 5;
        if (after < head.size() && !IsSpace(head[after]) && head[after] != '/') continue;
        std::string charset = MetaCharset(head, after);
        if (!charset.empty()) return charset;
    }
    return {};
}

bool IsUtf8Label(const std::string& label) {
    return label == "utf-8" || label == "utf8" || label == "unicode-1-1-utf-8";
}

bool HasNonAscii(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The charset a page declares, lower case, or empty: the header's first, then its head's.
std::string DeclaredCharset(const std::string& body, const std::string& contentType) {
    std::string fromHeader = CharsetParameter(AsciiLower(contentType));
    return fromHeader.empty() ? HeadCharset(body) : fromHeader;
}

} // namespace

std::string PageToCp1252(const std::string& body, const std::string& contentType) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (body.starts_with(kByteOrderMark)) return Utf8ToCp1252(std::string_view(body).substr(3));
    std::string label = DeclaredCharset(body, contentType);
    if (!label.empty()) return IsUtf8Label(label) ? Utf8ToCp1252(body) : body;
    return HasNonAscii(body) && IsValidUtf8(body) ? Utf8ToCp1252(body) : body;
}

} // namespace zorvel
