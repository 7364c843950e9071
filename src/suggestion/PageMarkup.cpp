#include "suggestion/PageMarkup.h"

#include "LinkKinds.h"
#include "base/Cp1252.h"
#include "pagetext/EntityDecoding.h"
#include "pagetext/HtmlScanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>

namespace zorvel {
namespace {

// Attributes whose values name the page's structure rather than its contents; every other
// value (links, titles, dates, alternative texts) may change with the news.
constexpr std::array<std::string_view, 9> kStructuralAttributes = {"class", "id",   "itemprop", "rel", "role",
                                                                   "type",  "name", "property", "lang"};

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsStructural(std::string_view name) {
    return std::any_of(kStructuralAttributes.begin(), kStructuralAttributes.end(),
                       [name](std::string_view structural) { return IsNamed(name, structural); });
}

// Where the last non-empty href value of a tag stands, if any.
std::optional<std::pair<std::size_t, std::size_t>> HrefOf(std::string_view page, const HtmlToken& tag) {
    std::optional<std::pair<std::size_t, std::size_t>> href;
    ForEachAttribute(page, tag, [&href](const HtmlAttribute& attribute) {
        if (attribute.valueEnd > attribute.valueBegin && IsNamed(attribute.name, "href"))
            href.emplace(attribute.valueBegin, attribute.valueEnd);
    });
    return href;
}

constexpr std::size_t kWordBits = 64;
constexpr std::string_view kCanonical[] = {"canonical"};

void SetBit(std::vector<std::uint64_t>& bits, std::size_t at) {
    bits[at / kWordBits] |= std::uint64_t{1} << (at % kWordBits);
}

// The first bit set at or after `from`, a word at a time; npos when none is.
std::size_t NextSet(const std::vector<std::uint64_t>& bits, std::size_t from) {
    std::size_t word = from / kWordBits;
    if (word >= bits.size()) return std::string_view::npos;
    std::uint64_t set = bits[word] & (~std::uint64_t{0} << (from % kWordBits));
    while (set == 0) {
        if (++word == bits.size()) return std::string_view::npos;
        set = bits[word];
    }
    return word * kWordBits + static_cast<std::size_t>(std::countr_zero(set));
}

// The last bit set before `before`; npos when none is.
std::size_t PreviousSet(const std::vector<std::uint64_t>& bits, std::size_t before) {
    if (before == 0) return std::string_view::npos;
    const std::size_t last = before - 1;
    std::size_t word = last / kWordBits;
    std::uint64_t set = bits[word] & (~std::uint64_t{0} >> (kWordBits - 1 - last % kWordBits));
    while (set == 0) {
        if (word == 0) return std::string_view::npos;
        set = bits[--word];
    }
    return word * kWordBits + kWordBits - 1 - static_cast<std::size_t>(std::countl_zero(set));
}

bool IsHolder(std::string_view name) {
    return IsNamed(name, "h1") ||
           std::any_of(std::begin(kHolders), std::end(kHolders),
                       [name](std::string_view holder) { return IsNamed(name, holder); });
}

} // namespace

const std::string& SoftHyphen() {
    static const std::string softHyphen = FromUtf8("\u00AD");
    return softHyphen;
}

std::string WithoutSoftHyphens(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t found = std::min(text.find(SoftHyphen(), at), text.size());
        out += text.substr(at, found - at);
        at = found == text.size() ? found : found + SoftHyphen().size();
    }
    return out;
}

PageMarkup::PageMarkup(std::string_view page, const SeenSink& seen)
    : page_(page), stable_(page.size(), false), invisible_(page.size(), false),
      linkTags_((page.size() + kWordBits - 1) / kWordBits, 0), holderTags_(linkTags_.size(), 0) {
    HtmlScanner scanner(page_, ScriptBodies::Raw);
    HtmlToken token;
    while (scanner.Next(token)) {
        switch (token.kind) {
        case HtmlTokenKind::Text:
            ReadText(token.begin, token.end, seen, false);
            break;
        case HtmlTokenKind::Reference:
            ReadReference(token.begin, token.end, seen);
            break;
        case HtmlTokenKind::Tag:
        case HtmlTokenKind::Comment:
            ReadTag(token);
            break;
        case HtmlTokenKind::CdataOpen:
        case HtmlTokenKind::CdataClose:
            MarkMarkup(token.begin, token.end);
            break;
        case HtmlTokenKind::ScriptBody:
            // What a script or a style sheet holds is seen by the clean-up but never by a reader;
            // it is kept apart so that a headline found only there can be told as such.
            ReadText(token.begin, token.end, seen, true);
            break;
        case HtmlTokenKind::StrayClose:
            // A stray ">" is dropped by the clean-up like white space is hidden by a browser.
            invisible_[token.begin] = true;
            break;
        case HtmlTokenKind::Unclosed:
            // The clean-up drops everything after a "<" that is never closed.
            std::fill(invisible_.begin() + static_cast<std::ptrdiff_t>(token.begin), invisible_.end(), true);
            break;
        }
    }
}

void PageMarkup::ReadText(std::size_t begin, std::size_t end, const SeenSink& seen, bool inScript) {
    const std::string& softHyphen = SoftHyphen();
    for (std::size_t at = begin; at < end; ++at) {
        if (page_[at] == softHyphen.front() && page_.substr(at, end - at).starts_with(softHyphen)) {
            std::fill_n(invisible_.begin() + static_cast<std::ptrdiff_t>(at), softHyphen.size(), true);
            at += softHyphen.size() - 1;
        } else if (const std::size_t blank = BlankAt(page_.substr(0, end), at)) {
            for (const std::size_t last = at + blank - 1; at < last; ++at)
                invisible_[at] = true;
            invisible_[at] = true;
        } else {
            seen({page_[at], at, at + 1, inScript});
        }
    }
}

void PageMarkup::MarkMarkup(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        invisible_[i] = true;
        // A marker is one line of the script: it can hold no line break nor other control byte.
        stable_[i] = static_cast<unsigned char>(page_[i]) >= 32;
    }
}

void PageMarkup::ReadTag(const HtmlToken& tag) {
    MarkMarkup(tag.begin, tag.end);
    const bool opening = !tag.closing && tag.kind == HtmlTokenKind::Tag;
    const bool link = opening && IsNamed(tag.name, "link");
    if (opening && (IsNamed(tag.name, "a") || link) && HrefOf(page_, tag)) SetBit(linkTags_, tag.begin);
    if (tag.kind == HtmlTokenKind::Tag && (IsHolder(tag.name) || (tag.closing && IsNamed(tag.name, "a"))))
        SetBit(holderTags_, tag.begin);
    MarkValues(tag);
    MarkDigitRuns(tag.begin, tag.end);
    if (tag.kind == HtmlTokenKind::Tag) ReadSelfNaming(tag);
    // A comment's words are notes the next version of the template drops or rewrites.
    if (tag.kind == HtmlTokenKind::Comment && tag.end - tag.begin > 7)
        std::fill(stable_.begin() + static_cast<std::ptrdiff_t>(tag.begin + 4),
                  stable_.begin() + static_cast<std::ptrdiff_t>(tag.end - 3), false);

    // A feed's <link> holds its address as text, up to the next tag.
    if (link && tag.attributesBegin == tag.end - 1 && tag.end < page_.size() && page_[tag.end] != '<')
        SetBit(linkTags_, tag.begin);
}

void PageMarkup::ReadSelfNaming(const HtmlToken& tag) {
    auto& title = names_[static_cast<std::size_t>(SelfNaming::Title)];
    if (IsNamed(tag.name, "title") && !title) {
        if (!tag.closing) titleBegin_ = tag.end;
        if (tag.closing && titleBegin_) title = LinkSpot{*titleBegin_, tag.begin, tag.begin, tag.end, false};
        return;
    }
    if (tag.closing) return;
    auto value = [&](std::string_view name) -> std::optional<HtmlAttribute> {
        const auto found = FindAttribute(page_, tag, name);
        if (!found || found->valueEnd == found->valueBegin) return std::nullopt;
        return found;
    };
    auto name = [&](SelfNaming what, const std::optional<HtmlAttribute>& found) {
        auto& named = names_[static_cast<std::size_t>(what)];
        if (found && !named) named = LinkSpot{found->valueBegin, found->valueEnd, tag.begin, tag.end, false};
    };
    if (IsNamed(tag.name, "link")) {
        const auto rel = value("rel");
        if (rel && HoldsWord(ValueOf(page_, *rel), kCanonical)) name(SelfNaming::Canonical, value("href"));
    } else if (IsNamed(tag.name, "meta")) {
        const auto property = value("property");
        const std::string_view what = property ? ValueOf(page_, *property) : std::string_view();
        if (IsNamed(what, "og:url")) name(SelfNaming::OgUrl, value("content"));
        if (IsNamed(what, "og:title")) name(SelfNaming::OgTitle, value("content"));
    }
}

// Reads a link again from the tag ReadTag found it in.
PageMarkup::LinkSpot PageMarkup::LinkAt(std::size_t tagBegin) const {
    HtmlToken tag;
    TagAt(page_, tagBegin, tag);
    if (const auto href = HrefOf(page_, tag))
        return LinkSpot{href->first, href->second, tagBegin, tag.end, IsNamed(tag.name, "a")};
    return LinkSpot{tag.end, std::min(page_.find('<', tag.end), page_.size()), tagBegin, tag.end, false};
}

std::size_t PageMarkup::TagOf(std::string_view name, bool closing, std::size_t from, std::size_t to) const {
    for (std::size_t at = NextSet(holderTags_, from); at != std::string_view::npos && at < to;
         at = NextSet(holderTags_, at + 1)) {
        HtmlToken tag;
        TagAt(page_, at, tag);
        if (tag.closing == closing && IsNamed(tag.name, name)) return at;
    }
    return std::string_view::npos;
}

std::size_t PageMarkup::LastTagOf(std::string_view name, bool closing, std::size_t before,
                                  std::size_t lowest) const {
    for (std::size_t at = PreviousSet(holderTags_, std::min(before, page_.size()));
         at != std::string_view::npos && at >= lowest; at = PreviousSet(holderTags_, at)) {
        HtmlToken tag;
        TagAt(page_, at, tag);
        if (tag.closing == closing && IsNamed(tag.name, name)) return at;
    }
    return std::string_view::npos;
}

std::optional<PageMarkup::Element> PageMarkup::Around(std::size_t at, std::span<const std::string_view> names,
                                                      std::size_t reach) const {
    const std::size_t lowest = at - std::min(at, reach);
    const std::size_t highest = std::min(page_.size(), at + reach);
    std::optional<Element> innermost;
    for (const std::string_view name : names) {
        const std::size_t open = LastTagOf(name, false, at, lowest);
        if (open == std::string_view::npos || (innermost && open < innermost->begin)) continue;
        HtmlToken tag;
        TagAt(page_, open, tag);
        const std::size_t close = TagOf(name, true, tag.end, highest);
        if (close < at) continue;
        innermost = Element{open, tag.end, std::min(close, highest)};
    }
    return innermost;
}

std::size_t PageMarkup::NextOpening(std::string_view name, std::size_t from) const {
    return TagOf(name, false, from, page_.size());
}

std::size_t PageMarkup::LastAnchorCloseBefore(std::size_t at) const {
    return LastTagOf("a", true, at, 0);
}

std::optional<PageMarkup::LinkSpot> PageMarkup::LinkBefore(std::size_t at) const {
    const std::size_t tag = PreviousSet(linkTags_, std::min(at, page_.size()));
    if (tag == std::string_view::npos) return std::nullopt;
    return LinkAt(tag);
}

std::optional<PageMarkup::LinkSpot> PageMarkup::LinkFrom(std::size_t at) const {
    const std::size_t tag = NextSet(linkTags_, at);
    if (tag == std::string_view::npos) return std::nullopt;
    return LinkAt(tag);
}

void PageMarkup::MarkValues(const HtmlToken& tag) {
    ForEachAttribute(page_, tag, [this](const HtmlAttribute& attribute) {
        if (!IsStructural(attribute.name))
            std::fill(stable_.begin() + static_cast<std::ptrdiff_t>(attribute.valueBegin),
                      stable_.begin() + static_cast<std::ptrdiff_t>(attribute.valueEnd), false);
    });
}

// Numbers in markup are ids, dates and counters, which change with the news. A lone digit
// after a letter ("h2", "col3") names structure and stays.
void PageMarkup::MarkDigitRuns(std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end;) {
        if (!IsDigit(page_[at])) {
            ++at;
            continue;
        }
        std::size_t runEnd = at;
        while (runEnd < end && IsDigit(page_[runEnd]))
            ++runEnd;
        if (runEnd - at > 1 || !IsLetter(page_[at - 1]))
            std::fill(stable_.begin() + static_cast<std::ptrdiff_t>(at),
                      stable_.begin() + static_cast<std::ptrdiff_t>(runEnd), false);
        at = runEnd;
    }
}

// What a script or a style sheet holds is seen by the clean-up but never by a reader; it is
// kept apart so that a headline found only there can be told as such.
// A reference is decoded as the clean-up decodes it; one that stands for nothing is its text.
void PageMarkup::ReadReference(std::size_t begin, std::size_t end, const SeenSink& seen) {
    const std::string_view reference = page_.substr(begin, end - begin);
    if (reference.size() > 1) {
        const std::string decoded = DecodeEntities(reference);
        if (decoded != reference) {
            // A soft hyphen written as a reference is no more seen than one written as itself.
            if (WithoutSoftHyphens(decoded).empty()) {
                std::fill(invisible_.begin() + static_cast<std::ptrdiff_t>(begin),
                          invisible_.begin() + static_cast<std::ptrdiff_t>(end), true);
                return;
            }
            for (std::size_t at = 0; at < decoded.size(); ++at) {
                if (const std::size_t blank = BlankAt(decoded, at))
                    at += blank - 1;
                else
                    seen({decoded[at], begin, end, false});
            }
            return;
        }
    }
    seen({'&', begin, begin + 1, false});
    ReadText(begin + 1, end, seen, false);
}

bool PageMarkup::MarkerMayEndAt(std::size_t at) const {
    if (at == 0 || at > page_.size() || !stable_[at - 1]) return false;
    const char last = page_[at - 1];
    if (last == ' ') return false;
    return at == page_.size() || !stable_[at] || last == '>' || IsHtmlQuote(last) || page_[at] == ' ';
}

bool PageMarkup::MarkerMayStartAt(std::size_t at) const {
    if (at >= page_.size() || !stable_[at]) return false;
    const char first = page_[at];
    if (first == ' ') return false;
    return at == 0 || !stable_[at - 1] || first == '<' || first == '>' || IsHtmlQuote(first) ||
           page_[at - 1] == ' ';
}

} // namespace zorvel
