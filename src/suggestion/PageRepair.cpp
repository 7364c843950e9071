/*
 * Turns the broken title entries of a search script into repairs, then into marker changes.
 * SuggestRepairs walks the page entries, fetches those with a broken title below them and hands
 * the page text to RepairsOnPage, which pairs title entries with the page's headlines by position.
 * RepairChanges then keeps the repairs whose suggestion was found. Entries are referred to by
 * their index in the script throughout, so the script must keep its order and size between these
 * steps.
 */
#include "suggestion/PageRepair.h"

#include "base/Cp1252.h"
#include "http/FailureTip.h"
#include "http/PageAddresses.h"
#include "http/ShownAddress.h"
#include "pagetext/PageEncoding.h"
#include "retrieval/PageRequest.h"
#include "suggestion/HeadlineList.h"

#include <algorithm>
#include <map>

namespace zorvel {
namespace {

// The link entry that cuts a title entry's link: the first one after it, before the next title.
std::optional<std::size_t> LinkEntryOf(const SearchScript& script, std::size_t title) {
    for (std::size_t index = title + 1; index < script.size(); ++index) {
        if (script[index].searchType == LinkEntry) return index;
        // A page entry ends the search too, so a title without a link entry gets none rather than
        // one that belongs to another page.
        if (script[index].searchType == TitleEntry || script[index].searchType == PageEntry) break;
    }
    return std::nullopt;
}

bool Contains(const std::vector<std::size_t>& indices, std::size_t index) {
    return std::ranges::find(indices, index) != indices.end();
}

EntryRepair RepairOf(const SearchScript& script, std::size_t pageIndex, std::size_t title) {
    return {title, LinkEntryOf(script, title), ShownAddress(PageUrl(script[pageIndex].value)), {}};
}

} // namespace

std::vector<EntryRepair> RepairsOnPage(const SearchScript& script, std::size_t pageIndex,
                                       const std::vector<std::size_t>& broken, std::string_view pageText) {
    const auto listed = ListHeadlines(pageText, script[pageIndex].value).headlines;
    std::vector<EntryRepair> repairs;
    // Counts the title entries met so far, broken or not, because the nth one is paired with the
    // nth headline. With titles at indices 1 and 3 under page 0 and only 3 broken, entry 3 takes
    // listed[1].
    std::size_t place = 0;
    for (std::size_t index = pageIndex + 1; index < script.size() && script[index].searchType != PageEntry;
         ++index) {
        if (script[index].searchType != TitleEntry) continue;
        if (Contains(broken, index)) {
            auto& repair = repairs.emplace_back(RepairOf(script, pageIndex, index));
            if (place < listed.size())
                repair.suggestion = SuggestMarkers(
                    {script[pageIndex].value, listed[place].text, script[index].caption}, pageText);
            else
                repair.suggestion.reason = FromUtf8("La page ne donne plus de titre à cette place.");
        }
        ++place;
    }
    return repairs;
}

std::vector<EntryRepair> SuggestRepairs(HttpPort& http, const SearchScript& script,
                                        const std::vector<std::size_t>& broken) {
    std::vector<EntryRepair> repairs;
    // Each page entry is asked for as the cycle asks: its proxy stays in force for those after it.
    std::optional<ProxySettings> proxyInForce;
    for (std::size_t index = 0; index < script.size(); ++index) {
        if (script[index].searchType != PageEntry) continue;
        // Must come before the skip below: a page with nothing broken still hands its proxy on to
        // later entries.
        const auto settings = EntrySettings(script[index], proxyInForce);
        const auto end =
            std::ranges::find(script.begin() + static_cast<std::ptrdiff_t>(index) + 1, script.end(),
                              static_cast<int>(PageEntry), &SearchEntry::searchType);
        // The page's own entries are the half-open range from first to last: with pages at 0 and
        // 5, the first covers 1 to 4. A broken index ahead of the first page entry falls in no
        // range and gets no repair.
        const auto first = static_cast<std::size_t>(index + 1),
                   last = static_cast<std::size_t>(end - script.begin());
        if (std::ranges::none_of(broken, [&](std::size_t title) { return title >= first && title < last; }))
            continue;
        const auto response = http.Get(PageUrl(script[index].value), settings);
        if (response) {
            const auto found =
                RepairsOnPage(script, index, broken, PageToText(response->body, response->contentType));
            repairs.insert(repairs.end(), found.begin(), found.end());
            continue;
        }
        // When the fetch fails, each broken title of the page still gets a repair, carrying the
        // error as its reason.
        for (std::size_t title = first; title < last; ++title) {
            if (!Contains(broken, title)) continue;
            auto& repair = repairs.emplace_back(RepairOf(script, index, title));
            repair.suggestion.reason =
                FromUtf8("La page n'a pas pu être lue : ") + ShownError(response.error());
        }
    }
    return repairs;
}

std::vector<MarkerChange> RepairChanges(const SearchScript& script, const std::vector<EntryRepair>& repairs) {
    std::vector<MarkerChange> changes;
    auto markersOf = [&](std::size_t index) {
        // An entry without markers gives an empty list as its old state.
        return script[index].searchItems.value_or(std::vector<SearchMarker>{});
    };
    for (const auto& repair : repairs) {
        if (!repair.suggestion.found) continue;
        changes.push_back({repair.titleIndex, markersOf(repair.titleIndex), repair.suggestion.titleMarkers});
        // A title without a link entry yields one change instead of two.
        if (repair.linkIndex)
            changes.push_back(
                {*repair.linkIndex, markersOf(*repair.linkIndex), repair.suggestion.linkMarkers});
    }
    return changes;
}

} // namespace zorvel
