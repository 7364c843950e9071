#include "HeadlineSpotter.h"

#include "pagetext/HtmlScanner.h"
#include "pagetext/TextExtraction.h"

#include <utility>

namespace zorvel {
namespace {

constexpr std::size_t kOccurrencesTried = 5;
constexpr std::string_view kCutMark = "...";

// Typographic quotes and apostrophes, as a browser copies them, stand for the plain ones the
// band often shows ("&#8217;" gives "'"), and the other way round.
char Plain(char c) {
    switch (static_cast<unsigned char>(c)) {
    case 0x91:
    case 0x92:
        return '\'';
    case 0x93:
    case 0x94:
        return '"';
    default:
        return c;
    }
}

// Runs of white space (no-break spaces, tabs and line breaks too) as one space, none at the
// ends, soft hyphens left out; quotes made plain when asked.
std::string Collapsed(std::string_view text, Quotes quotes) {
    std::string out;
    bool afterSpace = true;
    for (const char c : WithoutSoftHyphens(text)) {
        if (IsBlank(c)) {
            if (!afterSpace) out += ' ';
            afterSpace = true;
        } else {
            out += quotes == Quotes::Plain ? Plain(c) : c;
            afterSpace = false;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

} // namespace

std::string WithoutSpaces(std::string_view text) {
    std::string out;
    for (const char c : WithoutSoftHyphens(text))
        if (!IsBlank(c)) out += Plain(c);
    return out;
}

bool SameHeadline(std::string_view extracted, std::string_view wanted, Quotes quotes) {
    const std::string expected = Collapsed(wanted, quotes);
    if (Collapsed(extracted, quotes) == expected) return true;
    if (expected.size() <= kHeadlineLimit || !extracted.ends_with(kCutMark)) return false;
    const std::string kept = Collapsed(extracted.substr(0, extracted.size() - kCutMark.size()), quotes);
    return !kept.empty() && expected.starts_with(kept);
}

HeadlineSpotter::HeadlineSpotter(std::string needle)
    : needle_(std::move(needle)), fallback_(needle_.size(), 0), begins_(needle_.size()) {
    // How much of the headline is still matched when a match breaks off after i + 1
    // characters, so that no character of the page is looked at twice.
    for (std::size_t i = 1, matched = 0; i < needle_.size(); ++i) {
        while (matched > 0 && needle_[i] != needle_[matched])
            matched = fallback_[matched - 1];
        if (needle_[i] == needle_[matched]) ++matched;
        fallback_[i] = matched;
    }
}

void HeadlineSpotter::Take(const PageMarkup::Seen& seen) {
    const char c = Plain(seen.c);
    inAllText_ = Step(inAll_, c) || inAllText_;
    if (seen.inScript) return;
    begins_[shown_ % begins_.size()] = seen.begin;
    ++shown_;
    if (Step(inShown_, c) && places_.size() < kOccurrencesTried)
        places_.push_back({begins_[shown_ % begins_.size()], seen.end});
}

bool HeadlineSpotter::Step(std::size_t& matched, char c) const {
    while (matched > 0 && needle_[matched] != c)
        matched = fallback_[matched - 1];
    if (needle_[matched] == c) ++matched;
    if (matched < needle_.size()) return false;
    matched = fallback_[matched - 1];
    return true;
}

} // namespace zorvel
