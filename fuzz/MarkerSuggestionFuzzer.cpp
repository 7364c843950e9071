// A headline asked for on a page. Input: the headline up to the first NUL, then the page text.
#include "FuzzInput.h"
#include "config/SearchScriptReader.h"
#include "pagetext/TextExtraction.h"
#include "suggestion/MarkerSuggestion.h"

#include <cstdlib>

using namespace zorvel;

namespace {

// A marker is one line of a script: nothing the reader would trim or split.
bool WritableMarkers(const std::vector<SearchMarker>& markers) {
    for (const auto& marker : markers) {
        if (marker.text.empty() || marker.text.front() == ' ' || marker.text.back() == ' ') return false;
        for (const char c : marker.text)
            if (static_cast<unsigned char>(c) < 32) return false;
    }
    return !markers.empty() && markers.back().isEnd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [headline, page] = fuzz::SplitAtNul(fuzz::AsText(data, size));
    const Suggestion suggestion = SuggestMarkers({"exemple.fr/une/", std::string(headline), ""}, page);
    if (!suggestion.found) {
        // Nothing found is said, and nothing is offered.
        if (suggestion.reason.empty() || !suggestion.fragment.empty()) std::abort();
        return 0;
    }
    // What is offered extracts what it says, and reads back as three entries.
    if (!WritableMarkers(suggestion.titleMarkers) || !WritableMarkers(suggestion.linkMarkers)) std::abort();
    SearchEntry title;
    title.searchItems = suggestion.titleMarkers;
    ExtractTitle(title, page);
    SearchEntry link;
    link.searchItems = suggestion.linkMarkers;
    ExtractLink(link, page);
    if (title.value != suggestion.headline || link.value != suggestion.link) std::abort();
    const auto entries = CountSearchEntries(suggestion.fragment, kUserScriptFileName);
    if (!entries || *entries != 3) std::abort();
    return 0;
}
