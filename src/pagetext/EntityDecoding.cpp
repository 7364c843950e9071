#include "pagetext/EntityDecoding.h"

#include "HtmlNamedReferences.h"
#include "base/Cp1252.h"
#include "pagetext/BandEntities.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zorvel {
namespace {

// Up to eight characters packed into a number, the first in the lowest byte, so that an entity
// is compared with the text in one step.
constexpr std::size_t kPacked = 8;

// The decoding takes the text one "&" at a time, and compares packed entities; these are what
// make that exact.
constexpr bool EveryEntityHoldsOneLeadingAmpersand() {
    return std::ranges::all_of(kBandEntities, [](const EntityRow& row) {
        return row.entity.size() > 1 && row.entity.find_last_of('&') == 0;
    });
}
constexpr bool OnlyAmpersandGivesAmpersand() {
    return std::ranges::all_of(kBandEntities, [](const EntityRow& row) {
        return row.replacement == "&" || row.replacement.find('&') == std::string_view::npos;
    });
}
constexpr bool EveryEntityIsShort() {
    return std::ranges::all_of(kBandEntities,
                               [](const EntityRow& row) { return row.entity.size() - 1 <= kPacked; });
}
static_assert(EveryEntityHoldsOneLeadingAmpersand());
static_assert(EveryEntityIsShort());
static_assert(OnlyAmpersandGivesAmpersand());

// How many characters after an "&" its decoding can look at: in each pass a row may give the
// "&" back (as "&amp;" does) before a last row replaces it for good.
constexpr std::size_t LongestReach() {
    std::size_t givingBack = 0;
    std::size_t longest = 0;
    for (const EntityRow& row : kBandEntities) {
        if (row.replacement == "&") givingBack += row.entity.size() - 1;
        longest = std::max(longest, row.entity.size() - 1);
    }
    return 2 * givingBack + longest;
}
// The longest reference the last pass reads: a name, or a number with as many digits, between
// "&" and ";". Longer numbers (leading zeros only could make one) stay as written.
constexpr std::size_t kLongestReference = kLongestReferenceName + 2;
constexpr std::size_t kReach = std::max(LongestReach(), kLongestReference);

constexpr bool NamesAreSorted() {
    return std::ranges::is_sorted(kHtmlNamedReferences, {}, &NamedReference::name);
}
static_assert(NamesAreSorted());

unsigned char FoldCase(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Entities are matched as written first, then with their letter case folded.
enum class LetterCase { AsWritten, Folded };

std::uint64_t Pack(std::string_view text, LetterCase letterCase) {
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < text.size() && i < kPacked; ++i)
        packed |= std::uint64_t{letterCase == LetterCase::Folded ? FoldCase(text[i])
                                                                 : static_cast<unsigned char>(text[i])}
                  << (8 * i);
    return packed;
}

// A row as it is tried at an "&": what follows the "&" in its entity, packed as written and
// with letter case folded.
struct Candidate {
    std::uint64_t exact;
    std::uint64_t folded;
    std::uint64_t mask;
    std::size_t length;
    std::size_t row;
};

// For each character that can follow "&" (letter case folded), the rows whose entity goes on
// with it, in table order: an "&" only ever has to be tried against a handful of rows.
using CandidatesByLead = std::array<std::vector<Candidate>, 256>;

const CandidatesByLead& Candidates() {
    static const CandidatesByLead candidates = [] {
        CandidatesByLead built;
        for (std::size_t row = 0; row < kBandEntities.size(); ++row) {
            const std::string_view tail = kBandEntities[row].entity.substr(1);
            const std::uint64_t mask =
                tail.size() == kPacked ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * tail.size())) - 1;
            built[FoldCase(tail[0])].push_back(
                {Pack(tail, LetterCase::AsWritten), Pack(tail, LetterCase::Folded), mask, tail.size(), row});
        }
        return built;
    }();
    return candidates;
}

struct Decoded {
    std::string replacement;  // what the "&" and the characters consumed become
    std::size_t consumed = 0; // how many characters after the "&" are replaced
};

} // namespace

std::string NumericReferenceText(std::uint32_t code) {
    const bool invalid = code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF;
    if (invalid) return "?";
    if (code >= 0x80 && code <= 0x9F) return Windows1252ToUtf8(std::string(1, static_cast<char>(code)));
    std::string text;
    AppendUtf8(text, static_cast<char32_t>(code));
    return text;
}

namespace {

int DigitValue(char c, bool hexadecimal) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hexadecimal) return -1;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The last pass: a numeric reference, or a named one of HTML in its exact letter case, read
// from what follows an "&" the table left alone (tail). Only references closed by ";" count.
std::optional<Decoded> DecodeReference(std::string_view tail) {
    const std::size_t semicolon = tail.substr(0, kLongestReference).find(';');
    if (semicolon == std::string_view::npos || semicolon == 0) return std::nullopt;
    const std::string_view body = tail.substr(0, semicolon);
    if (body.front() != '#') {
        const std::optional<std::string_view> text = NamedReferenceText(body);
        if (!text) return std::nullopt;
        return Decoded{std::string(*text), semicolon + 1};
    }
    const bool hexadecimal = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hexadecimal ? 2 : 1);
    if (digits.empty()) return std::nullopt;
    std::uint32_t code = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c, hexadecimal);
        if (digit < 0) return std::nullopt;
        // Past the last character the exact value no longer matters.
        code = std::min<std::uint32_t>(code * (hexadecimal ? 16 : 10) + static_cast<std::uint32_t>(digit),
                                       0x110000);
    }
    return Decoded{NumericReferenceText(code), semicolon + 1};
}

// Runs every row of both passes over the stretch of text that starts at one "&" and runs to
// the next one (tail is what follows the "&", of which kReach characters are enough), then, if
// no row matched, the last pass.
//
// Stretches can be decoded one by one because every entity starts with its only "&", so no
// match reaches past the next "&"; the one replacement that yields an "&" gives it back in the
// same place; and no other replacement makes text that an entity could run into from the left.
// An "&" a row gave back, as "&amp;" does, is text: "&amp;#39;" stays "&#39;", as a browser
// shows it.
Decoded DecodeStretch(std::string_view tail) {
    const CandidatesByLead& candidates = Candidates();
    Decoded decoded{"&", 0};
    for (const LetterCase letterCase : {LetterCase::AsWritten, LetterCase::Folded}) {
        const bool ignoreCase = letterCase == LetterCase::Folded;
        std::size_t nextRow = 0;
        bool matched = true;
        while (matched && decoded.consumed < tail.size()) {
            matched = false;
            const std::string_view rest = tail.substr(decoded.consumed);
            const std::uint64_t packed = Pack(rest, letterCase);
            for (const Candidate& candidate : candidates[FoldCase(rest.front())]) {
                if (candidate.row < nextRow || candidate.length > rest.size()) continue;
                if (((ignoreCase ? candidate.folded : candidate.exact) ^ packed) & candidate.mask) continue;
                const EntityRow& entity = kBandEntities[candidate.row];
                decoded.consumed += candidate.length;
                // Any other replacement leaves no "&", so no later row can match here.
                if (entity.replacement != "&") return {std::string(entity.replacement), decoded.consumed};
                nextRow = candidate.row + 1;
                matched = true;
                break;
            }
        }
    }
    if (decoded.consumed == 0) {
        if (const auto reference = DecodeReference(tail)) return *reference;
    }
    return decoded;
}

} // namespace

std::optional<std::string_view> NamedReferenceText(std::string_view name) {
    const auto* found = std::ranges::lower_bound(kHtmlNamedReferences, name, {}, &NamedReference::name);
    if (found == kHtmlNamedReferences.end() || found->name != name) return std::nullopt;
    return found->text;
}

std::size_t LongestReferenceName() {
    return kLongestReferenceName;
}

void EntityDecoder::Append(std::string_view text) {
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        AppendPlain(text.substr(0, amp));
        if (amp == std::string_view::npos) return;
        AppendAmpersand();
        text.remove_prefix(amp + 1);
    }
}

void EntityDecoder::AppendAmpersand() {
    Settle(); // the stretch before ends here
    pending_ = out_.size();
    out_ += '&';
}

void EntityDecoder::AppendPlain(std::string_view text) {
    if (pending_ != std::string::npos) {
        // Hold only as much after a pending "&" as its decoding can look at, so that replacing
        // it moves a few characters, not the rest of the text.
        const std::size_t room = pending_ + 1 + kReach - out_.size();
        if (text.size() < room) {
            out_.append(text);
            return;
        }
        out_.append(text.substr(0, room));
        text.remove_prefix(room);
        Settle();
    }
    out_.append(text);
}

void EntityDecoder::Settle() {
    if (pending_ == std::string::npos) return;
    const Decoded decoded = DecodeStretch(std::string_view(out_).substr(pending_ + 1));
    out_.replace(pending_, 1 + decoded.consumed, decoded.replacement);
    pending_ = std::string::npos;
}

std::string DecodeLinkReferences(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        decoded.append(text.substr(0, amp));
        if (amp == std::string_view::npos) break;
        text.remove_prefix(amp + 1);
        const auto reference = DecodeReference(text);
        decoded.append(reference ? reference->replacement : "&");
        if (reference) text.remove_prefix(reference->consumed);
    }
    return decoded;
}

std::string DecodeEntities(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    EntityDecoder decoder(decoded);
    decoder.Append(text);
    decoder.Finish();
    return decoded;
}

} // namespace zorvel
