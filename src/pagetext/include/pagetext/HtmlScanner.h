#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zorvel {

// The white space of HTML's own syntax: space, tab, line feed, form feed, carriage return.
constexpr bool IsHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}
// A space or a control byte: what the headline clean-up shows as one space.
constexpr bool IsSpaceOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}
// How many bytes of blank between words text[at] begins: one for a space or a control byte, two
// for a no-break space (U+00A0 in UTF-8), none for anything else.
constexpr std::size_t BlankAt(std::string_view text, std::size_t at) {
    if (IsSpaceOrControl(text[at])) return 1;
    return text.substr(at, 2) == "\xC2\xA0" ? 2 : 0;
}
// The quotes an attribute's value may stand in.
constexpr bool IsHtmlQuote(char c) {
    return c == '"' || c == '\'';
}
// True when a name as the page writes it is lowerName in any letter case; never copies it, as a
// hostile page may hold one as long as itself. Inline, as it is asked of every tag and attribute.
constexpr bool IsNamed(std::string_view name, std::string_view lowerName) {
    return std::equal(name.begin(), name.end(), lowerName.begin(), lowerName.end(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

enum class HtmlTokenKind {
    Text,       // plain text, in pieces of at most kHtmlTextPiece bytes
    Reference,  // "&" and, when a ";" ends it close by, the name or number after it
    Tag,        // "<" up to the first ">": tags, end tags, declarations
    Comment,    // "<!--" up to the first ">"
    CdataOpen,  // "<![CDATA["
    CdataClose, // "]]>" after a CDATA opening
    ScriptBody, // what a script or a style sheet holds, when read raw
    StrayClose, // a ">" outside any tag
    Unclosed,   // a "<" never closed, and all that follows it
};

constexpr std::size_t kHtmlTextPiece = 256;
// The longest character reference read as one, "&" and ";" counted: "&hugesp;" and a little more.
constexpr std::size_t kLongestReference = 10;

// One token with its bytes in the page, [begin, end). Tags and comments also give their name,
// the run of name characters after "<" (after "</" for an end tag), and where their
// attributes begin.
struct HtmlToken {
    HtmlTokenKind kind = HtmlTokenKind::Text;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string_view name = {};
    std::size_t attributesBegin = 0;
    bool closing = false;     // "</name"
    bool selfClosing = false; // ends with "/>"
};

// One attribute given a value: its name and where the value stands, inside its quotes if any.
// A quote never closed runs to the end of the tag.
struct HtmlAttribute {
    std::string_view name = {};
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// Whether the bodies of scripts and style sheets are read raw, as browsers do, or as any other
// markup, as the headline clean-up must: it reads a cut of the page that may begin inside one.
enum class ScriptBodies { AsMarkup, Raw };

// Reads a page token by token, each pulled when the reader wants it: a reader that has what it
// needs stops without the rest of the page being looked at.
class HtmlScanner {
public:
    // Reads from `from` on, outside any CDATA section and script.
    explicit HtmlScanner(std::string_view page, ScriptBodies scripts = ScriptBodies::AsMarkup,
                         std::size_t from = 0)
        : page_(page), scripts_(scripts), at_(from) {}

    // Reads the next token into `token`; false at the end of the page.
    bool Next(HtmlToken& token);
    std::string_view Page() const { return page_; }

private:
    std::size_t TextEnd(std::size_t from) const;
    bool RawBody(HtmlToken& token);

    std::string_view page_;
    ScriptBodies scripts_;
    std::size_t at_ = 0;
    bool inCdata_ = false;
    // The end tag that closes the script or style sheet just opened, while its body is unread.
    std::string_view rawClosing_;
};

// Reads the tag or comment that begins with the "<" at `begin` into `tag`; false when no ">"
// closes it.
bool TagAt(std::string_view page, std::size_t begin, HtmlToken& tag);

// The bytes of an attribute's value.
inline std::string_view ValueOf(std::string_view page, const HtmlAttribute& attribute) {
    return page.substr(attribute.valueBegin, attribute.valueEnd - attribute.valueBegin);
}

// The first attribute of this name (lower case), in any letter case, that a tag gives a value.
std::optional<HtmlAttribute> FindAttribute(std::string_view page, const HtmlToken& tag,
                                           std::string_view lowerName);

// The attribute after `at` in a tag ending at `close`, moving `at` past it; nullopt once none is left.
std::optional<HtmlAttribute> NextAttribute(std::string_view page, std::size_t& at, std::size_t close);

// Calls back with each attribute of a tag or comment that has a value, in page order.
template <typename OnAttribute>
void ForEachAttribute(std::string_view page, const HtmlToken& tag, OnAttribute on) {
    std::size_t at = tag.attributesBegin;
    while (const auto attribute = NextAttribute(page, at, tag.end - 1))
        on(*attribute);
}

} // namespace zorvel
