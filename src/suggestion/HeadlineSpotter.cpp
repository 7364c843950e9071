#include "HeadlineSpotter.h"

#include "pagetext/HtmlScanner.h"
#include "pagetext/TextExtraction.h"

#include <array>
#include <optional>
#include <utility>

namespace zorvel {
namespace {

constexpr std::size_t kOccurrencesTried = 5;
constexpr std::string_view kCutMark = "...";

// Typographic quotes and apostrophes, as a browser copies them, stand for the plain ones the
// band often shows ("&#8217;" gives "'"), and the other way round: the plain quote the
// character at text[at] stands for, and its length in bytes; nothing for any other character.
std::optional<std::pair<char, std::size_t>> PlainQuoteAt(std::string_view text, std::size_t at) {
    static constexpr std::array<std::pair<std::string_view, char>, 4> kQuotes = {{
        {"\u2018", '\''},
        {"\u2019", '\''},
        {"\u201C", '"'},
        {"\u201D", '"'},
    }};
    for (const auto& [quote, plain] : kQuotes)
        if (text.substr(at, quote.size()) == quote) return std::pair{plain, quote.size()};
    return std::nullopt;
}

// Walks the text as headlines are compared, soft hyphens left out: blank() for each blank
// character, visible(c) for each byte of the others, a typographic quote given as the plain one
// when asked.
template <typename Blank, typename Text>
void ForEachCompared(std::string_view original, Quotes quotes, Blank blank, Text visible) {
    const std::string text = WithoutSoftHyphens(original);
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = BlankAt(text, at)) {
            blank();
            at += length;
        } else if (const auto quote = quotes == Quotes::Plain ? PlainQuoteAt(text, at) : std::nullopt) {
            visible(quote->first);
            at += quote->second;
        } else {
            visible(text[at++]);
        }
    }
}

// Runs of white space (no-break spaces, tabs and line breaks too) as one space, none at the
// ends, soft hyphens left out; quotes made plain when asked.
std::string Collapsed(std::string_view text, Quotes quotes) {
    std::string out;
    bool afterSpace = true;
    ForEachCompared(
        text, quotes,
        [&] {
            if (!afterSpace) out += ' ';
            afterSpace = true;
        },
        [&](char c) {
            out += c;
            afterSpace = false;
        });
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

} // namespace

std::string WithoutSpaces(std::string_view text) {
    std::string out;
    ForEachCompared(
        text, Quotes::Plain, [] {}, [&](char c) { out += c; });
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

// A typographic quote arrives a byte at a time; it is matched as the plain one it stands for.
void HeadlineSpotter::Take(const PageMarkup::Seen& seen) {
    held_.push_back(seen);
    std::string bytes;
    for (const auto& byte : held_)
        bytes += byte.c;
    if (const auto quote = PlainQuoteAt(bytes, 0); quote && quote->second == bytes.size()) {
        TakeOne({quote->first, held_.front().begin, seen.end, seen.inScript});
        held_.clear();
    } else if (bytes.size() >= 3 || !std::string_view("\xE2\x80").starts_with(bytes)) {
        for (const auto& byte : held_)
            TakeOne(byte);
        held_.clear();
    }
}

void HeadlineSpotter::TakeOne(const PageMarkup::Seen& seen) {
    const char c = seen.c;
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
