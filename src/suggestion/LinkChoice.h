#pragma once

// Which link of the page belongs to a headline; private to the layer.

#include "suggestion/PageMarkup.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvel {

// How many links are tried on each side of a headline, and for one link, how many earlier
// places that hold it.
constexpr std::size_t kLinksTried = 3;
// How far an element around the headline (a feed item, a teaser) may begin before it or end after.
constexpr std::size_t kElementReach = std::size_t{1} << 16;

constexpr std::array<std::string_view, 2> kFeedItems = {"item", "entry"};
constexpr std::array<std::string_view, 3> kTeasers = {"article", "li", "tr"};

class LinkChoice {
public:
    explicit LinkChoice(const PageMarkup& markup) : markup_(markup) {}

    // The links that belong to the headline, best first: the anchor around it; else, in a feed,
    // its item's own link and no other; else the links of the teaser around it (an article, a
    // list item, a table row); else the nearest links, when they are near.
    std::vector<PageMarkup::LinkSpot> LinksFor(std::size_t begin, std::size_t end) const;

private:
    std::vector<std::pair<std::size_t, PageMarkup::LinkSpot>> NearestLinks(std::size_t begin,
                                                                           std::size_t end) const;

    const PageMarkup& markup_;
};

} // namespace zorvel
