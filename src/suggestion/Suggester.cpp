#include "Suggester.h"

#include "base/TextHelpers.h"
#include "pagetext/HtmlScanner.h"
#include "pagetext/TextExtraction.h"

#include <algorithm>

namespace zorvel {
namespace {

// How far the cut around a headline may move over the markup beside it, and how many of the
// places there are tried.
constexpr std::size_t kMarkupAround = 400;
constexpr std::size_t kCutsTried = 6;

std::vector<SearchMarker> Items(const std::vector<SearchMarker>& prefix, const MarkerChain& chain,
                                const std::string& endMarker) {
    std::vector<SearchMarker> items = prefix;
    for (const auto& marker : chain)
        items.push_back({.text = marker});
    items.push_back({.text = endMarker, .isEnd = true});
    return items;
}

std::size_t Bytes(const std::vector<SearchMarker>& items) {
    std::size_t bytes = 0;
    for (const auto& item : items)
        bytes += item.text.size();
    return bytes;
}

int LastingOf(const std::vector<SearchMarker>& items) {
    int lasting = 0;
    for (const auto& item : items)
        lasting += Lasting(item.text);
    return lasting;
}

// A cut, how much of the page it takes in besides what it extracts, and whether it ends where
// the element it begins in closes.
struct Candidate {
    std::size_t spread;
    bool closesItsElement;
    std::vector<SearchMarker> items;
};

// The tightest cut wins, then the one ending with the element the headline stands in: an outer
// element may hold more than the headline next time (a summary after it). Then the most lasting
// markers, then the fewest.
bool Better(const Candidate& a, const Candidate& b) {
    if (a.spread != b.spread) return a.spread < b.spread;
    if (a.closesItsElement != b.closesItsElement) return a.closesItsElement;
    const int lastingA = LastingOf(a.items);
    const int lastingB = LastingOf(b.items);
    if (lastingA != lastingB) return lastingA > lastingB;
    return a.items.size() != b.items.size() ? a.items.size() < b.items.size()
                                            : Bytes(a.items) < Bytes(b.items);
}

// The lower-case name of the element whose opening tag ends right at `at`; empty when none does.
std::string OpenedAt(std::string_view page, std::size_t at) {
    if (at == 0 || page[at - 1] != '>') return {};
    const std::size_t open = page.rfind('<', at - 1);
    HtmlToken tag;
    if (open == std::string_view::npos || !TagAt(page, open, tag) || tag.end != at ||
        tag.kind != HtmlTokenKind::Tag || tag.closing || tag.name.starts_with('!'))
        return {};
    return AsciiLower(tag.name);
}

// True when an end marker begins with the closing tag of this element.
bool Closes(std::string_view endMarker, std::string_view name) {
    if (name.empty() || endMarker.size() < name.size() + 2 || !endMarker.starts_with("</")) return false;
    if (AsciiLower(endMarker.substr(2, name.size())) != name) return false;
    return endMarker.size() == name.size() + 2 || endMarker[name.size() + 2] == '>' ||
           IsSpaceOrControl(endMarker[name.size() + 2]);
}

std::vector<SearchMarker> BeginMarkers(const std::vector<SearchMarker>& items) {
    std::vector<SearchMarker> markers;
    for (const auto& item : items)
        if (!item.isEnd) markers.push_back(item);
    return markers;
}

} // namespace

// The places a cut may stand before (or after) a text: at the text itself, or further out past
// markup and white space only, so that the cut shows nothing more. Past the text, cuts stand
// between tags, never inside one, whose attributes may come in another order.
std::vector<std::size_t> Suggester::CutsBefore(std::size_t at) const {
    std::vector<std::size_t> cuts;
    const std::string_view page = markup_.Page();
    for (std::size_t place = at + 1;
         place-- > 0 && at - place <= kMarkupAround && cuts.size() < kCutsTried;) {
        if (markup_.MarkerMayEndAt(place) && (place == at || page[place - 1] == '>')) cuts.push_back(place);
        if (place == 0 || !markup_.Invisible(place - 1)) break;
    }
    return cuts;
}

std::vector<std::size_t> Suggester::CutsAfter(std::size_t at) const {
    std::vector<std::size_t> cuts;
    const std::string_view page = markup_.Page();
    for (std::size_t place = at; place - at <= kMarkupAround && cuts.size() < kCutsTried; ++place) {
        if (markup_.MarkerMayStartAt(place) && (place == at || page[place] == '<')) cuts.push_back(place);
        if (!markup_.Invisible(place)) break;
    }
    return cuts;
}

// The best markers that pass the check, which tells how much white space the cut takes in
// besides what it extracts: the `prefix` markers, whose walk stops at `prefixEnd`, then a chain
// of markers that stops at one of `begins`, then an end marker found first at one of `ends`. The
// check gets the chain's last marker and the end marker, with the page from where the chain's
// walk finds that last marker: they cut what the whole chain cuts, without a walk from the top
// of the page for each candidate.
template <typename Check>
std::optional<std::vector<SearchMarker>>
Suggester::Cut(const std::vector<std::size_t>& begins, const std::vector<std::size_t>& ends, Check check,
               const std::vector<SearchMarker>& prefix, std::size_t prefixEnd, WalkOver over) {
    std::optional<Candidate> best;
    for (const std::size_t from : begins) {
        if (from < prefixEnd) continue;
        const auto chain = from == prefixEnd && !prefix.empty() ? std::optional<MarkerChain>(MarkerChain{})
                                                                : finder_.ChainTo(from, prefixEnd, over);
        if (!chain) continue;
        const std::string& last = chain->empty() ? prefix.back().text : chain->back();
        const std::string_view fromLast = markup_.Page().substr(from - last.size());
        const std::string element = OpenedAt(markup_.Page(), from);
        for (const std::size_t to : ends) {
            for (const auto& endMarker : finder_.StartingAt(to)) {
                if (finder_.Find(endMarker, from) != to) continue;
                // Each check runs an extraction, which reads from the chain's last marker to the
                // end marker and a headline's length beyond.
                if (!finder_.Spend(to - from + kMarkupAround))
                    return best ? std::optional(best->items) : std::nullopt;
                const std::vector<SearchMarker> lastTwo = {{.text = last},
                                                           {.text = endMarker, .isEnd = true}};
                if (const auto spread = check(lastTwo, fromLast)) {
                    Candidate candidate{*spread, Closes(endMarker, element),
                                        Items(prefix, *chain, endMarker)};
                    if (!best || Better(candidate, *best)) best = std::move(candidate);
                }
                // A longer end marker at the same place makes the same cut.
                break;
            }
        }
    }
    return best ? std::optional(std::move(best->items)) : std::nullopt;
}

// The cut hugging the headline wins over one taking in the white space around it: the band shows
// the same headline, but a cut that runs on past the heading is more likely to take in something
// else once the page changes.
std::optional<std::vector<SearchMarker>> Suggester::TitleMarkers(std::size_t begin, std::size_t end,
                                                                 std::string_view headline,
                                                                 const std::vector<SearchMarker>& prefix,
                                                                 std::size_t prefixEnd, Quotes quotes) {
    return Cut(
        CutsBefore(begin), CutsAfter(end),
        [&](const std::vector<SearchMarker>& items, std::string_view text) -> std::optional<std::size_t> {
            if (!SameHeadline(ExtractedHeadline(items, text), headline, quotes)) return std::nullopt;
            SearchEntry title;
            title.searchItems = items;
            return SpacesAroundCut(title, text);
        },
        prefix, prefixEnd);
}

std::string Suggester::ExtractedHeadline(const std::vector<SearchMarker>& markers, std::string_view text) {
    SearchEntry title;
    title.searchItems = markers;
    ExtractTitle(title, text);
    return title.value;
}

std::string Suggester::ExtractedLink(const std::vector<SearchMarker>& markers, std::string_view text) {
    SearchEntry link;
    link.searchItems = markers;
    ExtractLink(link, text);
    return link.value;
}

// Markers for the link at `spot`, or for the same link earlier, from `sameFrom` on: a teaser
// whose picture and heading are each wrapped in the same link is best walked to the first.
std::optional<std::vector<SearchMarker>> Suggester::LinkMarkers(const PageMarkup::LinkSpot& spot,
                                                                const std::vector<SearchMarker>& prefix,
                                                                std::size_t prefixEnd, std::size_t sameFrom,
                                                                WalkOver over) {
    const std::string_view wanted = markup_.Page().substr(spot.begin, spot.end - spot.begin);
    std::vector<std::size_t> begins;
    std::vector<std::size_t> ends;
    for (auto same = sameFrom < spot.tagBegin ? markup_.LinkFrom(sameFrom) : std::nullopt;
         same && same->tagBegin < spot.tagBegin && begins.size() < kLinksTried;
         same = markup_.LinkFrom(same->tagBegin + 1)) {
        if (markup_.Page().substr(same->begin, same->end - same->begin) != wanted) continue;
        begins.push_back(same->begin);
        ends.push_back(same->end);
    }
    begins.push_back(spot.begin);
    ends.push_back(spot.end);
    return Cut(
        begins, ends,
        [&](const std::vector<SearchMarker>& items, std::string_view text) {
            return ExtractedLink(items, text) == wanted ? std::optional<std::size_t>(0) : std::nullopt;
        },
        prefix, prefixEnd, over);
}

// Where the walk of these markers from the top of the page stops after each; npos past the first
// one missing.
std::vector<std::size_t> Suggester::Stops(const std::vector<SearchMarker>& markers) {
    std::vector<std::size_t> stops;
    std::size_t at = 0;
    for (const auto& marker : markers) {
        const std::size_t found = at == std::string_view::npos ? at : finder_.Find(marker.text, at);
        at = found == std::string_view::npos ? found : found + marker.text.size();
        stops.push_back(at);
    }
    return stops;
}

std::optional<Suggester::Tied> Suggester::Tie(const std::vector<SearchMarker>& title,
                                              const PageMarkup::LinkSpot& spot, std::size_t begin,
                                              std::size_t end, std::string_view headline) {
    // A teaser around both: a walk to its opening tag leads both entries, so that on a later page
    // neither can land in another teaser.
    const auto teaser = markup_.Around(std::min(begin, spot.tagBegin), kHolders, kElementReach);
    if (teaser && teaser->end >= std::max(end, spot.end)) {
        const std::size_t inside = teaser->inside;
        // Where the next element of its kind opens, markers of this one alone are left out.
        if (const std::size_t next = NextOfItsKind(*teaser); next != std::string_view::npos)
            finder_.Repeats(inside, next);
        if (const auto lead =
                inside <= std::min(begin, spot.tagBegin) ? finder_.ChainTo(inside) : std::nullopt) {
            std::vector<SearchMarker> prefix;
            for (const auto& marker : *lead)
                prefix.push_back({.text = marker});
            auto link = LinkMarkers(spot, prefix, inside, inside);
            auto again = link ? TitleMarkers(begin, end, headline, prefix, inside) : std::nullopt;
            if (again) return Tied{std::move(*again), std::move(*link)};
        }
    }
    const std::vector<SearchMarker> leading = BeginMarkers(title);
    const std::vector<std::size_t> stops = Stops(leading);
    std::size_t kept = 0;
    while (kept < stops.size() && stops[kept] <= spot.begin)
        ++kept;
    const std::vector<SearchMarker> prefix(leading.begin(),
                                           leading.begin() + static_cast<std::ptrdiff_t>(kept));
    const std::size_t linkFrom = kept == 0 ? 0 : stops[kept - 1];
    // A link after the headline, outside its heading: the walk there passes over whatever the
    // teaser holds in between, which may hold another link next time.
    auto link = spot.begin >= end
                    ? LinkMarkers(spot, prefix, linkFrom, std::string_view::npos, WalkOver::OtherElements)
                    : std::nullopt;
    if (!link) link = LinkMarkers(spot, prefix, linkFrom);
    if (!link) return std::nullopt;
    if (kept == leading.size()) return Tied{title, std::move(*link)};
    auto again = TitleMarkers(begin, end, headline, BeginMarkers(*link), spot.begin);
    return Tied{again ? std::move(*again) : title, std::move(*link)};
}

// Where the next element with the same name as this one opens after it; npos when none does. The
// stretch looked over is taken from the search's budget, as any other reading.
std::size_t Suggester::NextOfItsKind(const PageMarkup::Element& element) {
    HtmlToken tag;
    if (!TagAt(markup_.Page(), element.begin, tag)) return std::string_view::npos;
    const std::size_t next = markup_.NextOpening(AsciiLower(tag.name), element.end);
    const std::size_t read = (next == std::string_view::npos ? markup_.Page().size() : next) - element.end;
    return finder_.Spend(read) ? next : std::string_view::npos;
}

} // namespace zorvel
