/*
 * Splits a page into tokens that follow each other without gaps. Next() reads one token at at_,
 * chooses its kind by its first character and moves at_ to its end, so a caller loops until it
 * returns false. Two things carry over between calls: rawClosing_, set by an opening script or
 * style tag, makes the next call take the body whole, and inCdata_ makes "]]>" count as a closing
 * bracket. TagAt, NextAttribute and FindAttribute work on the page and offsets alone and need no
 * scanner.
 */
#include "pagetext/HtmlScanner.h"

#include <algorithm>
#include <array>

namespace zorvel {
namespace {

constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";
constexpr std::string_view kScriptEnd = "</script";
constexpr std::string_view kStyleEnd = "</style";

// Names of tags and attributes end at a blank or at markup; looked up, as every tag is read.
constexpr auto kNameChars = [] {
    std::array<bool, 256> chars{};
    for (std::size_t c = 0; c < chars.size(); ++c) {
        const char byte = static_cast<char>(c);
        // Quotes are not shut out, so a stray one between attributes is read as part of a name.
        chars[c] = !IsSpaceOrControl(byte) && byte != '>' && byte != '/' && byte != '=' && byte != '<';
    }
    return chars;
}();

bool IsNameChar(char c) {
    // A plain char may be signed: without the cast a byte from 0x80 up could index before the
    // table.
    return kNameChars[static_cast<unsigned char>(c)];
}

// A reference holds a name or a number: no blank, no markup.
bool MayBeInReference(char c) {
    return !IsSpaceOrControl(c) && c != '<' && c != '>' && c != '&';
}

std::size_t SkipBlanks(std::string_view page, std::size_t at, std::size_t end) {
    while (at < end && IsSpaceOrControl(page[at]))
        ++at;
    return at;
}

// The "&" at `at` and, when a ";" comes before the longest reference is over, all up to it.
std::size_t ReferenceEnd(std::string_view page, std::size_t at) {
    const std::size_t last = std::min(page.size(), at + kLongestReference);
    // The ";" itself passes MayBeInReference, so the body sees it. "&amp; x" gives at + 5; "&amp
    // x" stops at the blank and gives at + 1, which leaves "amp x" to be read as text.
    for (std::size_t i = at + 1; i < last && MayBeInReference(page[i]); ++i)
        if (page[i] == ';') return i + 1;
    return at + 1;
}

} // namespace

// `begin` is the offset of a "<". With no ">" after it the result is false and `tag` is left as it
// was. For "</p>" at 0, close is 3, the name is "p" and end is 4.
bool TagAt(std::string_view page, std::size_t begin, HtmlToken& tag) {
    const std::size_t close = page.find('>', begin + 1);
    if (close == std::string_view::npos) return false;
    tag.kind = page.substr(begin, 4) == "<!--" ? HtmlTokenKind::Comment : HtmlTokenKind::Tag;
    tag.begin = begin;
    tag.end = close + 1;
    // The bound keeps "<>" from being looked at past its end; "</>" is closing and has an empty
    // name.
    tag.closing = begin + 1 < close && page[begin + 1] == '/';
    const std::size_t nameBegin = begin + (tag.closing ? 2 : 1);
    std::size_t nameEnd = nameBegin;
    while (nameEnd < close && IsNameChar(page[nameEnd]))
        ++nameEnd;
    tag.name = page.substr(nameBegin, nameEnd - nameBegin);
    tag.attributesBegin = nameEnd;
    // close is at least begin + 1, so this reads no further back than the "<".
    tag.selfClosing = page[close - 1] == '/';
    return true;
}

// `at` is the caller's cursor and moves past what was read; `close` is the offset of the tag's
// ">". In <a href="x"> with `at` 2 and `close` 11, the value is 9 to 10 and `at` becomes 11, so
// the next call returns nullopt.
std::optional<HtmlAttribute> NextAttribute(std::string_view page, std::size_t& at, std::size_t close) {
    while (at < close) {
        while (at < close && !IsNameChar(page[at]))
            ++at;
        const std::size_t nameBegin = at;
        while (at < close && IsNameChar(page[at]))
            ++at;
        const std::string_view name = page.substr(nameBegin, at - nameBegin);
        // HTML lets blanks stand around the "=".
        const std::size_t equals = SkipBlanks(page, at, close);
        // An attribute without a value is passed over. `at` already stands behind its name, or at
        // `close`, so the loop moves on.
        if (equals >= close || page[equals] != '=') continue;
        at = SkipBlanks(page, equals + 1, close);
        if (at < close && IsHtmlQuote(page[at])) {
            const std::size_t valueBegin = at + 1;
            // The search is held inside the tag: a quote that is not closed there gives a value up
            // to `close`.
            const std::size_t valueEnd = std::min(page.substr(0, close).find(page[at], valueBegin), close);
            at = std::min(valueEnd + 1, close);
            return HtmlAttribute{name, valueBegin, valueEnd};
        }
        const std::size_t valueBegin = at;
        // Only a blank or the tag's end stops a bare value, so the slashes in href=/a/b stay in
        // it.
        while (at < close && !IsSpaceOrControl(page[at]))
            ++at;
        return HtmlAttribute{name, valueBegin, at};
    }
    return std::nullopt;
}

std::optional<HtmlAttribute> FindAttribute(std::string_view page, const HtmlToken& tag,
                                           std::string_view lowerName) {
    std::size_t at = tag.attributesBegin;
    // tag.end - 1 is the ">" itself. Of two attributes with the same name, the first wins.
    while (const auto attribute = NextAttribute(page, at, tag.end - 1))
        if (IsNamed(attribute->name, lowerName)) return attribute;
    return std::nullopt;
}

std::size_t HtmlScanner::TextEnd(std::size_t from) const {
    const std::size_t last = std::min(page_.size(), from + kHtmlTextPiece);
    // The character at `from` is taken unseen, so a piece is never empty. In a CDATA section "a]b"
    // comes as "a" and "]b": the stop at "]" lets Next() test for "]]>" there.
    std::size_t end = from + 1;
    while (end < last && page_[end] != '<' && page_[end] != '&' && page_[end] != '>' &&
           !(inCdata_ && page_[end] == ']'))
        ++end;
    return end;
}

// Sets the fields of a token that is no tag.
void Set(HtmlToken& token, HtmlTokenKind kind, std::size_t begin, std::size_t end) {
    token.kind = kind;
    token.begin = begin;
    token.end = end;
    token.name = {};
    // With this at the token's end, FindAttribute finds nothing in it.
    token.attributesBegin = end;
    token.closing = false;
    token.selfClosing = false;
}

// The body of the script or style sheet just opened, up to its end tag in any letter case;
// false when it is empty.
bool HtmlScanner::RawBody(HtmlToken& token) {
    const std::string_view closing = rawClosing_;
    // Cleared even when the body is empty, so that the end tag is then read as an ordinary tag.
    rawClosing_ = {};
    std::size_t end = at_;
    // Only a "<" can begin the end tag, so the search jumps from one to the next. In
    // "<script>a<b</SCRIPT>" it goes from 8 to 9 to 11, and the body is "a<b". Without an end tag
    // the body is the rest of the page.
    while (end < page_.size() && !IsNamed(page_.substr(end, closing.size()), closing))
        end = std::min(page_.find('<', end + 1), page_.size());
    if (end == at_) return false;
    Set(token, HtmlTokenKind::ScriptBody, at_, end);
    at_ = end;
    return true;
}

bool HtmlScanner::Next(HtmlToken& token) {
    if (!rawClosing_.empty() && RawBody(token)) return true;
    if (at_ >= page_.size()) return false;
    const std::size_t begin = at_;
    const std::string_view rest = page_.substr(begin);
    switch (rest.front()) {
    case '<':
        // Tested before TagAt, which would take everything up to the next ">" as one tag.
        if (rest.starts_with(kCdataOpen)) {
            inCdata_ = true;
            Set(token, HtmlTokenKind::CdataOpen, begin, begin + kCdataOpen.size());
        } else if (!TagAt(page_, begin, token)) {
            // A "<" that is never closed takes the rest of the page with it.
            Set(token, HtmlTokenKind::Unclosed, begin, page_.size());
        } else if (scripts_ == ScriptBodies::Raw && token.kind == HtmlTokenKind::Tag && !token.closing &&
                   !token.selfClosing) {
            // Other opening tags leave this empty, and scanning goes on as usual.
            rawClosing_ = IsNamed(token.name, "script")  ? kScriptEnd
                          : IsNamed(token.name, "style") ? kStyleEnd
                                                         : std::string_view();
        }
        break;
    case '&':
        Set(token, HtmlTokenKind::Reference, begin, ReferenceEnd(page_, begin));
        break;
    case '>':
        Set(token, HtmlTokenKind::StrayClose, begin, begin + 1);
        break;
    default:
        // Outside a section "]]>" is no bracket: it comes as the text "]]" and a StrayClose.
        if (inCdata_ && rest.starts_with(kCdataClose)) {
            inCdata_ = false;
            Set(token, HtmlTokenKind::CdataClose, begin, begin + kCdataClose.size());
        } else {
            Set(token, HtmlTokenKind::Text, begin, TextEnd(begin));
        }
    }
    // Every case above ends its token past `begin`, so each call advances and the caller's loop
    // ends.
    at_ = token.end;
    return true;
}

} // namespace zorvel
