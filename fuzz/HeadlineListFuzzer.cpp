// A page's headlines listed, and three of them suggested at once. Input: the page's bytes, read
// as the band reads them.
#include "FuzzInput.h"
#include "config/SearchScriptReader.h"
#include "pagetext/PageEncoding.h"
#include "pagetext/TextExtraction.h"
#include "suggestion/HeadlineList.h"
#include "suggestion/HeadlineSuggestion.h"

#include <algorithm>
#include <cstdlib>

using namespace zorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = PageToText(std::string(fuzz::AsText(data, size)), "");
    const std::string_view page = text;
    const PageHeadlines listed = ListHeadlines(page, "exemple.fr/une/");
    for (auto at = listed.headlines.begin(); at != listed.headlines.end(); ++at) {
        // Each headline once, with a text the band shows and a link.
        if (at->text.empty() || at->link.empty()) std::abort();
        if (std::any_of(listed.headlines.begin(), at, [&](const PageHeadline& before) {
                return before.text == at->text && before.link == at->link;
            }))
            std::abort();
    }
    const Suggestion suggestion = SuggestHeadlines({"exemple.fr/une/", "", "", 3}, page);
    if (!suggestion.found) {
        if (suggestion.reason.empty() || !suggestion.headlines.empty()) std::abort();
        return 0;
    }
    // A page entry and a pair of entries for each headline offered, each pair extracting its
    // headline and its link, and the fragment reading back as those entries.
    const auto& entries = suggestion.entries;
    if (suggestion.headlines.empty() || suggestion.headlines.size() > 3 ||
        entries.size() != 1 + 2 * suggestion.headlines.size())
        std::abort();
    for (std::size_t i = 0; i < suggestion.headlines.size(); ++i)
        if (TitleFrom(entries[1 + 2 * i], page, "") != suggestion.headlines[i].headline ||
            LinkFrom(entries[2 + 2 * i], page) != suggestion.headlines[i].link)
            std::abort();
    const auto read = ReadSearchEntries(suggestion.fragment, kUserScriptFileName);
    if (!read || *read != entries) std::abort();
    return 0;
}
