#include "PageTeasers.h"

#include "base/TextHelpers.h"
#include "pagetext/HtmlScanner.h"
#include "pagetext/TextExtraction.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace zorvel {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
// Shorter link texts are menu items, kickers and buttons rather than headlines.
constexpr std::size_t kShortestHeadline = 20;
constexpr std::size_t kFewestWords = 3;
constexpr std::size_t kMainList = 5;
// A teaser may hold a few links of headline length besides its own (related stories); an
// element holding more is a list.
constexpr std::size_t kTeaserLinks = 3;
// How far up the open elements an end tag looks for its element: a stray one closes nothing.
constexpr std::size_t kEndTagReach = 64;

constexpr std::array<std::string_view, 16> kVoidElements = {
    "area", "base", "br",    "col",    "embed", "hr",  "img",  "input",
    "link", "meta", "param", "source", "track", "wbr", "path", "use"};
// Elements whose end tag HTML lets a page leave out when the next one of the kind opens.
constexpr std::array<std::string_view, 8> kSelfEnding = {"li", "p", "tr", "td", "th", "dt", "dd", "option"};

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) ==
                      (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
           });
}

template <std::size_t N> bool OneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::ranges::any_of(names, [name](std::string_view known) { return IsNamed(name, known); });
}

std::string LowerClass(std::string_view page, const HtmlToken& tag) {
    const auto found = FindAttribute(page, tag, "class");
    std::string value(found ? ValueOf(page, *found) : std::string_view());
    std::ranges::transform(value, value.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return value;
}

// A data attribute of one word that names the element's part as a headline
// (data-component="TeaserHeadline"): what sets the headline apart from its kicker in a heading
// styled with layout classes only. Longer values (tracking data) may name anything.
bool DataNamesHeadline(std::string_view page, const HtmlToken& tag) {
    bool names = false;
    ForEachAttribute(page, tag, [&](const HtmlAttribute& attribute) {
        const std::string_view value = ValueOf(page, attribute);
        names = names || (AsciiLower(attribute.name).starts_with("data-") &&
                          std::ranges::all_of(value,
                                              [](char c) {
                                                  return std::isalnum(static_cast<unsigned char>(c)) ||
                                                         c == '-' || c == '_';
                                              }) &&
                          AsciiLower(value).find("headline") != std::string::npos);
    });
    return names;
}

// A heading, or an element whose class or data attribute says it holds a title or a headline.
bool NamesTitle(std::string_view page, const HtmlToken& tag) {
    const std::string_view name = tag.name;
    if (name.size() == 2 && (name[0] == 'h' || name[0] == 'H') && name[1] >= '1' && name[1] <= '6')
        return true;
    const std::string value = LowerClass(page, tag);
    return value.find("title") != std::string::npos || value.find("headline") != std::string::npos ||
           DataNamesHeadline(page, tag);
}

// A menu or a page footer, whose links lead to the site's sections rather than to news.
bool IsMenu(std::string_view page, const HtmlToken& tag) {
    const std::string name = AsciiLower(tag.name);
    const std::string classes = LowerClass(page, tag);
    auto names = [&](std::string_view word) {
        return name.find(word) != std::string::npos || classes.find(word) != std::string::npos;
    };
    return names("nav") || names("menu") || name == "footer";
}

std::size_t Words(std::string_view text) {
    std::size_t words = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (!IsSpaceOrControl(text[at]) && (at == 0 || IsSpaceOrControl(text[at - 1]))) ++words;
    return words;
}

bool IsHeadline(std::string_view text) {
    return text.size() >= kShortestHeadline && Words(text) >= kFewestWords;
}

// A link that leads to no news: a place in the page, a script, the front page.
bool LeadsNowhere(std::string_view href) {
    if (href.empty() || href.front() == '#') return true;
    // A link to the site's front page ("/", "//host/", "https://host"): a logo.
    std::size_t path = 0;
    if (const std::size_t slashes = href.find("//"); slashes != kNone && slashes <= 6)
        path = std::min(href.find('/', slashes + 2), href.size());
    if (href.substr(path).empty() || href.substr(path) == "/") return true;
    constexpr std::string_view kScript = "javascript:";
    return href.size() >= kScript.size() && SameName(href.substr(0, kScript.size()), kScript);
}

struct Element {
    std::string_view name;
    std::size_t begin;
    std::size_t tagEnd;
    std::size_t end = kNone;
    int parent;
    int depth;
    bool title;
    bool aside; // in a menu or a page footer, whose links are not news
    bool holdsTitle = false;
    std::size_t anchorsBefore = 0; // how many anchors opened before it
    std::vector<int> children = {};
};

struct Anchor {
    int element;
    std::size_t hrefBegin;
    std::size_t hrefEnd;
    std::size_t contentBegin;
    std::size_t contentEnd = kNone;
    bool inTitle;
    std::size_t titleBegin = kNone;
    std::size_t titleEnd = kNone;
    std::size_t titleSize = 0;
};

// The elements of a page as a browser nests them, near enough for telling lists apart, and its
// anchors.
class Tree {
public:
    explicit Tree(std::string_view page) : page_(page) {
        HtmlScanner scanner(page, ScriptBodies::Raw);
        for (HtmlToken token; scanner.Next(token);) {
            if (token.kind != HtmlTokenKind::Tag || token.name.empty() || token.name.front() == '!' ||
                token.name.front() == '?')
                continue;
            if (token.closing)
                Close(token);
            else
                Open(token);
        }
        EndAnchor(page.size());
        while (!open_.empty())
            Pop(page.size());
    }

    const std::vector<Element>& Elements() const { return elements_; }
    const std::vector<Anchor>& Anchors() const { return anchors_; }
    // Headings that hold no link and stand in none: a teaser's title beside its "read more".
    const std::vector<int>& LooseHeadings() const { return looseHeadings_; }

private:
    void Open(const HtmlToken& tag) {
        const bool anchor = IsNamed(tag.name, "a");
        if (anchor) EndAnchor(tag.begin); // anchors do not nest: a new one ends the last
        if (!open_.empty() && OneOf(tag.name, kSelfEnding) &&
            SameName(elements_[open_.back()].name, tag.name))
            Pop(tag.begin);
        if (tag.selfClosing || OneOf(tag.name, kVoidElements)) return;
        const int parent = open_.empty() ? -1 : open_.back();
        const Element* up = parent < 0 ? nullptr : &elements_[static_cast<std::size_t>(parent)];
        const bool title = NamesTitle(page_, tag);
        elements_.push_back({tag.name, tag.begin, tag.end, kNone, parent, up ? up->depth + 1 : 0, title,
                             (up && up->aside) || IsMenu(page_, tag)});
        const int index = static_cast<int>(elements_.size() - 1);
        elements_.back().anchorsBefore = anchors_.size();
        if (up) elements_[static_cast<std::size_t>(parent)].children.push_back(index);
        open_.push_back(index);
        if (title) ++openTitles_;
        if (!anchor) return;
        const auto href = FindAttribute(page_, tag, "href");
        if (!href) return;
        anchors_.push_back(
            {index, href->valueBegin, href->valueEnd, tag.end, kNone, openTitles_ > (title ? 1 : 0)});
        openAnchor_ = anchors_.size() - 1;
    }

    void Close(const HtmlToken& tag) {
        const std::size_t reach = std::min(open_.size(), kEndTagReach);
        for (std::size_t i = 0; i < reach; ++i) {
            if (!SameName(elements_[open_[open_.size() - 1 - i]].name, tag.name)) continue;
            for (std::size_t popped = 0; popped <= i; ++popped)
                Pop(tag.begin);
            return;
        }
    }

    void Pop(std::size_t at) {
        Element& element = elements_[open_.back()];
        element.end = at;
        open_.pop_back();
        if (element.title) --openTitles_;
        if (element.title)
            for (int up = element.parent; up >= 0 && !elements_[static_cast<std::size_t>(up)].holdsTitle;
                 up = elements_[static_cast<std::size_t>(up)].parent)
                elements_[static_cast<std::size_t>(up)].holdsTitle = true;
        if (!openAnchor_) {
            if (element.title && !element.holdsTitle && element.anchorsBefore == anchors_.size())
                looseHeadings_.push_back(static_cast<int>(&element - elements_.data()));
            return;
        }
        Anchor& anchor = anchors_[*openAnchor_];
        if (anchor.element == static_cast<int>(&element - elements_.data())) {
            EndAnchor(at);
        } else if (element.title && !element.holdsTitle &&
                   element.begin > elements_[static_cast<std::size_t>(anchor.element)].begin) {
            // Of the innermost titles inside the anchor, the longest is the headline: the others
            // are kickers; the anchor may wrap a summary too.
            const std::size_t size =
                CleanUpHeadline(page_.substr(element.tagEnd, at - element.tagEnd)).size();
            if (size > anchor.titleSize) {
                anchor.titleBegin = element.tagEnd;
                anchor.titleEnd = at;
                anchor.titleSize = size;
            }
        }
    }

    void EndAnchor(std::size_t at) {
        if (!openAnchor_) return;
        anchors_[*openAnchor_].contentEnd = at;
        openAnchor_.reset();
    }

    std::string_view page_;
    std::vector<Element> elements_;
    std::vector<int> open_;
    std::vector<Anchor> anchors_;
    std::optional<std::size_t> openAnchor_;
    int openTitles_ = 0;
    std::vector<int> looseHeadings_;
};

struct Candidate {
    Teaser teaser;
    int anchor; // the anchor's element
    bool heading;
};

std::vector<Candidate> Candidates(std::string_view page, const Tree& tree) {
    std::vector<Candidate> candidates;
    for (const Anchor& anchor : tree.Anchors()) {
        const Element& element = tree.Elements()[static_cast<std::size_t>(anchor.element)];
        const std::string_view href = page.substr(anchor.hrefBegin, anchor.hrefEnd - anchor.hrefBegin);
        if (element.aside || LeadsNowhere(href)) continue;
        const bool inner = anchor.titleBegin != kNone;
        const std::size_t begin = inner ? anchor.titleBegin : anchor.contentBegin;
        const std::size_t end = inner ? anchor.titleEnd : anchor.contentEnd;
        std::string text = CleanUpHeadline(page.substr(begin, end - begin));
        if (!IsHeadline(text)) continue;
        candidates.push_back({{std::move(text), begin, end, anchor.hrefBegin, anchor.hrefEnd, element.begin},
                              anchor.element,
                              inner || anchor.inTitle});
    }
    // A heading without a link takes the link of the element around it, when that holds one.
    for (const int index : tree.LooseHeadings()) {
        const Element& heading = tree.Elements()[static_cast<std::size_t>(index)];
        if (heading.aside || heading.parent < 0) continue;
        const Element& around = tree.Elements()[static_cast<std::size_t>(heading.parent)];
        if (IsNamed(around.name, "body") || IsNamed(around.name, "html")) continue;
        std::optional<Anchor> only;
        bool several = false;
        for (std::size_t a = around.anchorsBefore; a < tree.Anchors().size() && !several; ++a) {
            const Anchor& anchor = tree.Anchors()[a];
            const std::size_t at = tree.Elements()[static_cast<std::size_t>(anchor.element)].begin;
            if (at >= around.end) break;
            const std::string_view href = page.substr(anchor.hrefBegin, anchor.hrefEnd - anchor.hrefBegin);
            // A link of headline length is a headline of its own, not this one's.
            if (LeadsNowhere(href) ||
                IsHeadline(CleanUpHeadline(Between(page, anchor.contentBegin, anchor.contentEnd))))
                continue;
            several = only && page.substr(only->hrefBegin, only->hrefEnd - only->hrefBegin) != href;
            if (!only) only = anchor;
        }
        if (!only || several) continue;
        std::string text = CleanUpHeadline(page.substr(heading.tagEnd, heading.end - heading.tagEnd));
        if (!IsHeadline(text)) continue;
        candidates.push_back(
            {{std::move(text), heading.tagEnd, heading.end, only->hrefBegin, only->hrefEnd, heading.begin},
             index,
             true});
    }
    std::ranges::stable_sort(candidates, {}, [](const Candidate& c) { return c.teaser.textBegin; });
    return candidates;
}

// One run of sibling elements and the candidate each of them stands for.
struct Run {
    int container;
    std::vector<int> items;        // the elements
    std::vector<int> leaders;      // the candidate of each
    std::vector<std::size_t> held; // how many links of headline length each holds
};

class Runs {
public:
    Runs(std::string_view page, const Tree& tree, const std::vector<Candidate>& candidates)
        : page_(page), tree_(tree), candidates_(candidates) {
        // Under each element, the candidates by the child they stand in.
        std::map<int, std::map<int, std::vector<int>>> under;
        for (std::size_t c = 0; c < candidates.size(); ++c)
            for (int child = candidates[c].anchor, up = Parent(child); up >= 0; child = up, up = Parent(up))
                under[up][child].push_back(static_cast<int>(c));
        for (const auto& [container, byChild] : under)
            Find(container, byChild);
    }

    // The runs, best first, each as the teasers its elements stand for.
    std::vector<TeaserRun> Ranked() const {
        struct Ranked {
            bool lists;
            std::size_t distinct;
            std::size_t at;
            const Run* run;
        };
        std::vector<Ranked> ranked;
        for (const Run& run : runs_)
            ranked.push_back({HoldsLists(run), Distinct(run),
                              candidates_[static_cast<std::size_t>(run.leaders.front())].teaser.textBegin,
                              &run});
        std::ranges::stable_sort(ranked, [](const Ranked& a, const Ranked& b) {
            if (a.lists != b.lists) return !a.lists;
            return a.distinct != b.distinct ? a.distinct > b.distinct : a.at < b.at;
        });
        // The main list is the first long enough to give the band a few headlines: a page's
        // longest list is often further down, a column of shorter news.
        const auto main = std::ranges::min_element(ranked, [](const Ranked& a, const Ranked& b) {
            const bool longA = !a.lists && a.distinct >= kMainList;
            const bool longB = !b.lists && b.distinct >= kMainList;
            return longA != longB ? longA : longA && a.at < b.at;
        });
        if (main != ranked.end()) std::rotate(ranked.begin(), main, main + 1);
        std::vector<TeaserRun> out;
        for (const Ranked& one : ranked) {
            TeaserRun run;
            for (std::size_t i = 0; i < one.run->items.size(); ++i) {
                Teaser teaser = candidates_[static_cast<std::size_t>(one.run->leaders[i])].teaser;
                teaser.itemBegin = ElementAt(one.run->items[i]).begin;
                run.teasers.push_back(std::move(teaser));
            }
            out.push_back(std::move(run));
        }
        return out;
    }

private:
    const Element& ElementAt(int index) const { return tree_.Elements()[static_cast<std::size_t>(index)]; }
    int Parent(int index) const { return ElementAt(index).parent; }

    // Runs of children of one name that each hold a candidate; a child of the same name that holds
    // none ends the run, one of another name (an advertisement, a separator) does not.
    void Find(int container, const std::map<int, std::vector<int>>& byChild) {
        Run run{container, {}, {}, {}};
        auto flush = [&] {
            if (run.items.size() >= 2) runs_.push_back(run);
            run.items.clear();
            run.leaders.clear();
            run.held.clear();
        };
        for (const int child : ElementAt(container).children) {
            const auto holds = byChild.find(child);
            const bool sameKind =
                !run.items.empty() && SameName(ElementAt(run.items.front()).name, ElementAt(child).name);
            if (holds == byChild.end()) {
                if (sameKind) flush();
                continue;
            }
            if (!sameKind) flush();
            run.items.push_back(child);
            run.leaders.push_back(Leader(holds->second));
            run.held.push_back(Links(holds->second));
        }
        flush();
    }

    // The headline an element stands for: one in a heading, else the one nearest its top.
    int Leader(const std::vector<int>& held) const {
        return *std::ranges::min_element(held, [&](int a, int b) {
            const Candidate& x = candidates_[static_cast<std::size_t>(a)];
            const Candidate& y = candidates_[static_cast<std::size_t>(b)];
            if (x.heading != y.heading) return x.heading;
            const int depthX = ElementAt(x.anchor).depth;
            const int depthY = ElementAt(y.anchor).depth;
            return depthX != depthY ? depthX < depthY : a < b;
        });
    }

    std::size_t Links(const std::vector<int>& held) const {
        std::vector<std::pair<std::size_t, std::size_t>> links;
        for (const int c : held)
            links.emplace_back(candidates_[static_cast<std::size_t>(c)].teaser.hrefBegin,
                               candidates_[static_cast<std::size_t>(c)].teaser.hrefEnd);
        std::vector<std::string_view> hrefs;
        for (const auto& [begin, end] : links)
            hrefs.push_back(Between(page_, begin, end));
        std::ranges::sort(hrefs);
        return static_cast<std::size_t>(std::unique(hrefs.begin(), hrefs.end()) - hrefs.begin());
    }

    std::size_t Distinct(const Run& run) const {
        std::vector<std::string_view> texts;
        for (const int leader : run.leaders)
            texts.push_back(candidates_[static_cast<std::size_t>(leader)].teaser.text);
        std::ranges::sort(texts);
        return static_cast<std::size_t>(std::unique(texts.begin(), texts.end()) - texts.begin());
    }

    bool Inside(int element, int ancestor) const {
        for (; element >= 0 && ElementAt(element).depth >= ElementAt(ancestor).depth;
             element = Parent(element))
            if (element == ancestor) return true;
        return false;
    }

    // True when most elements of the run are themselves lists: their headline leads a run inside them.
    bool HoldsLists(const Run& run) const {
        std::size_t lists = 0;
        for (std::size_t i = 0; i < run.items.size(); ++i) {
            const bool leads = std::ranges::any_of(runs_, [&](const Run& other) {
                return &other != &run && Inside(other.container, run.items[i]) &&
                       std::ranges::find(other.leaders, run.leaders[i]) != other.leaders.end();
            });
            if (leads || run.held[i] > kTeaserLinks) ++lists;
        }
        return 2 * lists > run.items.size();
    }

    std::string_view page_;
    const Tree& tree_;
    const std::vector<Candidate>& candidates_;
    std::vector<Run> runs_;
};

// A tag's name without the namespace prefix a feed may give it ("atom:link").
std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == kNone ? name : name.substr(colon + 1);
}

bool IsFeed(std::string_view page) {
    HtmlScanner scanner(page);
    for (HtmlToken tag; scanner.Next(tag);) {
        if (tag.kind != HtmlTokenKind::Tag || tag.name.starts_with('?') || tag.name.starts_with('!'))
            continue;
        const std::string_view name = LocalName(tag.name);
        // A feed some servers wrap in a page's html and body is still the feed.
        if (IsNamed(name, "html") || IsNamed(name, "body")) continue;
        return IsNamed(name, "rss") || IsNamed(name, "feed") || IsNamed(name, "rdf");
    }
    return false;
}

// Where a link stands in a feed item: an Atom link to the item's page (rel "alternate" or none),
// an RSS link, else a guid the feed does not deny being one.
class ItemLink {
public:
    void Take(std::string_view feed, const HtmlToken& tag) {
        const std::string_view name = LocalName(tag.name);
        const std::size_t textEnd = std::min(feed.find('<', tag.end), feed.size());
        if (IsNamed(name, "link") && !link_) {
            const auto href = FindAttribute(feed, tag, "href");
            const auto rel = FindAttribute(feed, tag, "rel");
            const std::string_view relation = rel ? ValueOf(feed, *rel) : std::string_view();
            if (href && href->valueEnd > href->valueBegin && (relation.empty() || relation == "alternate"))
                link_ = {href->valueBegin, href->valueEnd};
            else if (!href && !tag.selfClosing && textEnd > tag.end)
                link_ = {tag.end, textEnd};
        } else if (IsNamed(name, "guid") && !guid_ && textEnd > tag.end) {
            const auto permalink = FindAttribute(feed, tag, "ispermalink");
            if (!permalink || ValueOf(feed, *permalink) != "false") guid_ = {tag.end, textEnd};
        }
    }
    std::optional<std::pair<std::size_t, std::size_t>> Found() const { return link_ ? link_ : guid_; }

private:
    std::optional<std::pair<std::size_t, std::size_t>> link_;
    std::optional<std::pair<std::size_t, std::size_t>> guid_;
};

// A feed's items with a title and a link of their own, as one run.
std::vector<Teaser> FeedItems(std::string_view feed) {
    std::vector<Teaser> items;
    std::optional<Teaser> item;
    ItemLink link;
    std::size_t titleBegin = kNone;
    HtmlScanner scanner(feed);
    for (HtmlToken tag; scanner.Next(tag);) {
        if (tag.kind != HtmlTokenKind::Tag) continue;
        const std::string_view name = LocalName(tag.name);
        if (IsNamed(name, "item") || IsNamed(name, "entry")) {
            if (!tag.closing) {
                item.emplace();
                item->itemBegin = tag.begin;
                link = {};
            } else if (item && !item->text.empty() && link.Found()) {
                std::tie(item->hrefBegin, item->hrefEnd) = *link.Found();
                items.push_back(std::move(*item));
                item.reset();
            }
        } else if (!item) {
            continue;
        } else if (IsNamed(name, "title")) {
            if (!tag.closing) {
                titleBegin = tag.end;
            } else if (titleBegin != kNone && item->text.empty()) {
                item->text = CleanUpHeadline(feed.substr(titleBegin, tag.begin - titleBegin));
                item->textBegin = titleBegin;
                item->textEnd = tag.begin;
            }
        } else if (!tag.closing) {
            link.Take(feed, tag);
        }
    }
    return items;
}

} // namespace

PageTeasers ReadTeasers(std::string_view page) {
    if (IsFeed(page)) {
        PageTeasers items;
        items.feed = true;
        items.all = FeedItems(page);
        // A feed without items has no list at all, rather than an empty one.
        if (!items.all.empty()) items.runs.push_back({items.all});
        return items;
    }
    const Tree tree(page);
    const std::vector<Candidate> candidates = Candidates(page, tree);
    PageTeasers teasers;
    for (const Candidate& candidate : candidates) {
        teasers.all.push_back(candidate.teaser);
        teasers.all.back().heading = candidate.heading;
    }
    teasers.runs = Runs(page, tree, candidates).Ranked();
    return teasers;
}

} // namespace zorvel
