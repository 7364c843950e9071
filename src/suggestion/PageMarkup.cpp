#include "suggestion/PageMarkup.h"

#include "pagetext/EntityDecoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>

namespace zorvel {
namespace {

constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";
// The longest entity the clean-up decodes, "&hugesp;", and a little more.
constexpr std::size_t kLongestEntity = 10;

// Attributes whose values name the page's structure rather than its contents; every other
// value (links, titles, dates, alternative texts) may change with the news.
constexpr std::array<std::string_view, 9> kStructuralAttributes = {"class", "id",   "itemprop", "rel", "role",
                                                                   "type",  "name", "property", "lang"};

bool IsSpace(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 32 || byte == 0xA0;
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

bool IsNameChar(char c) {
    return !IsSpace(c) && c != '>' && c != '/' && c != '=' && c != '<';
}

// Names of tags and attributes are compared in any letter case without being copied: a
// hostile page may hold one as long as itself.
bool IsName(std::string_view text, std::string_view lowerName) {
    return std::equal(text.begin(), text.end(), lowerName.begin(), lowerName.end(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

bool IsStructural(std::string_view name) {
    return std::any_of(kStructuralAttributes.begin(), kStructuralAttributes.end(),
                       [name](std::string_view structural) { return IsName(name, structural); });
}

std::size_t NameEnd(std::string_view page, std::size_t tagBegin, std::size_t close) {
    std::size_t nameEnd = tagBegin + 1;
    while (nameEnd < close && IsNameChar(page[nameEnd]))
        ++nameEnd;
    return nameEnd;
}

// Calls back with each attribute given a value between `at` and the tag's closing ">": its
// name, and where the value stands (inside its quotes, if any). A quote never closed runs to
// the end of the tag.
template <typename OnValue>
void ForEachValue(std::string_view page, std::size_t at, std::size_t end, OnValue onValue) {
    const std::string_view tag = page.substr(0, end);
    while (at < end) {
        while (at < end && !IsNameChar(page[at]))
            ++at;
        const std::size_t nameBegin = at;
        while (at < end && IsNameChar(page[at]))
            ++at;
        const std::string_view name = page.substr(nameBegin, at - nameBegin);
        if (at >= end || page[at] != '=') continue;
        ++at;
        std::size_t valueBegin = at;
        std::size_t valueEnd = at;
        if (at < end && IsQuote(page[at])) {
            valueBegin = at + 1;
            valueEnd = std::min(tag.find(page[at], valueBegin), end);
            at = std::min(valueEnd + 1, end);
        } else {
            while (valueEnd < end && !IsSpace(page[valueEnd]))
                ++valueEnd;
            at = valueEnd;
        }
        onValue(name, valueBegin, valueEnd);
    }
}

// Where the last non-empty href value of a tag stands, if any.
std::optional<std::pair<std::size_t, std::size_t>> HrefOf(std::string_view page, std::size_t at,
                                                          std::size_t end) {
    std::optional<std::pair<std::size_t, std::size_t>> href;
    ForEachValue(page, at, end, [&href](std::string_view name, std::size_t valueBegin, std::size_t valueEnd) {
        if (valueEnd > valueBegin && IsName(name, "href")) href.emplace(valueBegin, valueEnd);
    });
    return href;
}

constexpr std::size_t kWordBits = 64;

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

} // namespace

PageMarkup::PageMarkup(std::string_view page, const SeenSink& seen)
    : page_(page), stable_(page.size(), false), invisible_(page.size(), false),
      linkTags_((page.size() + kWordBits - 1) / kWordBits, 0) {
    bool inCdata = false;
    std::size_t at = 0;
    while (at < page_.size()) {
        const std::string_view rest = page_.substr(at);
        if (rest.starts_with(kCdataOpen) || (inCdata && rest.starts_with(kCdataClose))) {
            inCdata = rest.front() == '<';
            const std::size_t size = inCdata ? kCdataOpen.size() : kCdataClose.size();
            MarkMarkup(at, at + size);
            at += size;
        } else if (rest.front() == '<') {
            at = ReadTag(at, seen);
        } else if (rest.front() == '&') {
            at = ReadEntity(at, seen);
        } else {
            // A stray ">" is dropped by the clean-up like white space is hidden by a browser.
            if (IsSpace(rest.front()) || rest.front() == '>')
                invisible_[at] = true;
            else
                seen({rest.front(), at, at + 1, false});
            ++at;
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

std::size_t PageMarkup::ReadTag(std::size_t begin, const SeenSink& seen) {
    const std::size_t close = page_.find('>', begin + 1);
    if (close == std::string_view::npos) {
        // The clean-up drops everything after a "<" that is never closed.
        std::fill(invisible_.begin() + static_cast<std::ptrdiff_t>(begin), invisible_.end(), true);
        return page_.size();
    }
    const std::size_t end = close + 1;
    MarkMarkup(begin, end);
    const std::size_t nameEnd = NameEnd(page_, begin, close);
    const std::string_view name = page_.substr(begin + 1, nameEnd - begin - 1);
    const bool link = IsName(name, "link");
    if ((IsName(name, "a") || link) && HrefOf(page_, nameEnd, close)) SetBit(linkTags_, begin);
    MarkValues(nameEnd, close);
    MarkDigitRuns(begin, end);
    // A comment's words are notes the next version of the template drops or rewrites.
    if (name.starts_with("!--") && end - begin > 7)
        std::fill(stable_.begin() + static_cast<std::ptrdiff_t>(begin + 4),
                  stable_.begin() + static_cast<std::ptrdiff_t>(end - 3), false);

    // A feed's <link> holds its address as text, up to the next tag.
    if (link && nameEnd == close && end < page_.size() && page_[end] != '<') SetBit(linkTags_, begin);
    if (page_[close - 1] == '/') return end;
    if (IsName(name, "script")) return ReadScript(end, "</script", seen);
    if (IsName(name, "style")) return ReadScript(end, "</style", seen);
    return end;
}

// Reads a link again from the tag ReadTag found it in.
PageMarkup::LinkSpot PageMarkup::LinkAt(std::size_t tagBegin) const {
    const std::size_t close = page_.find('>', tagBegin + 1);
    const std::size_t end = close + 1;
    const std::size_t nameEnd = NameEnd(page_, tagBegin, close);
    const bool anchor = IsName(page_.substr(tagBegin + 1, nameEnd - tagBegin - 1), "a");
    if (const auto href = HrefOf(page_, nameEnd, close))
        return LinkSpot{href->first, href->second, tagBegin, end, anchor};
    return LinkSpot{end, std::min(page_.find('<', end), page_.size()), tagBegin, end, false};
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

void PageMarkup::MarkValues(std::size_t begin, std::size_t end) {
    ForEachValue(page_, begin, end,
                 [this](std::string_view name, std::size_t valueBegin, std::size_t valueEnd) {
                     if (!IsStructural(name))
                         std::fill(stable_.begin() + static_cast<std::ptrdiff_t>(valueBegin),
                                   stable_.begin() + static_cast<std::ptrdiff_t>(valueEnd), false);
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
std::size_t PageMarkup::ReadScript(std::size_t from, std::string_view closing, const SeenSink& seen) {
    std::size_t end = from;
    for (; end < page_.size(); end = page_.find('<', end + 1)) {
        if (IsName(page_.substr(end, closing.size()), closing)) break;
    }
    end = std::min(end, page_.size());
    for (std::size_t at = from; at < end; ++at) {
        if (IsSpace(page_[at]))
            invisible_[at] = true;
        else
            seen({page_[at], at, at + 1, true});
    }
    return end;
}

// An entity is decoded only when its ";" comes within the longest entity's length: the search
// for it stops there, so that a page of "&" costs one look at each.
std::size_t PageMarkup::ReadEntity(std::size_t at, const SeenSink& seen) {
    const std::size_t semicolon = page_.substr(at + 1, kLongestEntity - 1).find(';');
    if (semicolon != std::string_view::npos) {
        const std::string_view entity = page_.substr(at, semicolon + 2);
        const std::string decoded = DecodeEntities(entity);
        if (decoded != entity) {
            for (const char c : decoded)
                if (!IsSpace(c)) seen({c, at, at + entity.size(), false});
            return at + entity.size();
        }
    }
    seen({'&', at, at + 1, false});
    return at + 1;
}

bool PageMarkup::MarkerMayEndAt(std::size_t at) const {
    if (at == 0 || at > page_.size() || !stable_[at - 1]) return false;
    const char last = page_[at - 1];
    if (last == ' ') return false;
    return at == page_.size() || !stable_[at] || last == '>' || IsQuote(last) || page_[at] == ' ';
}

bool PageMarkup::MarkerMayStartAt(std::size_t at) const {
    if (at >= page_.size() || !stable_[at]) return false;
    const char first = page_[at];
    if (first == ' ') return false;
    return at == 0 || !stable_[at - 1] || first == '<' || first == '>' || IsQuote(first) ||
           page_[at - 1] == ' ';
}

} // namespace zorvel
