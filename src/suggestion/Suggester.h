#pragma once

// Markers chosen among the page's markup for a headline and its link, tried with the band's own
// extraction; private to the layer.

#include "HeadlineSpotter.h"
#include "LinkChoice.h"
#include "config/SearchEntry.h"
#include "suggestion/MarkerChain.h"
#include "suggestion/PageMarkup.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvel {

// Where a walk starts when no markers come before it.
constexpr std::size_t kPageTop = 0;

class Suggester {
public:
    // The page, its address as a page entry holds it, and the headline as HeadlineSpotter looks
    // for it, which `seen` is given the page's text for.
    Suggester(std::string_view page, std::string searchUrl, std::string needle,
              const PageMarkup::SeenSink& seen)
        : markup_(page, seen), finder_(markup_), links_(markup_, std::move(searchUrl), std::move(needle)) {}

    // The best title markers that cut this headline, standing at [begin, end), after the
    // `prefix` markers, whose walk stops at `prefixEnd`.
    std::optional<std::vector<SearchMarker>> TitleMarkers(std::size_t begin, std::size_t end,
                                                          std::string_view headline,
                                                          const std::vector<SearchMarker>& prefix = {},
                                                          std::size_t prefixEnd = kPageTop,
                                                          Quotes quotes = Quotes::AsWritten);

    // The title's and the link's markers, tied: both begin with the same leading markers, so
    // that on a later page both land in the same teaser. The link is found after the title's
    // markers when it follows them, else after those of them that come before it, and then the
    // title is found again after the link's markers.
    struct Tied {
        std::vector<SearchMarker> title;
        std::vector<SearchMarker> link;
    };
    std::optional<Tied> Tie(const std::vector<SearchMarker>& title, const PageMarkup::LinkSpot& spot,
                            std::size_t begin, std::size_t end, std::string_view headline);

    std::vector<PageMarkup::LinkSpot> LinksFor(std::size_t begin, std::size_t end) const {
        return links_.LinksFor(begin, end);
    }
    bool MainHeadline(std::size_t begin, std::size_t end) const { return links_.MainHeadline(begin, end); }

    static std::string ExtractedHeadline(const std::vector<SearchMarker>& markers, std::string_view text);
    static std::string ExtractedLink(const std::vector<SearchMarker>& markers, std::string_view text);

private:
    std::vector<std::size_t> CutsBefore(std::size_t at) const;
    std::vector<std::size_t> CutsAfter(std::size_t at) const;
    template <typename Check>
    std::optional<std::vector<SearchMarker>>
    Cut(const std::vector<std::size_t>& begins, const std::vector<std::size_t>& ends, Check check,
        const std::vector<SearchMarker>& prefix = {}, std::size_t prefixEnd = kPageTop,
        WalkOver over = WalkOver::Nearby);
    std::optional<std::vector<SearchMarker>> LinkMarkers(const PageMarkup::LinkSpot& spot,
                                                         const std::vector<SearchMarker>& prefix,
                                                         std::size_t prefixEnd,
                                                         std::size_t sameFrom = std::string_view::npos,
                                                         WalkOver over = WalkOver::Nearby);
    std::vector<std::size_t> Stops(const std::vector<SearchMarker>& markers);
    std::size_t NextOfItsKind(const PageMarkup::Element& element);

    PageMarkup markup_;
    MarkerFinder finder_;
    LinkChoice links_;
};

} // namespace zorvel
