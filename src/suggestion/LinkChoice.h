#pragma once

// Which link of the page belongs to a headline; private to the layer.

#include "suggestion/PageMarkup.h"

#include <array>
#include <cstddef>
#include <string>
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
    // `searchUrl` is the page's address as asked, as a page entry holds it; `needle` the headline
    // as HeadlineSpotter looks for it.
    LinkChoice(const PageMarkup& markup, std::string searchUrl, std::string needle)
        : markup_(markup), searchUrl_(std::move(searchUrl)), needle_(std::move(needle)) {}

    // The links that belong to the headline, best first. For the page's main headline, the
    // page's own address as it names it (canonical, then og:url), or as asked where the page
    // holds it, else the anchor around it, and no other. For any other: the anchor around it;
    // else, in a feed, its item's own link and no other; else the links of the teaser around it
    // (an article, a list item, a table row); else the nearest links, when they are near.
    // Never a link that leads to no story.
    std::vector<PageMarkup::LinkSpot> LinksFor(std::size_t begin, std::size_t end) const;

    // The headline of the page itself, at [begin, end): in its <h1>, on a page that names an
    // address of its own other than its site's home, or whose title holds the headline (a front
    // page's title is its site's name), or that gives itself no title.
    bool MainHeadline(std::size_t begin, std::size_t end) const;

private:
    std::vector<std::pair<std::size_t, PageMarkup::LinkSpot>> NearestLinks(std::size_t begin,
                                                                           std::size_t end) const;
    std::vector<PageMarkup::LinkSpot> OwnAddress() const;
    bool Story(const PageMarkup::LinkSpot& spot) const;
    // An anchor that leads to a story: in a page's markup, <link> tags lead to style sheets,
    // icons and other versions of the page, never to a headline's story.
    bool Candidate(const PageMarkup::LinkSpot& spot) const { return spot.anchor && Story(spot); }
    std::string_view Text(const PageMarkup::LinkSpot& spot) const;

    const PageMarkup& markup_;
    std::string searchUrl_;
    std::string needle_;
};

} // namespace zorvel
