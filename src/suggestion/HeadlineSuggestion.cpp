#include "suggestion/HeadlineSuggestion.h"

#include "HeadlineSpotter.h"
#include "PageTeasers.h"
#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "config/SearchScriptWriter.h"
#include "http/ShownAddress.h"
#include "pagetext/EntityDecoding.h"
#include "pagetext/HtmlScanner.h"
#include "pagetext/TextExtraction.h"
#include "suggestion/HeadlineList.h"

#include <algorithm>
#include <optional>

namespace zorvel {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
// The most elements a walk steps over to reach its headline: past that the list is too long for
// a walk that lasts.
constexpr std::size_t kMostSteps = 40;
constexpr std::size_t kShortestBareName = 4;
// How many headlines of the main list are tried, in turn, when none is asked for, and how many
// other lists after it.
constexpr std::size_t kStartsTried = 5;
constexpr std::size_t kOtherListsTried = 3;
// How many headlines above an asked one in its list are tried as the start of a walk down to it.
constexpr std::size_t kWalkStartsTried = 3;

// Markers that open each element of the run and, as far as the page says, only them: the tag's
// name, then also as much of the opening tag as they all begin with (their classes and other
// attributes), cut before any digit, which ids and dates hold, and before any link. The bare name
// lasts when classes change; the attributes tell the list from other elements of its name.
std::vector<std::string> StepMarkers(std::string_view page, const TeaserRun& run) {
    std::optional<std::string> bare;
    std::optional<std::string> classed;
    auto keepCommon = [](std::optional<std::string>& common, std::string opening) {
        if (!common) {
            common = std::move(opening);
            return;
        }
        const auto differ = std::ranges::mismatch(*common, opening);
        common->erase(static_cast<std::size_t>(differ.in1 - common->begin()));
    };
    std::size_t name = 0;
    for (const Teaser& teaser : run.teasers) {
        HtmlToken tag;
        if (!TagAt(page, teaser.itemBegin, tag) || tag.attributesBegin >= tag.end) return {};
        name = tag.attributesBegin - tag.begin;
        // A blank after the name would be trimmed from the script's line: the name alone, then.
        const bool closes = page[tag.attributesBegin] == '>';
        keepCommon(bare, std::string(Between(page, tag.begin, tag.attributesBegin + (closes ? 1 : 0))));
        keepCommon(classed, std::string(Between(page, tag.begin, tag.end)));
    }
    std::vector<std::string> markers;
    // A short name alone would stop at longer ones too: "<li" at "<link".
    if (bare && bare->size() >= name && (bare->back() == '>' || name >= kShortestBareName))
        markers.push_back(*bare);
    if (classed) {
        // Up to where the elements differ, and never into a link, an id or a date.
        classed->erase(std::min(classed->size(), classed->find_first_of("0123456789")));
        for (const std::string_view link : {"href=", "src="})
            if (const std::size_t at = AsciiLower(*classed).find(link); at != std::string::npos)
                classed->erase(std::min(classed->size(), at + link.size() + 1));
        while (!classed->empty() && IsSpaceOrControl(classed->back()))
            classed->pop_back();
        if (classed->size() > name + 1 && classed != bare) markers.push_back(*classed);
    }
    return markers;
}

struct Entries {
    std::vector<SearchMarker> title;
    std::vector<SearchMarker> link;
};

bool Gives(const Entries& entries, std::string_view page, const Teaser& teaser) {
    SearchEntry title;
    title.searchType = TitleEntry;
    title.searchItems = entries.title;
    SearchEntry link;
    link.searchType = LinkEntry;
    link.searchItems = entries.link;
    return TitleFrom(title, page, "") == teaser.text &&
           LinkFrom(link, page) == Between(page, teaser.hrefBegin, teaser.hrefEnd);
}

// Where the walk of the markers from the top of the page finds each one; npos past the first
// one missing.
std::vector<std::size_t> Finds(const std::vector<SearchMarker>& markers, std::string_view page) {
    std::vector<std::size_t> finds;
    for (std::size_t i = 0, at = 0; i < markers.size(); ++i) {
        const std::size_t found = at == kNone ? kNone : page.find(markers[i].text, at);
        at = found == kNone ? kNone : found + markers[i].text.size();
        finds.push_back(found);
    }
    return finds;
}

// The markers walked down to another element of the list: the markers that lead to the list,
// then the step marker as often as it takes to reach the element, then the markers that cut the
// headline out of it. Each way of parting the markers is tried, the longest lead first; and
// first without the markers that the first element's opening tag holds, where the step marker
// already stands, since a teaser further down may open with other classes ("teaser--video").
std::vector<std::vector<SearchMarker>> Stepped(const std::vector<SearchMarker>& markers,
                                               std::string_view page, const std::string& step,
                                               std::size_t from, std::size_t to) {
    std::vector<std::vector<SearchMarker>> tries;
    if (markers.empty() || !markers.back().isEnd) return tries;
    const std::vector<std::size_t> finds = Finds(markers, page);
    const std::size_t fromTagEnd = std::min(page.find('>', from), page.size());
    for (std::size_t lead = markers.size() - 1; lead-- > 0;) {
        const std::size_t at = lead == 0 ? 0 : finds[lead - 1];
        if (at == kNone || at + (lead == 0 ? 0 : markers[lead - 1].text.size()) > from) continue;
        std::size_t steps = 0;
        bool reached = false;
        for (std::size_t found = page.find(step, at);
             !reached && found != kNone && found <= to && steps < kMostSteps;
             found = page.find(step, found + step.size())) {
            ++steps;
            reached = found == to;
        }
        if (!reached) continue;
        std::vector<SearchMarker> walked(markers.begin(),
                                         markers.begin() + static_cast<std::ptrdiff_t>(lead));
        walked.insert(walked.end(), steps, SearchMarker{.text = step});
        std::vector<SearchMarker> inside = walked;
        for (std::size_t i = lead; i < markers.size(); ++i)
            if (markers[i].isEnd || finds[i] == kNone || finds[i] >= fromTagEnd) inside.push_back(markers[i]);
        walked.insert(walked.end(), markers.begin() + static_cast<std::ptrdiff_t>(lead), markers.end());
        if (inside != walked) tries.push_back(std::move(inside));
        tries.push_back(std::move(walked));
    }
    return tries;
}

// Entries that give this element's headline and its own link: the first headline's markers
// walked down the list, else markers of its own.
std::optional<Entries> EntriesFor(const Suggestion& first, const SuggestionRequest& request,
                                  std::string_view page, const std::vector<std::string>& steps,
                                  std::size_t from, const Teaser& teaser) {
    for (const std::string& step : steps) {
        const auto titles = Stepped(first.titleMarkers, page, step, from, teaser.itemBegin);
        const auto links = Stepped(first.linkMarkers, page, step, from, teaser.itemBegin);
        for (const auto& title : titles)
            for (const auto& link : links)
                if (Entries entries{title, link}; Gives(entries, page, teaser)) return entries;
    }
    SuggestionRequest own = request;
    own.headline = teaser.text;
    Suggestion alone = SuggestMarkers(own, page);
    if (!alone.found) return std::nullopt;
    Entries entries{std::move(alone.titleMarkers), std::move(alone.linkMarkers)};
    if (!Gives(entries, page, teaser)) return std::nullopt;
    return entries;
}

// The run that holds the first headline, and where in it: the main list first.
std::optional<std::pair<const TeaserRun*, std::size_t>>
Place(const PageTeasers& teasers, std::string_view page, const Suggestion& first) {
    for (const TeaserRun& run : teasers.runs)
        for (std::size_t i = 0; i < run.teasers.size(); ++i)
            if (run.teasers[i].text == first.headline &&
                Between(page, run.teasers[i].hrefBegin, run.teasers[i].hrefEnd) == first.link)
                return std::pair{&run, i};
    return std::nullopt;
}

// The run's teasers, followed on, while fewer than `wanted`, by those of the next runs down the
// page whose elements open as its own do, attributes and all: a page may part one list into boxes
// of a few teasers each.
std::vector<Teaser> ListOn(const PageTeasers& teasers, const TeaserRun& run, std::string_view page,
                           const std::vector<std::string>& steps, std::size_t wanted) {
    std::vector<Teaser> list = run.teasers;
    if (steps.empty() || steps.back().find(' ') == std::string::npos) return list;
    auto opensAlike = [&](const Teaser& teaser) {
        return page.substr(teaser.itemBegin).starts_with(steps.back());
    };
    while (list.size() < wanted) {
        const TeaserRun* next = nullptr;
        for (const TeaserRun& other : teasers.runs)
            if (other.teasers.front().itemBegin > list.back().itemBegin &&
                std::ranges::all_of(other.teasers, opensAlike) &&
                (!next || other.teasers.front().itemBegin < next->teasers.front().itemBegin))
                next = &other;
        if (!next) break;
        list.insert(list.end(), next->teasers.begin(), next->teasers.end());
    }
    return list;
}

void AddEntries(Suggestion& suggestion, Entries entries, std::string headline, std::string link) {
    SearchScript& script = suggestion.entries;
    SearchEntry title = script[1];
    title.searchItems = std::move(entries.title);
    title.value.clear();
    SearchEntry linkEntry = script[2];
    linkEntry.searchItems = std::move(entries.link);
    script.push_back(std::move(title));
    script.push_back(std::move(linkEntry));
    std::string completed = ShownLink(script, script.size() - 1, link);
    suggestion.headlines.push_back({std::move(headline), std::move(link), std::move(completed)});
}

// Entries for an asked headline that has no markers of its own, as in a list of cards alike:
// the markers of a headline above it in its list, walked down to it.
std::optional<Suggestion> WalkedTo(const SuggestionRequest& asked, std::string_view pageText,
                                   const PageTeasers& teasers) {
    for (const TeaserRun& run : teasers.runs)
        for (std::size_t at = 1; at < run.teasers.size(); ++at) {
            const Teaser& teaser = run.teasers[at];
            if (!SameHeadline(teaser.text, asked.headline)) continue;
            const auto steps = StepMarkers(pageText, run);
            for (std::size_t start = 0; start < at && start < kWalkStartsTried; ++start) {
                SuggestionRequest above = asked;
                above.headline = run.teasers[start].text;
                Suggestion walked = SuggestMarkers(above, pageText);
                if (!walked.found || walked.link != Between(pageText, run.teasers[start].hrefBegin,
                                                            run.teasers[start].hrefEnd))
                    continue;
                auto entries =
                    EntriesFor(walked, above, pageText, steps, run.teasers[start].itemBegin, teaser);
                if (!entries) continue;
                walked.headline = teaser.text;
                walked.link = Between(pageText, teaser.hrefBegin, teaser.hrefEnd);
                walked.entries[1].searchItems = walked.titleMarkers = std::move(entries->title);
                walked.entries[2].searchItems = walked.linkMarkers = std::move(entries->link);
                walked.completedLink = ShownLink(walked.entries, 2, DecodeLinkReferences(walked.link));
                walked.fragment = SearchScriptText(walked.entries);
                return walked;
            }
            return std::nullopt;
        }
    return std::nullopt;
}

// The entries for the asked headline and those after it in its list.
Suggestion FromHeadline(const SuggestionRequest& asked, std::string_view pageText,
                        const PageTeasers& teasers) {
    Suggestion suggestion = SuggestMarkers(asked, pageText);
    if (!suggestion.found)
        if (auto walked = WalkedTo(asked, pageText, teasers)) suggestion = std::move(*walked);
    if (!suggestion.found) return suggestion;
    suggestion.headlines = {{suggestion.headline, suggestion.link, suggestion.completedLink}};
    if (asked.count <= 1) return suggestion;
    const auto place = Place(teasers, pageText, suggestion);
    if (!place) return suggestion;
    const auto& [run, at] = *place;
    const auto steps = StepMarkers(pageText, *run);
    const std::size_t from = run->teasers[at].itemBegin;
    const std::vector<Teaser> list = ListOn(teasers, *run, pageText, steps, at + asked.count);
    for (std::size_t next = at + 1; next < list.size() && suggestion.headlines.size() < asked.count; ++next) {
        const Teaser& teaser = list[next];
        auto entries = EntriesFor(suggestion, asked, pageText, steps, from, teaser);
        if (!entries) break;
        AddEntries(suggestion, std::move(*entries), teaser.text,
                   std::string(Between(pageText, teaser.hrefBegin, teaser.hrefEnd)));
    }
    suggestion.fragment = SearchScriptText(suggestion.entries);
    return suggestion;
}

} // namespace

Suggestion SuggestHeadlines(const SuggestionRequest& request, std::string_view pageText) {
    const PageTeasers teasers = ReadTeasers(pageText);
    if (!TrimSpaces(request.headline).empty() || pageText.empty())
        return FromHeadline(request, pageText, teasers);
    // Not asked for one: the first of the main list whose entries give as many headlines as
    // asked, else the first of another list, else the one that gives most.
    std::vector<std::string> starts;
    for (const auto& headline : ListHeadlines(pageText, request.address).headlines)
        if (starts.size() < kStartsTried) starts.push_back(headline.text);
    for (std::size_t run = 1; run < teasers.runs.size() && run <= kOtherListsTried; ++run)
        starts.push_back(teasers.runs[run].teasers.front().text);
    Suggestion best;
    best.reason = FromUtf8("La page n'offre aucun titre : indiquez-en un.");
    for (const std::string& start : starts) {
        SuggestionRequest asked = request;
        asked.headline = start;
        Suggestion tried = FromHeadline(asked, pageText, teasers);
        if (tried.found && tried.headlines.size() >= request.count) return tried;
        if (tried.found ? tried.headlines.size() > best.headlines.size() : &start == &starts.front())
            best = std::move(tried);
    }
    return best;
}

} // namespace zorvel
