#pragma once

#include "LocalSites.h"
#include "config/SearchEntry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zorvel::bench {

// The headline of page `n` and its link, as the script of HeadlineScript finds them.
inline std::string HeadlineMarkup(int n) {
    return "<h2 class=\"une\">Titre num\xE9ro " + std::to_string(n) + "</h2><a href='/article/" +
           std::to_string(n) + ".html'>suite</a>";
}

// A page entry for each of the first `pages` pages of `sites`, each followed by a title and a
// link entry that cut out its HeadlineMarkup.
inline SearchScript HeadlineScript(const LocalSites& sites, int pages) {
    SearchScript script;
    for (int n = 0; n < pages; ++n) {
        SearchEntry page, title, link;
        page.searchType = PageEntry;
        page.value = sites.Address(n);
        title.searchType = TitleEntry;
        title.searchItems = std::vector<SearchMarker>{{"<h2 class=\"une\">"}, {"</h2>", false, true}};
        link.searchType = LinkEntry;
        link.searchItems = std::vector<SearchMarker>{{"</h2>"}, {"href='/"}, {"'", false, true}};
        script.insert(script.end(), {page, title, link});
    }
    return script;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace zorvel::bench
