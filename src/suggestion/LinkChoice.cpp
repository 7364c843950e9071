#include "LinkChoice.h"

#include "HeadlineSpotter.h"
#include "LinkKinds.h"
#include "http/PageAddresses.h"
#include "pagetext/EntityDecoding.h"
#include "pagetext/HtmlScanner.h"
#include "pagetext/TextExtraction.h"

#include <algorithm>
#include <cctype>

namespace zorvel {
namespace {

// How far from the headline, in page bytes, a link may stand when nothing ties it to the
// headline: further away it belongs to something else.
constexpr std::size_t kNearLink = 2048;
// How many links are looked at on each side of a headline, those that lead to no story included.
constexpr std::size_t kLinksLookedAt = 32;
constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";

// The text of a feed's element: up to its next tag, or inside the CDATA section it holds alone
// ("<link><![CDATA[https://...]]></link>"). Empty when it holds none.
PageMarkup::LinkSpot TextOf(std::string_view page, const HtmlToken& tag) {
    std::size_t begin = tag.end;
    std::size_t end = std::min(page.find('<', begin), page.size());
    const bool blank = std::all_of(page.begin() + static_cast<std::ptrdiff_t>(begin),
                                   page.begin() + static_cast<std::ptrdiff_t>(end), IsSpaceOrControl);
    if (blank && page.substr(end).starts_with(kCdataOpen)) {
        begin = end + kCdataOpen.size();
        end = std::min(page.find(kCdataClose, begin), page.size());
    } else if (blank) {
        end = begin;
    }
    return {begin, end, tag.begin, tag.end, false};
}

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
        const PageMarkup::LinkSpot text = TextOf(page, tag);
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
            if (href.empty() && !tag.selfClosing && text.end > text.begin) return text;
        } else if (IsNamed(name, "guid") && !guid && value("ispermalink") != "false" &&
                   text.end > text.begin) {
            guid = text;
        }
    }
    return guid;
}

// A headline as a page's title is compared with it: its letters and digits alone, in lower case,
// since titles write dashes and quotes their own way ("review - shoots" for "review – shoots").
std::string LooseKey(std::string_view text) {
    std::string key;
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80)
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

} // namespace

std::vector<PageMarkup::LinkSpot> LinkChoice::LinksFor(std::size_t begin, std::size_t end) const {
    const std::string_view page = markup_.Page();
    const bool main = MainHeadline(begin, end);
    if (main)
        if (auto own = OwnAddress(); !own.empty()) return own;
    const auto near = NearestLinks(begin, end);
    if (!near.empty() && near.front().first == 0) return {near.front().second};
    if (const auto item = markup_.Around(begin, kFeedItems, kElementReach)) {
        // A feed says which link is its item's own: only one off the web is refused.
        if (auto link = ItemLink(page, *item); link && OnTheWeb(Text(*link))) return {*link};
        return {};
    }
    // The page's own headline, on a page that names no address of its own: any other link near
    // it leads elsewhere.
    if (main) return {};
    std::vector<PageMarkup::LinkSpot> links;
    if (const auto teaser = markup_.Around(begin, kTeasers, kElementReach)) {
        for (const auto& [distance, spot] : near)
            if (spot.tagBegin > teaser->begin && spot.tagBegin < teaser->end) links.push_back(spot);
        if (!links.empty()) return links;
    }
    for (const auto& [distance, spot] : near)
        if (distance <= kNearLink) links.push_back(spot);
    return links;
}

std::string_view LinkChoice::Text(const PageMarkup::LinkSpot& spot) const {
    return markup_.Page().substr(spot.begin, spot.end - spot.begin);
}

bool LinkChoice::Story(const PageMarkup::LinkSpot& spot) const {
    return !LeadsToNoStory(markup_.Page(), spot);
}

bool LinkChoice::MainHeadline(std::size_t begin, std::size_t end) const {
    using enum PageMarkup::SelfNaming;
    const auto heading = markup_.Around(begin, std::array<std::string_view, 1>{"h1"}, kElementReach);
    if (!heading || heading->end < end) return false;
    // A page that names an address of its own other than its site's home is an article's.
    for (const auto what : {Canonical, OgUrl})
        if (markup_.Names(what) && Story(*markup_.Names(what))) return true;
    bool titled = false;
    for (const auto what : {Title, OgTitle}) {
        const auto& title = markup_.Names(what);
        if (!title) continue;
        titled = true;
        if (LooseKey(DecodeEntities(Text(*title))).find(LooseKey(needle_)) != std::string::npos) return true;
    }
    return !titled;
}

// The page's own address as it names it, canonical first; else the address asked, where the
// page holds it, which the page's completion gives back.
std::vector<PageMarkup::LinkSpot> LinkChoice::OwnAddress() const {
    using enum PageMarkup::SelfNaming;
    std::vector<PageMarkup::LinkSpot> own;
    for (const auto what : {Canonical, OgUrl}) {
        const auto& named = markup_.Names(what);
        if (named && Story(*named) && (own.empty() || Text(own.front()) != Text(*named)))
            own.push_back(*named);
    }
    if (!own.empty()) return own;
    const std::string asked = PageUrl(searchUrl_);
    const std::string base = PageBaseHref(markup_.Page());
    for (auto spot = markup_.LinkFrom(0); spot; spot = markup_.LinkFrom(spot->tagBegin + 1))
        if (SameAddress(ResolveLink(asked, base, DecodeLinkReferences(Text(*spot))), asked) && Story(*spot))
            return {*spot};
    return {};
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
    std::size_t looked = 0;
    for (auto spot = markup_.LinkBefore(begin);
         spot && looked++ < kLinksLookedAt &&
         (others < kLinksTried || (around < kLinksTried && mayBeAround(*spot)));
         spot = markup_.LinkBefore(spot->tagBegin)) {
        if (!Candidate(*spot)) continue;
        const bool isAround = spot->anchor && mayBeAround(*spot);
        if ((isAround ? around++ : others++) < kLinksTried) candidates.push_back(*spot);
    }
    std::reverse(candidates.begin(), candidates.end());
    // Then the first links within the headline, and the first after it.
    looked = 0;
    std::size_t within = 0;
    for (auto spot = markup_.LinkFrom(begin);
         spot && spot->tagBegin < end && within < kLinksTried && looked++ < kLinksLookedAt;
         spot = markup_.LinkFrom(spot->tagBegin + 1))
        if (Candidate(*spot)) {
            candidates.push_back(*spot);
            ++within;
        }
    looked = 0;
    std::size_t after = 0;
    for (auto spot = markup_.LinkFrom(end); spot && after < kLinksTried && looked++ < kLinksLookedAt;
         spot = markup_.LinkFrom(spot->tagBegin + 1))
        if (Candidate(*spot)) {
            candidates.push_back(*spot);
            ++after;
        }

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
