#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// The part of the page from `begin` to `end`.
inline std::string_view Between(std::string_view page, std::size_t begin, std::size_t end) {
    return page.substr(begin, end - begin);
}

// A link of headline length on a page: the text the band shows for it and where it stands.
struct Teaser {
    std::string text;
    std::size_t textBegin = 0; // the markup whose clean-up gives the text
    std::size_t textEnd = 0;
    std::size_t hrefBegin = 0; // the link as written
    std::size_t hrefEnd = 0;
    std::size_t itemBegin = 0; // the opening tag of the repeated element that holds it
    bool heading = false;      // it stands in a heading or a title
};

// A run of sibling elements of one kind, each holding a teaser: a list of headlines.
struct TeaserRun {
    std::vector<Teaser> teasers;
};

// A page's teasers, in page order, and the runs they stand in, the main one first (the first
// long enough to give the band a few headlines), then the longest: a run whose elements each
// hold a whole list of their own (rows of a grid) counts for less than those lists. For a feed,
// its items, as one run. Pages as the band holds them; scripts and style sheets are not read.
struct PageTeasers {
    bool feed = false;
    std::vector<Teaser> all;
    std::vector<TeaserRun> runs;
};

PageTeasers ReadTeasers(std::string_view page);

} // namespace zorvel
