#include "suggestion/MarkerSuggestion.h"

#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "config/SearchScriptWriter.h"
#include "http/ShownAddress.h"
#include "pagetext/HtmlScanner.h"
#include "pagetext/TextExtraction.h"
#include "suggestion/MarkerChain.h"
#include "suggestion/PageMarkup.h"

#include <algorithm>
#include <array>
#include <span>

namespace zorvel {
namespace {

// How far the cut around a headline may move over the markup beside it, and how many of the
// places there are tried.
constexpr std::size_t kMarkupAround = 400;
constexpr std::size_t kCutsTried = 6;
constexpr std::size_t kOccurrencesTried = 5;
constexpr std::size_t kLinksTried = 3;
// How far from the headline, in page bytes, a link may stand when nothing ties it to the
// headline: further away it belongs to something else.
constexpr std::size_t kNearLink = 2048;
// How far an element around the headline (a feed item, a teaser) may begin before it or end after.
constexpr std::size_t kElementReach = std::size_t{1} << 16;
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

// Where a walk starts when no markers come before it.
constexpr std::size_t kPageTop = 0;

// Headlines compared with their quotes as written, or with all of them made plain.
enum class Quotes { AsWritten, Plain };

// Walks the text as headlines are compared: blank() for each blank character, visible(c) for
// each byte of the others, a typographic quote given as the plain one when asked.
template <typename Blank, typename Text>
void ForEachCompared(std::string_view text, Quotes quotes, Blank blank, Text visible) {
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

// A text as headlines are compared: without its spaces, its quotes made plain. Only finds
// where the headline may stand; whether it was found is told by SameHeadline.
std::string WithoutSpaces(std::string_view text) {
    std::string out;
    ForEachCompared(
        text, Quotes::Plain, [] {}, [&](char c) { out += c; });
    return out;
}

// Runs of white space (no-break spaces, tabs and line breaks too) as one space, none at the
// ends; quotes made plain when asked.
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

// The headline as extracted against the one asked for, white space collapsed and nothing
// looser: the band shows what it extracts. A cut at the band's length limit matches only a
// headline longer than the limit, which the band always cuts. Quotes compared plain only tell
// why a headline was refused.
bool SameHeadline(std::string_view extracted, std::string_view wanted, Quotes quotes = Quotes::AsWritten) {
    const std::string expected = Collapsed(wanted, quotes);
    if (Collapsed(extracted, quotes) == expected) return true;
    if (expected.size() <= kHeadlineLimit || !extracted.ends_with(kCutMark)) return false;
    const std::string kept = Collapsed(extracted.substr(0, extracted.size() - kCutMark.size()), quotes);
    return !kept.empty() && expected.starts_with(kept);
}

std::vector<SearchMarker> Items(const std::vector<SearchMarker>& prefix, const MarkerChain& chain,
                                const std::string& endMarker) {
    std::vector<SearchMarker> items = prefix;
    for (const auto& marker : chain)
        items.push_back({.Text = marker});
    items.push_back({.Text = endMarker, .IsEnd = true});
    return items;
}

std::size_t Bytes(const std::vector<SearchMarker>& items) {
    std::size_t bytes = 0;
    for (const auto& item : items)
        bytes += item.Text.size();
    return bytes;
}

int LastingOf(const std::vector<SearchMarker>& items) {
    int lasting = 0;
    for (const auto& item : items)
        lasting += Lasting(item.Text);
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
        if (!item.IsEnd) markers.push_back(item);
    return markers;
}

// Looks for the headline, spaces left out, in the text a reader sees as the page is read, and
// keeps the page bytes of its first occurrences; and in all of the page's text, scripts
// included. It holds no more than the headline's length, whatever the page's size.
class HeadlineSpotter {
public:
    struct Place {
        std::size_t begin;
        std::size_t end;
    };

    explicit HeadlineSpotter(std::string needle)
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
    void Take(const PageMarkup::Seen& seen) {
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

    const std::vector<Place>& Places() const { return places_; }
    bool InAllText() const { return inAllText_; }

private:
    void TakeOne(const PageMarkup::Seen& seen) {
        const char c = seen.c;
        inAllText_ = Step(inAll_, c) || inAllText_;
        if (seen.inScript) return;
        begins_[shown_ % begins_.size()] = seen.begin;
        ++shown_;
        if (Step(inShown_, c) && places_.size() < kOccurrencesTried)
            places_.push_back({begins_[shown_ % begins_.size()], seen.end});
    }

    bool Step(std::size_t& matched, char c) const {
        while (matched > 0 && needle_[matched] != c)
            matched = fallback_[matched - 1];
        if (needle_[matched] == c) ++matched;
        if (matched < needle_.size()) return false;
        matched = fallback_[matched - 1];
        return true;
    }

    std::string needle_;
    std::vector<PageMarkup::Seen> held_; // the first bytes of what may be a typographic quote
    std::vector<std::size_t> fallback_;
    // Where the last characters shown begin in the page, as many as the headline holds.
    std::vector<std::size_t> begins_;
    std::size_t shown_ = 0;
    std::size_t inShown_ = 0;
    std::size_t inAll_ = 0;
    std::vector<Place> places_;
    bool inAllText_ = false;
};

// An element's opening tag: "<" and its name, then a space, ">" or "/".
bool OpensTag(std::string_view page, std::size_t at, std::string_view name) {
    const std::size_t after = at + 1 + name.size();
    if (after >= page.size() || page[at] != '<') return false;
    if (AsciiLower(page.substr(at + 1, name.size())) != name) return false;
    const char next = page[after];
    return next == '>' || next == '/' || IsSpaceOrControl(next);
}

// Where an element opened before `at` and not closed by then stands: the innermost one of these
// names, and the end of the page if it is never closed. Nothing when none is open.
struct Element {
    std::size_t begin;
    std::size_t end;
};
std::optional<Element> Around(std::string_view page, std::size_t at,
                              std::span<const std::string_view> names) {
    // Only so far on each side, so that a page without such elements is not read over and over.
    const std::size_t lowest = at - std::min(at, kElementReach);
    const std::string_view before = page.substr(lowest, at - lowest);
    const std::string_view after = page.substr(at, kElementReach);
    std::optional<Element> innermost;
    for (const std::string_view name : names) {
        const std::string opening = "<" + std::string(name);
        std::size_t open = before.rfind(opening);
        while (open != std::string_view::npos && !OpensTag(page, lowest + open, name))
            open = open == 0 ? std::string_view::npos : before.substr(0, open).rfind(opening);
        if (open == std::string_view::npos || (innermost && lowest + open < innermost->begin)) continue;
        const std::string closing = "</" + std::string(name);
        if (before.find(closing, open) != std::string_view::npos) continue;
        innermost = Element{lowest + open, at + std::min(after.find(closing), after.size())};
    }
    return innermost;
}

constexpr std::array<std::string_view, 2> kFeedItems = {"item", "entry"};
constexpr std::array<std::string_view, 3> kTeasers = {"article", "li", "tr"};
constexpr std::array<std::string_view, 5> kContainers = {"item", "entry", "article", "li", "tr"};

// A feed item's own link: an Atom link to the item's page (rel "alternate" or none), an RSS
// <link>, else a <guid> the feed does not deny being one. Never a link to the feed itself, its
// comments, an edit form or an enclosure.
std::optional<PageMarkup::LinkSpot> ItemLink(std::string_view page, Element item) {
    std::optional<PageMarkup::LinkSpot> guid;
    HtmlScanner scanner(page, ScriptBodies::AsMarkup, item.begin + 1);
    for (HtmlToken tag; scanner.Next(tag) && tag.begin < item.end;) {
        if (tag.kind != HtmlTokenKind::Tag || tag.closing) continue;
        std::string_view name = tag.name;
        name = name.substr(name.find(':') == std::string_view::npos ? 0 : name.find(':') + 1);
        const std::size_t textEnd = std::min(page.find('<', tag.end), page.size());
        const PageMarkup::LinkSpot text{tag.end, textEnd, tag.begin, tag.end, false};
        auto value = [&](std::string_view attribute) {
            const auto found = FindAttribute(page, tag, attribute);
            return found ? ValueOf(page, *found) : std::string_view();
        };
        if (IsNamed(name, "link")) {
            const std::string_view href = value("href");
            const std::string_view rel = value("rel");
            if (!href.empty() && (rel.empty() || rel == "alternate")) {
                const auto begin = static_cast<std::size_t>(href.data() - page.data());
                return PageMarkup::LinkSpot{begin, begin + href.size(), tag.begin, tag.end, false};
            }
            if (href.empty() && !tag.selfClosing && textEnd > tag.end) return text;
        } else if (IsNamed(name, "guid") && !guid && value("ispermalink") != "false" && textEnd > tag.end) {
            guid = text;
        }
    }
    return guid;
}

class Suggester {
public:
    Suggester(std::string_view page, const PageMarkup::SeenSink& seen)
        : markup_(page, seen), finder_(markup_) {}

    // The places a cut may stand before (or after) a text: at the text itself, or further out
    // past markup and white space only, so that the cut shows nothing more. Past the text, cuts
    // stand between tags, never inside one, whose attributes may come in another order.
    std::vector<std::size_t> CutsBefore(std::size_t at) const {
        std::vector<std::size_t> cuts;
        const std::string_view page = markup_.Page();
        for (std::size_t place = at + 1;
             place-- > 0 && at - place <= kMarkupAround && cuts.size() < kCutsTried;) {
            if (markup_.MarkerMayEndAt(place) && (place == at || page[place - 1] == '>'))
                cuts.push_back(place);
            if (place == 0 || !markup_.Invisible(place - 1)) break;
        }
        return cuts;
    }
    std::vector<std::size_t> CutsAfter(std::size_t at) const {
        std::vector<std::size_t> cuts;
        const std::string_view page = markup_.Page();
        for (std::size_t place = at; place - at <= kMarkupAround && cuts.size() < kCutsTried; ++place) {
            if (markup_.MarkerMayStartAt(place) && (place == at || page[place] == '<')) cuts.push_back(place);
            if (!markup_.Invisible(place)) break;
        }
        return cuts;
    }

    // The best markers that pass the check, which tells how much white space the cut takes in
    // besides what it extracts: the `prefix` markers, whose walk stops at
    // `prefixEnd`, then a chain of markers that stops at one of `begins`, then an end marker
    // found first at one of `ends`. The check gets the chain's last marker and the end marker,
    // with the page from where the chain's walk finds that last marker: they cut what the whole
    // chain cuts, without a walk from the top of the page for each candidate.
    template <typename Check>
    std::optional<std::vector<SearchMarker>>
    Cut(const std::vector<std::size_t>& begins, const std::vector<std::size_t>& ends, Check check,
        const std::vector<SearchMarker>& prefix = {}, std::size_t prefixEnd = kPageTop,
        WalkOver over = WalkOver::Nearby) {
        std::optional<Candidate> best;
        for (const std::size_t from : begins) {
            if (from < prefixEnd) continue;
            const auto chain = from == prefixEnd && !prefix.empty()
                                   ? std::optional<MarkerChain>(MarkerChain{})
                                   : finder_.ChainTo(from, prefixEnd, over);
            if (!chain) continue;
            const std::string& last = chain->empty() ? prefix.back().Text : chain->back();
            const std::string_view fromLast = markup_.Page().substr(from - last.size());
            const std::string element = OpenedAt(markup_.Page(), from);
            for (const std::size_t to : ends) {
                for (const auto& endMarker : finder_.StartingAt(to)) {
                    if (finder_.Find(endMarker, from) != to) continue;
                    // Each check runs an extraction, which reads from the chain's last marker
                    // to the end marker and a headline's length beyond.
                    if (!finder_.Spend(to - from + kMarkupAround))
                        return best ? std::optional(best->items) : std::nullopt;
                    const std::vector<SearchMarker> lastTwo = {{.Text = last},
                                                               {.Text = endMarker, .IsEnd = true}};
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

    // The cut hugging the headline wins over one taking in the white space around it: the band
    // shows the same headline, but a cut that runs on past the heading is more likely to take in
    // something else once the page changes.
    std::optional<std::vector<SearchMarker>> TitleMarkers(std::size_t begin, std::size_t end,
                                                          std::string_view headline,
                                                          const std::vector<SearchMarker>& prefix = {},
                                                          std::size_t prefixEnd = kPageTop,
                                                          Quotes quotes = Quotes::AsWritten) {
        return Cut(
            CutsBefore(begin), CutsAfter(end),
            [&](const std::vector<SearchMarker>& items, std::string_view text) -> std::optional<std::size_t> {
                if (!SameHeadline(ExtractedHeadline(items, text), headline, quotes)) return std::nullopt;
                SearchEntry title;
                title.SearchItems = items;
                return SpacesAroundCut(title, text);
            },
            prefix, prefixEnd);
    }

    static std::string ExtractedHeadline(const std::vector<SearchMarker>& markers, std::string_view text) {
        SearchEntry title;
        title.SearchItems = markers;
        ExtractTitle(title, text);
        return title.Value;
    }

    static std::string ExtractedLink(const std::vector<SearchMarker>& markers, std::string_view text) {
        SearchEntry link;
        link.SearchItems = markers;
        ExtractLink(link, text);
        return link.Value;
    }

    // Markers for the link at `spot`, or for the same link earlier, from `sameFrom` on: a teaser
    // whose picture and heading are each wrapped in the same link is best walked to the first.
    std::optional<std::vector<SearchMarker>> LinkMarkers(const PageMarkup::LinkSpot& spot,
                                                         const std::vector<SearchMarker>& prefix,
                                                         std::size_t prefixEnd,
                                                         std::size_t sameFrom = std::string_view::npos,
                                                         WalkOver over = WalkOver::Nearby) {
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

    // Where the walk of these markers from the top of the page stops after each; npos past the
    // first one missing.
    std::vector<std::size_t> Stops(const std::vector<SearchMarker>& markers) {
        std::vector<std::size_t> stops;
        std::size_t at = 0;
        for (const auto& marker : markers) {
            const std::size_t found = at == std::string_view::npos ? at : finder_.Find(marker.Text, at);
            at = found == std::string_view::npos ? found : found + marker.Text.size();
            stops.push_back(at);
        }
        return stops;
    }

    // The title's and the link's markers, tied: both begin with the same leading markers, so
    // that on a later page both land in the same teaser. The link is found after the title's
    // markers when it follows them, else after those of them that come before it, and then the
    // title is found again after the link's markers.
    struct Tied {
        std::vector<SearchMarker> title;
        std::vector<SearchMarker> link;
    };
    std::optional<Tied> Tie(const std::vector<SearchMarker>& title, const PageMarkup::LinkSpot& spot,
                            std::size_t begin, std::size_t end, std::string_view headline) {
        // A teaser around both: a walk to its opening tag leads both entries, so that on a later
        // page neither can land in another teaser.
        const std::string_view page = markup_.Page();
        const auto teaser = Around(page, std::min(begin, spot.tagBegin), kContainers);
        if (teaser && teaser->end >= std::max(end, spot.end)) {
            const std::size_t inside = page.find('>', teaser->begin) + 1;
            // Where the next element of its kind opens, markers of this one alone are left out.
            if (const std::size_t next = NextOfItsKind(*teaser); next != std::string_view::npos)
                finder_.Repeats(inside, next);
            if (const auto lead =
                    inside <= std::min(begin, spot.tagBegin) ? finder_.ChainTo(inside) : std::nullopt) {
                std::vector<SearchMarker> prefix;
                for (const auto& marker : *lead)
                    prefix.push_back({.Text = marker});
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
        // A link after the headline, outside its heading: the walk there passes over whatever
        // the teaser holds in between, which may hold another link next time.
        auto link = spot.begin >= end
                        ? LinkMarkers(spot, prefix, linkFrom, std::string_view::npos, WalkOver::OtherElements)
                        : std::nullopt;
        if (!link) link = LinkMarkers(spot, prefix, linkFrom);
        if (!link) return std::nullopt;
        if (kept == leading.size()) return Tied{title, std::move(*link)};
        auto again = TitleMarkers(begin, end, headline, BeginMarkers(*link), spot.begin);
        return Tied{again ? std::move(*again) : title, std::move(*link)};
    }

    // Where the next element with the same name as this one opens after it; npos when none does.
    std::size_t NextOfItsKind(Element element) {
        const std::string_view page = markup_.Page();
        HtmlToken tag;
        if (!TagAt(page, element.begin, tag)) return std::string_view::npos;
        const std::string opening = "<" + std::string(tag.name);
        const std::string name = AsciiLower(tag.name);
        std::size_t at = finder_.Find(opening, element.end);
        while (at != std::string_view::npos && !OpensTag(page, at, name))
            at = finder_.Find(opening, at + 1);
        return at;
    }

    // The links that belong to the headline, best first: the anchor around it; else, in a feed,
    // its item's own link and no other; else the links of the teaser around it (an article, a
    // list item, a table row); else the nearest links, when they are near.
    std::vector<PageMarkup::LinkSpot> LinksFor(std::size_t begin, std::size_t end) const {
        const std::string_view page = markup_.Page();
        const auto near = NearestLinks(begin, end);
        if (!near.empty() && near.front().first == 0) return {near.front().second};
        if (const auto item = Around(page, begin, kFeedItems)) {
            if (auto link = ItemLink(page, *item)) return {*link};
            return {};
        }
        std::vector<PageMarkup::LinkSpot> links;
        if (const auto teaser = Around(page, begin, kTeasers)) {
            for (const auto& [distance, spot] : near)
                if (spot.anchor && spot.tagBegin > teaser->begin && spot.tagBegin < teaser->end)
                    links.push_back(spot);
            if (!links.empty()) return links;
        }
        for (const auto& [distance, spot] : near)
            if (distance <= kNearLink) links.push_back(spot);
        return links;
    }

    const PageMarkup& Markup() const { return markup_; }

private:
    // The links around the headline and the nearest others, each with its distance to the
    // headline: 0 for an anchor around it. Only the links that can come first are read, a few on
    // each side of the headline.
    std::vector<std::pair<std::size_t, PageMarkup::LinkSpot>> NearestLinks(std::size_t begin,
                                                                           std::size_t end) const {
        // An anchor opened before the headline is around it when no anchor closes in between.
        const std::size_t lastClose = LastClosingAnchorBefore(end);
        auto mayBeAround = [lastClose](const PageMarkup::LinkSpot& spot) {
            return lastClose == std::string_view::npos || spot.tagEnd > lastClose;
        };
        // Before the headline, going back: the innermost anchors around it and the nearest others.
        std::vector<PageMarkup::LinkSpot> candidates;
        std::size_t around = 0;
        std::size_t others = 0;
        for (auto spot = markup_.LinkBefore(begin);
             spot && (others < kLinksTried || (around < kLinksTried && mayBeAround(*spot)));
             spot = markup_.LinkBefore(spot->tagBegin)) {
            const bool isAround = spot->anchor && mayBeAround(*spot);
            if ((isAround ? around++ : others++) < kLinksTried) candidates.push_back(*spot);
        }
        std::reverse(candidates.begin(), candidates.end());
        // Then the first links within the headline, and the first after it.
        std::size_t within = 0;
        for (auto spot = markup_.LinkFrom(begin); spot && spot->tagBegin < end && within < kLinksTried;
             spot = markup_.LinkFrom(spot->tagBegin + 1), ++within)
            candidates.push_back(*spot);
        std::size_t after = 0;
        for (auto spot = markup_.LinkFrom(end); spot && after < kLinksTried;
             spot = markup_.LinkFrom(spot->tagBegin + 1), ++after)
            candidates.push_back(*spot);

        std::vector<std::pair<std::size_t, PageMarkup::LinkSpot>> ranked;
        for (const auto& spot : candidates) {
            std::size_t distance = 1;
            if (spot.anchor && spot.tagEnd <= begin && mayBeAround(spot))
                distance = 0;
            else if (spot.end <= begin)
                distance = begin - spot.end + 1;
            else if (spot.begin >= end)
                distance = spot.begin - end + 1;
            ranked.emplace_back(distance, spot);
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            // Among anchors around the headline the innermost wins.
            return a.first != b.first ? a.first < b.first
                                      : (a.first == 0 && a.second.tagEnd > b.second.tagEnd);
        });
        if (ranked.size() > kLinksTried) ranked.resize(kLinksTried);
        return ranked;
    }

    std::size_t LastClosingAnchorBefore(std::size_t end) const {
        const std::string_view page = markup_.Page().substr(0, end);
        for (std::size_t at = page.rfind("</"); at != std::string_view::npos;
             at = at == 0 ? std::string_view::npos : page.rfind("</", at - 1)) {
            const std::string_view name = page.substr(at + 2, 2);
            if (name.size() == 2 && (name[0] == 'a' || name[0] == 'A') && (name[1] == '>' || name[1] == ' '))
                return at;
        }
        return std::string_view::npos;
    }

    PageMarkup markup_;
    MarkerFinder finder_;
};

// A caption is one line of the script, without the spaces the reader would trim.
std::string CaptionLine(std::string_view caption, std::string_view searchUrl) {
    std::string line;
    for (const char c : caption)
        line += static_cast<unsigned char>(c) < 32 ? ' ' : c;
    line = TrimSpaces(line);
    if (!line.empty()) return line;
    // Else the host, without the user name and password the address may carry.
    return TrimSpaces(ShownAddress(searchUrl, AddressPart::Host));
}

void Complete(Suggestion& suggestion, const SuggestionRequest& request) {
    const std::string searchUrl = SearchUrlOf(request.address);
    SearchScript script(3);
    script[0].SearchType = PageEntry;
    script[0].Value = searchUrl;
    script[1].SearchType = TitleEntry;
    script[1].Caption = CaptionLine(request.caption, searchUrl);
    script[2].SearchType = LinkEntry;
    script[1].SearchItems = suggestion.titleMarkers;
    script[2].SearchItems = suggestion.linkMarkers;
    suggestion.completedLink = ShownLink(script, 2, suggestion.link);
    suggestion.fragment = SearchScriptText(script);
    suggestion.entries = std::move(script);
    suggestion.found = true;
}

Suggestion Failure(std::string_view reasonUtf8) {
    Suggestion suggestion;
    suggestion.reason = FromUtf8(reasonUtf8);
    return suggestion;
}

} // namespace

std::string SearchUrlOf(std::string_view address) {
    const std::string trimmed = TrimSpaces(address);
    return WebSchemeLength(trimmed) == 7 ? trimmed.substr(7) : trimmed;
}

Suggestion SuggestMarkers(const SuggestionRequest& request, std::string_view pageText) {
    const std::string needle = WithoutSpaces(request.headline);
    if (needle.empty()) return Failure("Le titre à chercher est vide.");
    if (pageText.empty()) return Failure("La page est vide.");

    HeadlineSpotter spotter(needle);
    Suggester suggester(pageText, [&spotter](const PageMarkup::Seen& seen) { spotter.Take(seen); });
    if (spotter.Places().empty()) {
        if (spotter.InAllText())
            return Failure("Ce titre ne figure dans la page qu'à l'intérieur d'un script.");
        return Failure("Ce titre ne figure pas dans le texte de la page.");
    }

    Suggestion suggestion = Failure("Aucun marqueur durable ne permet d'extraire ce titre.");
    bool cut = false;
    for (const auto& [begin, end] : spotter.Places()) {
        auto title = suggester.TitleMarkers(begin, end, request.headline);
        if (!title) continue;
        cut = true;
        const auto links = suggester.LinksFor(begin, end);
        suggestion = Failure(links.empty() ? "Aucun lien près du titre."
                                           : "Aucun lien ne peut être extrait près de ce titre.");
        for (const auto& spot : links) {
            auto tied = suggester.Tie(*title, spot, begin, end, request.headline);
            if (!tied) continue;
            // What the band will show is checked once more, whole: a suggestion whose entries do
            // not give the asked headline and its link is never offered.
            const std::string link(pageText.substr(spot.begin, spot.end - spot.begin));
            const std::string headline = Suggester::ExtractedHeadline(tied->title, pageText);
            if (!SameHeadline(headline, request.headline) ||
                Suggester::ExtractedLink(tied->link, pageText) != link)
                continue;
            suggestion.headline = headline;
            suggestion.titleMarkers = std::move(tied->title);
            suggestion.linkMarkers = std::move(tied->link);
            suggestion.link = link;
            suggestion.reason.clear();
            Complete(suggestion, request);
            return suggestion;
        }
    }
    // A headline the band would show with other quotes or apostrophes than those asked for.
    const auto& first = spotter.Places().front();
    if (!cut)
        if (const auto loose =
                suggester.TitleMarkers(first.begin, first.end, request.headline, {}, kPageTop, Quotes::Plain))
            return Failure(
                std::string("Le bandeau affiche ce titre avec d'autres guillemets ou apostrophes : ") +
                Suggester::ExtractedHeadline(*loose, pageText));
    return suggestion;
}

} // namespace zorvel
