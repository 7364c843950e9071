#include "pagetext/PageEncoding.h"

#include "PageCharsets.h"
#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "pagetext/HtmlScanner.h"

#include <algorithm>
#include <string_view>

namespace zorvel {
namespace {

// A declaration further down than this is too far from the top of the page to be trusted.
constexpr std::size_t kHeadScanLimit = 64 * 1024;

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsHtmlSpace(text[pos]))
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
    while (pos < text.size() && !IsHtmlSpace(text[pos]) && stops.find(text[pos]) == std::string_view::npos)
        ++pos;
    return text.substr(start, pos - start);
}

std::string Trimmed(std::string_view text) {
    std::size_t start = SkipSpaces(text, 0);
    std::size_t end = text.size();
    while (end > start && IsHtmlSpace(text[end - 1]))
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

// The charset named by one <meta> tag.
std::string MetaCharset(std::string_view head, const HtmlToken& meta) {
    std::string charset, httpEquiv, content;
    ForEachAttribute(head, meta, [&](const HtmlAttribute& attribute) {
        std::string value = AsciiLower(ValueOf(head, attribute));
        if (IsNamed(attribute.name, "charset"))
            charset = Trimmed(value);
        else if (IsNamed(attribute.name, "http-equiv"))
            httpEquiv = Trimmed(value);
        else if (IsNamed(attribute.name, "content"))
            content = std::move(value);
    });
    if (!charset.empty()) return charset;
    return httpEquiv == "content-type" ? CharsetParameter(content) : std::string();
}

// The charset the first <meta> tag that names one declares, in the page's head; the bodies of
// scripts and style sheets are not looked into.
std::string HeadCharset(std::string_view body) {
    const std::string_view head = body.substr(0, kHeadScanLimit);
    HtmlScanner scanner(head, ScriptBodies::Raw);
    for (HtmlToken token; scanner.Next(token);) {
        if (token.kind != HtmlTokenKind::Tag) continue;
        if (token.closing ? IsNamed(token.name, "head") : IsNamed(token.name, "body")) break;
        if (token.closing || !IsNamed(token.name, "meta")) continue;
        if (std::string charset = MetaCharset(head, token); !charset.empty()) return charset;
    }
    return {};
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

std::string PageToText(const std::string& body, const std::string& contentType) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (body.starts_with(kByteOrderMark)) return ValidUtf8(std::string_view(body).substr(3));
    const std::string label = DeclaredCharset(body, contentType);
    if (label.empty()) return HasNonAscii(body) && IsValidUtf8(body) ? body : Windows1252ToUtf8(body);
    const PageCharset charset = CharsetOfLabel(label);
    if (charset == PageCharset::Utf8) return ValidUtf8(body);
    if (charset == PageCharset::Windows1252) return Windows1252ToUtf8(body);
    return DecodeLegacy(body, LegacyEncodingName(label));
}

} // namespace zorvel
