#include "retrieval/PageMarkup.h"

#include "base/TextHelpers.h"
#include "retrieval/EntityDecoding.h"

#include <algorithm>
#include <array>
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

} // namespace

PageMarkup::PageMarkup(std::string_view page)
    : page_(page), stable_(page.size(), false), invisible_(page.size(), false) {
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
            at = ReadTag(at);
        } else if (rest.front() == '&') {
            at = ReadEntity(at);
        } else {
            // A stray ">" is dropped by the clean-up like white space is hidden by a browser.
            if (IsSpace(rest.front()) || rest.front() == '>')
                invisible_[at] = true;
            else
                seen_.push_back({rest.front(), at, at + 1, false});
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

std::size_t PageMarkup::ReadTag(std::size_t begin) {
    const std::size_t close = page_.find('>', begin + 1);
    if (close == std::string_view::npos) {
        // The clean-up drops everything after a "<" that is never closed.
        std::fill(invisible_.begin() + static_cast<std::ptrdiff_t>(begin), invisible_.end(), true);
        return page_.size();
    }
    const std::size_t end = close + 1;
    MarkMarkup(begin, end);
    std::size_t nameEnd = begin + 1;
    while (nameEnd < close && IsNameChar(page_[nameEnd]))
        ++nameEnd;
    const std::string name = AsciiLower(page_.substr(begin + 1, nameEnd - begin - 1));
    if (const auto href = ReadAttributes(nameEnd, close); href && (name == "a" || name == "link"))
        links_.push_back({href->first, href->second, begin, end, name == "a"});
    MarkDigitRuns(begin, end);

    if (name == "link" && nameEnd == close) {
        // A feed's <link> holds its address as text, up to the next tag.
        const std::size_t textEnd = std::min(page_.find('<', end), page_.size());
        if (textEnd > end) links_.push_back({end, textEnd, begin, end, false});
    }
    if ((name == "script" || name == "style") && page_[close - 1] != '/') return ReadScript(end, name);
    return end;
}

std::optional<std::pair<std::size_t, std::size_t>> PageMarkup::ReadAttributes(std::size_t at,
                                                                              std::size_t end) {
    std::optional<std::pair<std::size_t, std::size_t>> href;
    while (at < end) {
        while (at < end && !IsNameChar(page_[at]))
            ++at;
        const std::size_t nameBegin = at;
        while (at < end && IsNameChar(page_[at]))
            ++at;
        const std::string name = AsciiLower(page_.substr(nameBegin, at - nameBegin));
        if (at >= end || page_[at] != '=') continue;
        ++at;
        std::size_t valueBegin = at;
        std::size_t valueEnd = at;
        if (at < end && IsQuote(page_[at])) {
            valueBegin = at + 1;
            valueEnd = std::min(page_.find(page_[at], valueBegin), end);
            at = std::min(valueEnd + 1, end);
        } else {
            while (valueEnd < end && !IsSpace(page_[valueEnd]))
                ++valueEnd;
            at = valueEnd;
        }
        const bool structural = std::find(kStructuralAttributes.begin(), kStructuralAttributes.end(), name) !=
                                kStructuralAttributes.end();
        if (!structural)
            std::fill(stable_.begin() + static_cast<std::ptrdiff_t>(valueBegin),
                      stable_.begin() + static_cast<std::ptrdiff_t>(valueEnd), false);
        if (name == "href" && valueEnd > valueBegin) href.emplace(valueBegin, valueEnd);
    }
    return href;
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
std::size_t PageMarkup::ReadScript(std::size_t from, std::string_view tagName) {
    const std::string closing = "</" + std::string(tagName);
    std::size_t end = from;
    for (; end < page_.size(); end = page_.find('<', end + 1)) {
        if (AsciiLower(page_.substr(end, closing.size())) == closing) break;
    }
    end = std::min(end, page_.size());
    for (std::size_t at = from; at < end; ++at) {
        if (IsSpace(page_[at]))
            invisible_[at] = true;
        else
            seen_.push_back({page_[at], at, at + 1, true});
    }
    return end;
}

std::size_t PageMarkup::ReadEntity(std::size_t at) {
    const std::size_t semicolon = page_.find(';', at + 1);
    if (semicolon != std::string_view::npos && semicolon - at < kLongestEntity) {
        const std::string_view entity = page_.substr(at, semicolon + 1 - at);
        const std::string decoded = DecodeEntities(entity);
        if (decoded != entity) {
            for (const char c : decoded)
                if (!IsSpace(c)) seen_.push_back({c, at, semicolon + 1, false});
            return semicolon + 1;
        }
    }
    seen_.push_back({'&', at, at + 1, false});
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
    return at == 0 || !stable_[at - 1] || first == '<' || IsQuote(first) || page_[at - 1] == ' ';
}

} // namespace zorvel
