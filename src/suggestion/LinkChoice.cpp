#include "LinkChoice.h"

#include "pagetext/HtmlScanner.h"

#include <algorithm>

namespace zorvel {
namespace {

// How far from the headline, in page bytes, a link may stand when nothing ties it to the
// headline: further away it belongs to something else.
constexpr std::size_t kNearLink = 2048;

// A feed item's own link: an Atom link to the item's page (rel "alternate" or none), an RSS
// <link>, else a <guid> the feed does not deny being one. Never a link to the feed itself, its
// comments, an edit form or an enclosure.
std::optional<PageMarkup::LinkSpot> ItemLink(std::string_view page, PageMarkup::Element item) {
    std::optional<PageMarkup::LinkSpot> guid;
    HtmlScanner scanner(page, ScriptBodies::AsMarkup, item.begin + 1);
    for (HtmlToken tag; scanner.Next(tag) && tag.begin < item.end;) {
        if (tag.kind != HtmlTokenKind::Tag || tag.closing) continue;
        std::string_view name = tag.name;
        name = name.substr(name.find(':') == std::string_view::npos ? 0 : name.find(':') + 1);
        const std::size_t textEnd = std::min(page.find('<', tag.end), page.size());
        const PageMarkup::LinkSpot text{tag.end, textEnd, tag.begin, tag.end, false};
        auto value = [&](std::string_view attribute) {
            const auto found = FindAttribute(page, tag, attribute);
            return found ? ValueOf(page, *found) : std::string_view();
        };
        if (IsNamed(name, "link")) {
            const std::string_view href = value("href");
            const std::string_view rel = value("rel");
            if (!href.empty() && (rel.empty() || rel == "alternate")) {
                const auto begin = static_cast<std::size_t>(href.data() - page.data());
                return PageMarkup::LinkSpot{begin, begin + href.size(), tag.begin, tag.end, false};
            }
            if (href.empty() && !tag.selfClosing && textEnd > tag.end) return text;
        } else if (IsNamed(name, "guid") && !guid && value("ispermalink") != "false" && textEnd > tag.end) {
            guid = text;
        }
    }
    return guid;
}

} // namespace

std::vector<PageMarkup::LinkSpot> LinkChoice::LinksFor(std::size_t begin, std::size_t end) const {
    const std::string_view page = markup_.Page();
    const auto near = NearestLinks(begin, end);
    if (!near.empty() && near.front().first == 0) return {near.front().second};
    if (const auto item = markup_.Around(begin, kFeedItems, kElementReach)) {
        if (auto link = ItemLink(page, *item)) return {*link};
        return {};
    }
    std::vector<PageMarkup::LinkSpot> links;
    if (const auto teaser = markup_.Around(begin, kTeasers, kElementReach)) {
        for (const auto& [distance, spot] : near)
            if (spot.anchor && spot.tagBegin > teaser->begin && spot.tagBegin < teaser->end)
                links.push_back(spot);
        if (!links.empty()) return links;
    }
    for (const auto& [distance, spot] : near)
        if (distance <= kNearLink) links.push_back(spot);
    return links;
}

// The links around the headline and the nearest others, each with its distance to the
// headline: 0 for an anchor around it. Only the links that can come first are read, a few on
// each side of the headline.
std::vector<std::pair<std::size_t, PageMarkup::LinkSpot>> LinkChoice::NearestLinks(std::size_t begin,
                                                                                   std::size_t end) const {
    // An anchor opened before the headline is around it when no anchor closes in between.
    const std::size_t lastClose = markup_.LastAnchorCloseBefore(end);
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
        return a.first != b.first ? a.first < b.first : (a.first == 0 && a.second.tagEnd > b.second.tagEnd);
    });
    if (ranked.size() > kLinksTried) ranked.resize(kLinksTried);
    return ranked;
}

} // namespace zorvel
