#include "retrieval/MarkerSuggestion.h"

#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "retrieval/MarkerChain.h"
#include "retrieval/PageMarkup.h"
#include "retrieval/ShownAddress.h"
#include "retrieval/TextExtraction.h"

#include <algorithm>

namespace zorvel {
namespace {

// How far the cut around a headline may move over the markup beside it, and how many of the
// places there are tried.
constexpr std::size_t kMarkupAround = 400;
constexpr std::size_t kCutsTried = 6;
constexpr std::size_t kOccurrencesTried = 5;
constexpr std::size_t kLinksTried = 3;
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

bool IsLooseSpace(char c) {
    return static_cast<unsigned char>(c) <= 32 || static_cast<unsigned char>(c) == 0xA0;
}

// A text as headlines are compared: without its spaces, its quotes made plain.
std::string WithoutSpaces(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (!IsLooseSpace(c)) out += Plain(c);
    return out;
}

// The headline as extracted against the one asked for: spaces compared loosely, and a headline
// the band cuts at its length limit matches the one it was cut from.
bool SameHeadline(std::string_view extracted, std::string_view wanted) {
    const std::string got = WithoutSpaces(extracted);
    const std::string expected = WithoutSpaces(wanted);
    if (got == expected) return true;
    if (!extracted.ends_with(kCutMark)) return false;
    const std::string kept = WithoutSpaces(extracted.substr(0, extracted.size() - kCutMark.size()));
    return !kept.empty() && expected.starts_with(kept);
}

std::vector<SearchMarker> Items(const MarkerChain& chain, const std::string& endMarker) {
    std::vector<SearchMarker> items;
    for (const auto& marker : chain)
        items.push_back({marker, false, false});
    items.push_back({endMarker, false, true});
    return items;
}

std::size_t Bytes(const std::vector<SearchMarker>& items) {
    std::size_t bytes = 0;
    for (const auto& item : items)
        bytes += item.Text.size();
    return bytes;
}

bool Shorter(const std::vector<SearchMarker>& a, const std::vector<SearchMarker>& b) {
    return a.size() != b.size() ? a.size() < b.size() : Bytes(a) < Bytes(b);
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

    void Take(const PageMarkup::Seen& seen) {
        const char c = Plain(seen.c);
        inAllText_ = Step(inAll_, c) || inAllText_;
        if (seen.inScript) return;
        begins_[shown_ % begins_.size()] = seen.begin;
        ++shown_;
        if (Step(inShown_, c) && places_.size() < kOccurrencesTried)
            places_.push_back({begins_[shown_ % begins_.size()], seen.end});
    }

    const std::vector<Place>& Places() const { return places_; }
    bool InAllText() const { return inAllText_; }

private:
    bool Step(std::size_t& matched, char c) const {
        while (matched > 0 && needle_[matched] != c)
            matched = fallback_[matched - 1];
        if (needle_[matched] == c) ++matched;
        if (matched < needle_.size()) return false;
        matched = fallback_[matched - 1];
        return true;
    }

    std::string needle_;
    std::vector<std::size_t> fallback_;
    // Where the last characters shown begin in the page, as many as the headline holds.
    std::vector<std::size_t> begins_;
    std::size_t shown_ = 0;
    std::size_t inShown_ = 0;
    std::size_t inAll_ = 0;
    std::vector<Place> places_;
    bool inAllText_ = false;
};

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

    // The shortest markers that pass the check: a chain of markers that stops at one of `begins`,
    // then an end marker found first at one of `ends`. The check gets the chain's last marker and
    // the end marker, with the page from where the chain's walk finds that last marker: they cut
    // what the whole chain cuts, without a walk from the top of the page for each candidate.
    template <typename Check>
    std::optional<std::vector<SearchMarker>> Cut(const std::vector<std::size_t>& begins,
                                                 const std::vector<std::size_t>& ends, Check check) {
        std::optional<std::vector<SearchMarker>> best;
        for (const std::size_t from : begins) {
            const auto chain = finder_.ChainTo(from);
            if (!chain) continue;
            const std::string_view fromLast = markup_.Page().substr(from - chain->back().size());
            for (const std::size_t to : ends) {
                for (const auto& endMarker : finder_.StartingAt(to)) {
                    if (finder_.Find(endMarker, from) != to) continue;
                    // Each check runs an extraction, which reads from the chain's last marker
                    // to the end marker and a headline's length beyond.
                    if (!finder_.Spend(to - from + kMarkupAround)) return best;
                    const std::vector<SearchMarker> lastTwo = {{chain->back(), false, false},
                                                               {endMarker, false, true}};
                    if (check(lastTwo, fromLast)) {
                        auto items = Items(*chain, endMarker);
                        if (!best || Shorter(items, *best)) best = std::move(items);
                    }
                    // A longer end marker at the same place makes the same cut.
                    break;
                }
            }
        }
        return best;
    }

    // Cuts that take in white space around the headline are taken only when no closer cut works:
    // the band shows the same headline, but a cut hugging it is more likely to hold when the page
    // changes.
    std::optional<std::vector<SearchMarker>> TitleMarkers(std::size_t begin, std::size_t end,
                                                          std::string_view headline) {
        for (const bool trimmed : {true, false}) {
            auto markers = Cut(CutsBefore(begin), CutsAfter(end),
                               [&](const std::vector<SearchMarker>& items, std::string_view text) {
                                   if (!SameHeadline(ExtractedHeadline(items, text), headline)) return false;
                                   SearchEntry title;
                                   title.SearchItems = items;
                                   return !trimmed || !CutTakesInSpaces(title, text);
                               });
            if (markers) return markers;
        }
        return std::nullopt;
    }

    static std::string ExtractedHeadline(const std::vector<SearchMarker>& markers, std::string_view text) {
        SearchEntry title;
        title.SearchItems = markers;
        ExtractTitle(title, text);
        return title.Value;
    }

    std::optional<std::vector<SearchMarker>> LinkMarkers(const PageMarkup::LinkSpot& spot) {
        const std::string_view wanted = markup_.Page().substr(spot.begin, spot.end - spot.begin);
        return Cut({spot.begin}, {spot.end},
                   [&](const std::vector<SearchMarker>& items, std::string_view text) {
                       SearchEntry link;
                       link.SearchItems = items;
                       ExtractLink(link, text);
                       return link.Value == wanted;
                   });
    }

    // The link of the anchor around the headline first, then the others, nearest first. Only the
    // links that can come first are read, a few on each side of the headline.
    std::vector<PageMarkup::LinkSpot> LinksFor(std::size_t begin, std::size_t end) const {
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
        std::vector<PageMarkup::LinkSpot> spots;
        for (std::size_t i = 0; i < ranked.size() && i < kLinksTried; ++i)
            spots.push_back(ranked[i].second);
        return spots;
    }

    const PageMarkup& Markup() const { return markup_; }

private:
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

std::string ScriptLine(const char* key, std::string_view value) {
    return std::string(key) + "=" + std::string(value) + "\r\n";
}

std::string MarkerLines(const std::vector<SearchMarker>& items) {
    std::string lines;
    for (const auto& item : items)
        lines += ScriptLine(item.IsEnd ? "SEARCHITEMEND" : "SEARCHITEM", item.Text);
    return lines;
}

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
    suggestion.fragment = ScriptLine("SEARCHTYPE", "2") + ScriptLine("SEARCHURL", searchUrl) +
                          ScriptLine("SEARCHTYPE", "0") + ScriptLine("CAPTION", script[1].Caption) +
                          MarkerLines(suggestion.titleMarkers) + ScriptLine("SEARCHTYPE", "1") +
                          MarkerLines(suggestion.linkMarkers);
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
    for (const auto& [begin, end] : spotter.Places()) {
        auto title = suggester.TitleMarkers(begin, end, request.headline);
        if (!title) continue;
        suggestion = Failure("Aucun lien ne peut être extrait près de ce titre.");
        for (const auto& spot : suggester.LinksFor(begin, end)) {
            if (auto link = suggester.LinkMarkers(spot)) {
                suggestion.headline = Suggester::ExtractedHeadline(*title, pageText);
                suggestion.titleMarkers = std::move(*title);
                suggestion.linkMarkers = std::move(*link);
                suggestion.link = std::string(pageText.substr(spot.begin, spot.end - spot.begin));
                suggestion.reason.clear();
                Complete(suggestion, request);
                return suggestion;
            }
        }
    }
    return suggestion;
}

} // namespace zorvel
