#include "suggestion/HeadlineList.h"

#include "PageTeasers.h"
#include "http/PageAddresses.h"
#include "http/ShownAddress.h"
#include "pagetext/EntityDecoding.h"
#include "pagetext/HtmlScanner.h"
#include "pagetext/TextExtraction.h"
#include "suggestion/MarkerSuggestion.h"

#include <algorithm>
#include <optional>

namespace zorvel {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

std::string_view Value(std::string_view page, const HtmlToken& tag, std::string_view attribute) {
    const auto found = FindAttribute(page, tag, attribute);
    return found ? ValueOf(page, *found) : std::string_view();
}

// Links made absolute against the page's address as the band does, and shown as it shows them.
class Links {
public:
    explicit Links(std::string_view pageAddress) : script_(2) {
        script_[0].searchType = PageEntry;
        script_[0].value = SearchUrlOf(pageAddress);
        script_[1].searchType = LinkEntry;
    }
    // As the band opens it: its references decoded, then resolved.
    std::string Shown(std::string_view link) const {
        return ShownLink(script_, 1, DecodeLinkReferences(link));
    }

private:
    SearchScript script_;
};

// The feed a page names in its head for readers to subscribe to; empty when it names none.
std::string AdvertisedFeed(std::string_view page, const Links& links) {
    HtmlScanner scanner(page, ScriptBodies::Raw);
    for (HtmlToken tag; scanner.Next(tag);) {
        if (tag.kind != HtmlTokenKind::Tag || tag.closing) continue;
        if (IsNamed(tag.name, "body")) break;
        if (!IsNamed(tag.name, "link")) continue;
        const std::string_view type = Value(page, tag, "type");
        const std::string_view href = Value(page, tag, "href");
        if (Value(page, tag, "rel").find("alternate") != kNone && !href.empty() &&
            (type == "application/rss+xml" || type == "application/atom+xml"))
            return links.Shown(href);
    }
    return {};
}

// The text of the first element of this name, cleaned up as a headline, and whether it holds a link.
struct ElementText {
    std::string text;
    bool holdsLink = false;
};
std::optional<ElementText> FirstElement(std::string_view page, std::string_view name) {
    HtmlScanner scanner(page, ScriptBodies::Raw);
    std::size_t begin = kNone;
    bool holdsLink = false;
    for (HtmlToken tag; scanner.Next(tag);) {
        if (tag.kind != HtmlTokenKind::Tag) continue;
        if (begin != kNone && !tag.closing && IsNamed(tag.name, "a")) holdsLink = true;
        if (!IsNamed(tag.name, name)) continue;
        if (!tag.closing)
            begin = tag.end;
        else if (begin != kNone)
            return ElementText{CleanUpHeadline(page.substr(begin, tag.begin - begin)), holdsLink};
    }
    return std::nullopt;
}

// An article's own heading: its first <h1>, holding no link (a site's logo does), that the page's
// title repeats.
std::optional<std::string> ArticleHeading(std::string_view page) {
    const auto heading = FirstElement(page, "h1");
    if (!heading || heading->holdsLink || heading->text.empty()) return std::nullopt;
    const auto title = FirstElement(page, "title");
    if (!title || title->text.find(heading->text) == std::string::npos) return std::nullopt;
    return heading->text;
}

// A headline joins the list once, and only with a text to show and a link the band can open.
void Add(std::vector<PageHeadline>& list, PageHeadline headline) {
    if (headline.text.empty() || headline.link.empty()) return;
    const bool known = std::ranges::any_of(list, [&](const PageHeadline& other) {
        return other.text == headline.text && other.link == headline.link;
    });
    if (!known) list.push_back(std::move(headline));
}

} // namespace

PageHeadlines ListHeadlines(std::string_view pageText, std::string_view pageAddress) {
    const Links links(pageAddress);
    const PageTeasers teasers = ReadTeasers(pageText);
    PageHeadlines listed;
    if (!teasers.feed) {
        listed.feed = AdvertisedFeed(pageText, links);
        if (const auto heading = ArticleHeading(pageText))
            listed.headlines.push_back(
                {*heading, ShownAddress(PageUrl(SearchUrlOf(pageAddress)), AddressPart::Whole)});
    }
    auto shown = [&](const Teaser& teaser) {
        return PageHeadline{
            teaser.text, links.Shown(pageText.substr(teaser.hrefBegin, teaser.hrefEnd - teaser.hrefBegin))};
    };
    if (!teasers.runs.empty()) {
        // A lead story standing on its own above the list leads it; a feed has none, and a link
        // in the content an entry opens with is no story of the feed.
        const std::size_t listBegin = teasers.runs.front().teasers.front().textBegin;
        const auto lead = std::ranges::find_if(teasers.all, &Teaser::heading);
        if (!teasers.feed && lead != teasers.all.end() && lead->textBegin < listBegin)
            Add(listed.headlines, shown(*lead));
        for (const Teaser& teaser : teasers.runs.front().teasers)
            Add(listed.headlines, shown(teaser));
    }
    for (const Teaser& teaser : teasers.all)
        Add(listed.headlines, shown(teaser));
    return listed;
}

} // namespace zorvel
