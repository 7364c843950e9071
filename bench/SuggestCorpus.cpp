/*
 * Scans HTML pages and RSS or Atom feeds without building a tree, and holds the helpers that read,
 * unpack and split files. The scanners share one pattern: find the next "<", step over comments,
 * CDATA and declarations with PastSpecialMarkup, let ReadTag parse one tag, and go on from its
 * end. PageLinks also keeps a stack of open elements, because whether a link is a headline depends
 * on what surrounds it. The feed and address functions run on ForEachTag, whose visitor decides
 * when to stop. Positions handed out are byte offsets, so they hold only for the very text that
 * was passed in.
 */
#include "SuggestCorpus.h"

#include "base/Cp1252.h"
#include "pagetext/EntityDecoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <zlib.h>

namespace zorvel::bench {
namespace {

bool IsSpace(char c) {
    // The cast matters where char is signed: accented bytes from 0x80 up would be negative and
    // pass for spaces. Control characters and NUL do count as space.
    return static_cast<unsigned char>(c) <= ' ';
}

char Lower(char c) {
    // ASCII only, one byte for one byte, so offsets in a lowered copy match those in the original.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), Lower);
    return out;
}

bool IsNameChar(char c) {
    // The colon keeps a prefixed name such as "atom:link" in one piece, which IsLinkElement relies
    // on.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

struct Tag {
    std::string name; // in lower case
    bool closing = false;
    bool selfClosing = false;
    std::vector<std::pair<std::string, std::string>> attributes; // names in lower case
    std::size_t end = 0;                                         // past its ">"

    // The wanted name must be in lower case, as the stored ones are. The first of two equal
    // attributes wins. An attribute written without a value gives an empty string, not null, and
    // the pointer lives only as long as the tag.
    const std::string* Attribute(std::string_view wanted) const {
        for (const auto& [attribute, value] : attributes)
            if (attribute == wanted) return &value;
        return nullptr;
    }
};

// The tag that begins at `at` (a "<"); nullopt when none does, or when it is never closed.
std::optional<Tag> ReadTag(std::string_view page, std::size_t at) {
    Tag tag;
    std::size_t i = at + 1;
    if (i < page.size() && page[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameBegin = i;
    while (i < page.size() && IsNameChar(page[i]))
        ++i;
    // A "<" followed by a space or a digit sign, as in "a < b", is text; callers then move on by
    // one character.
    if (i == nameBegin) return std::nullopt;
    tag.name = Lowered(page.substr(nameBegin, i - nameBegin));
    while (i < page.size()) {
        while (i < page.size() && IsSpace(page[i]))
            ++i;
        if (i >= page.size()) return std::nullopt;
        if (page[i] == '>') {
            tag.end = i + 1;
            return tag;
        }
        if (page[i] == '/') {
            // A slash counts only when ">" follows at once; elsewhere between attributes it is
            // skipped.
            tag.selfClosing = i + 1 < page.size() && page[i + 1] == '>';
            ++i;
            continue;
        }
        const std::size_t attributeBegin = i;
        while (i < page.size() && !IsSpace(page[i]) && page[i] != '=' && page[i] != '>' && page[i] != '/')
            ++i;
        std::string name = Lowered(page.substr(attributeBegin, i - attributeBegin));
        if (name.empty()) { // a stray "=" or quote
            // The name is empty because the scan stopped without moving; without this step the
            // loop would stay on the same character for ever.
            ++i;
            continue;
        }
        while (i < page.size() && IsSpace(page[i]))
            ++i;
        std::string value;
        if (i < page.size() && page[i] == '=') {
            ++i;
            while (i < page.size() && IsSpace(page[i]))
                ++i;
            if (i < page.size() && (page[i] == '"' || page[i] == '\'')) {
                // Inside quotes a ">" belongs to the value, so title="a > b" does not end the tag.
                // A quote that is never closed makes the whole tag unreadable.
                const std::size_t close = page.find(page[i], i + 1);
                if (close == std::string_view::npos) return std::nullopt;
                value = page.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                // An unquoted value runs to a space or ">", slashes included, so href=/a/b stays
                // whole. A slash just before the ">" also goes into the value and does not make
                // the tag self-closing.
                const std::size_t valueBegin = i;
                while (i < page.size() && !IsSpace(page[i]) && page[i] != '>')
                    ++i;
                value = page.substr(valueBegin, i - valueBegin);
            }
        }
        tag.attributes.emplace_back(std::move(name), std::move(value));
    }
    return std::nullopt;
}

// Where the markup after `at` goes on as markup: past a comment, a declaration or a processing
// instruction; npos when `at` begins none of them.
std::size_t PastSpecialMarkup(std::string_view page, std::size_t at) {
    const std::string_view rest = page.substr(at);
    std::size_t close = std::string_view::npos;
    if (rest.starts_with("<!--")) {
        // Searching from past the four opening characters keeps the comment's own dashes from
        // closing it. A comment left open swallows the rest of the page: the result is then the
        // page size, which callers can tell from npos.
        close = page.find("-->", at + 4);
        return close == std::string_view::npos ? page.size() : close + 3;
    }
    // Must be tested before the general "<!" case below, which would end the section at the first
    // ">" inside it.
    if (rest.starts_with("<![CDATA[")) {
        close = page.find("]]>", at);
        return close == std::string_view::npos ? page.size() : close + 3;
    }
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
        close = page.find('>', at);
        return close == std::string_view::npos ? page.size() : close + 1;
    }
    return std::string_view::npos;
}

// Past the end of a script's or a style sheet's content, whose "<" are no tags.
std::size_t PastRawText(std::string_view page, std::size_t from, const std::string& name) {
    const std::string close = "</" + name;
    // Returns the place of the end tag itself, so that the caller reads that tag next. Only as
    // many bytes as the end tag needs are lowered at each candidate, not the page; the name passed
    // in must already be in lower case.
    for (std::size_t at = page.find("</", from); at != std::string_view::npos; at = page.find("</", at + 2))
        if (Lowered(page.substr(at, close.size())) == close) return at;
    return page.size();
}

bool IsVoid(std::string_view name) {
    // These have no end tag. On the stack of PageLinks they would stay open until some outer
    // element closed, and a title class on one would spread over what follows.
    static constexpr std::array<std::string_view, 14> kVoid = {"area",   "base",  "br",    "col",  "embed",
                                                               "hr",     "img",   "input", "link", "meta",
                                                               "source", "track", "wbr",   "param"};
    return std::ranges::find(kVoid, name) != kVoid.end();
}

bool IsBlock(std::string_view name) {
    static constexpr std::array<std::string_view, 20> kBlock = {
        "p",  "div", "br", "h1", "h2",    "h3", "h4", "h5", "h6",     "li",
        "ul", "ol",  "dd", "dt", "table", "tr", "td", "th", "header", "footer"};
    return std::ranges::find(kBlock, name) != kBlock.end();
}

bool IsHeading(std::string_view name) {
    return name == "h1" || name == "h2" || name == "h3" || name == "h4";
}

// An element whose class, item property or component name says it holds a title or headline.
bool NamesTitle(const Tag& tag) {
    // Matches anywhere in the value, so "article-title" counts, and so does "subtitle".
    for (const char* naming : {"class", "itemprop", "data-component"}) {
        const std::string* names = tag.Attribute(naming);
        if (names == nullptr) continue;
        const std::string lowered = Lowered(*names);
        if (lowered.find("title") != std::string::npos || lowered.find("headline") != std::string::npos)
            return true;
    }
    return false;
}

// Menus: the titles of a site's sections, not headlines.
bool IsMenu(const Tag& tag) {
    const std::string* classes = tag.Attribute("class");
    const std::string lowered = classes == nullptr ? std::string() : Lowered(*classes);
    return tag.name == "nav" || lowered.find("nav") != std::string::npos ||
           lowered.find("menu") != std::string::npos;
}

// A link to a site's front page ("/", "//host", "https://host/"): a logo, not a headline.
bool LeadsToFrontPage(std::string_view href) {
    std::size_t pathBegin = 0;
    // The limit of 6 admits two slashes at the start (0), after "http:" (5) or after "https:" (6),
    // and leaves out those further along a path. With "https:" and the host "host" the path search
    // starts at 8 and finds the slash at 12; with no slash after the host, min turns npos into the
    // size and the path is empty, which also means the front page.
    if (const std::size_t scheme = href.find("//"); scheme != std::string_view::npos && scheme <= 6)
        pathBegin = std::min(href.find('/', scheme + 2), href.size());
    const std::string_view path = href.substr(pathBegin);
    return path.empty() || path == "/";
}

// What a browser reads at an "&" (tail is what follows it): the text and how much of the tail
// the reference took; nullopt for an "&" that stays.
std::optional<std::pair<std::string, std::size_t>> BrowserReference(std::string_view tail) {
    // The semicolon is sought only in a short window, so a bare "&" does not cost a scan of the
    // remaining text. A reference without its semicolon stays as written.
    const std::size_t semicolon = tail.substr(0, LongestReferenceName() + 2).find(';');
    if (semicolon == std::string_view::npos || semicolon == 0) return std::nullopt;
    const std::string_view body = tail.substr(0, semicolon);
    if (body.front() != '#') {
        const std::optional<std::string_view> text = NamedReferenceText(body);
        if (!text) return std::nullopt;
        // The length counts from after the "&", which the caller adds: for "&#233;" the semicolon
        // is at 4 in the tail, 5 is returned and BrowserText moves on by 6.
        return std::pair{std::string(*text), semicolon + 1};
    }
    const bool hexadecimal = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hexadecimal ? 2 : 1);
    if (digits.empty()) return std::nullopt;
    std::uint32_t code = 0;
    for (const char c : digits) {
        const std::string_view allowed = hexadecimal ? "0123456789abcdef" : "0123456789";
        // The position in the list is the digit's value: "E9" gives 14, then 14 * 16 + 9 = 233.
        const std::size_t digit = allowed.find(Lower(c));
        if (digit == std::string_view::npos) return std::nullopt;
        // Capping at one past the last Unicode code point after each digit keeps a long number
        // from wrapping round to a valid code: the cap times 16 plus 15 still fits in 32 bits.
        // Once reached, the cap holds through further digits.
        code = std::min<std::uint32_t>(code * (hexadecimal ? 16 : 10) + static_cast<std::uint32_t>(digit),
                                       0x110000);
    }
    return std::pair{NumericReferenceText(code), semicolon + 1};
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// An element's text as written, its CDATA brackets taken off.
std::string ElementText(std::string_view feed, std::size_t from, const std::string& name) {
    const std::size_t close = feed.find("</" + name, from);
    // Without an end tag the text is empty, not the rest of the feed.
    std::string_view text = feed.substr(from, close == std::string_view::npos ? 0 : close - from);
    std::string trimmed = Trimmed(text);
    // 9 is the length of the opening bracket and 12 that of both brackets. They cannot overlap, so
    // the subtraction does not wrap: 21 characters in all leave 9 of content.
    if (trimmed.starts_with("<![CDATA[") && trimmed.ends_with("]]>"))
        trimmed = Trimmed(std::string_view(trimmed).substr(9, trimmed.size() - 12));
    return trimmed;
}

bool IsLinkElement(const std::string& name) {
    return name == "link" || name.ends_with(":link");
}

// A link element's own link: the text of an RSS <link>, or the href of an Atom link that is no
// other relation (self, replies, edit, enclosure...).
std::optional<std::string> LinkOf(std::string_view feed, const Tag& tag) {
    // Meant for opening tags; the caller filters out closing ones, after which the text read would
    // be that of something else.
    if (!IsLinkElement(tag.name)) return std::nullopt;
    if (const std::string* href = tag.Attribute("href")) {
        const std::string* rel = tag.Attribute("rel");
        // A missing rel counts as "alternate".
        if (rel != nullptr && *rel != "alternate") return std::nullopt;
        return *href;
    }
    // A self-closing element has no text of its own; reading on would run to the end tag of a
    // later link.
    if (tag.selfClosing) return std::nullopt;
    std::string text = ElementText(feed, tag.end, tag.name);
    if (text.empty()) return std::nullopt;
    return text;
}

// The tags of a stretch of feed, in order, with their place.
template <typename Visit>
void ForEachTag(std::string_view feed, std::size_t from, std::size_t to, Visit visit) {
    // The visitor returns true to go on and false to stop. The upper bound applies to where a tag
    // begins, so the last one may end beyond it.
    for (std::size_t at = feed.find('<', from); at != std::string_view::npos && at < to;) {
        // CDATA is jumped over whole, so links in a description wrapped in it are not taken for
        // the item's own.
        if (const std::size_t past = PastSpecialMarkup(feed, at); past != std::string_view::npos) {
            at = feed.find('<', past);
            continue;
        }
        const auto tag = ReadTag(feed, at);
        if (tag && !visit(*tag, at)) return;
        at = feed.find('<', tag ? tag->end : at + 1);
    }
}

std::string ItemLink(std::string_view feed, std::size_t begin, std::size_t end) {
    std::string link;
    std::string permalink;
    ForEachTag(feed, begin, end, [&](const Tag& tag, std::size_t) {
        if (tag.closing) return true;
        // The first link of the item's own ends the walk. A guid is only remembered, since the
        // link may come after it.
        if (auto own = LinkOf(feed, tag)) {
            link = std::move(*own);
            return false;
        }
        if (tag.name == "guid" && permalink.empty() && !tag.selfClosing) {
            const std::string* isPermaLink = tag.Attribute("ispermalink");
            const std::string text = ElementText(feed, tag.end, tag.name);
            // A guid counts as a permalink unless its attribute says otherwise, but must also look
            // like a web address, which leaves out plain identifiers.
            if ((isPermaLink == nullptr || *isPermaLink == "true") && text.starts_with("http"))
                permalink = text;
        }
        return true;
    });
    return link.empty() ? permalink : link;
}

} // namespace

std::string ReadWholeFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, which compressed data needs.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Gunzip(std::string_view bytes) {
    z_stream stream{};
    // 15 is the largest window, and adding 32 makes zlib detect a gzip or a zlib header by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) throw std::runtime_error("zlib did not start");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    std::array<char, 1 << 16> buffer{};
    int result = Z_OK;
    // Input that stops too early makes inflate report that it can get no further, which ends the
    // loop with something other than Z_STREAM_END and so leads to the throw below.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = inflate(&stream, Z_NO_FLUSH);
        // Runs before the result is checked, because the call that reaches the end of the stream
        // can also deliver bytes.
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    }
    // Comes before the check so that zlib's state is released for a damaged stream too.
    inflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("damaged gzip stream");
    return out;
}

std::vector<std::vector<std::string>> ReadTsv(const std::string& path) {
    std::istringstream lines(ReadWholeFile(path));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    for (bool header = true; std::getline(lines, line); header = false) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (header || line.empty()) continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        // An empty cell between two tabs is kept, but an empty last cell yields no field, so rows
        // can be shorter than the header and callers need to check their size.
        for (std::string field; std::getline(cells, field, '\t');)
            fields.push_back(field);
        rows.push_back(std::move(fields));
    }
    return rows;
}

// Runs of white space as one space, the no-break space (UTF-8) included, none at the ends.
std::string Collapsed(std::string_view original) {
    std::string text(original);
    for (std::size_t at = text.find("\xC2\xA0"); at != std::string::npos; at = text.find("\xC2\xA0", at))
        text.replace(at, 2, " ");
    std::string out;
    // Starting as if after a space drops leading white space. " a \n b " becomes "a b " in the
    // loop, and the one space that can remain at the end is removed after it.
    bool afterSpace = true;
    for (const char c : text) {
        if (IsSpace(c) && afterSpace) continue;
        afterSpace = IsSpace(c);
        out += afterSpace ? ' ' : c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string BrowserText(std::string_view markup) {
    std::string text;
    for (std::size_t at = 0; at < markup.size();) {
        const char c = markup[at];
        if (c == '<') {
            if (const std::size_t past = PastSpecialMarkup(markup, at); past != std::string_view::npos) {
                at = past;
                continue;
            }
            if (const auto tag = ReadTag(markup, at)) {
                // Added for opening and closing tags alike; Collapsed removes the surplus. Two
                // paragraphs "a" and "b" give "a b", while an inline tag between the letters gives
                // "ab".
                if (IsBlock(tag->name)) text += ' ';
                at = tag->end;
                continue;
            }
        } else if (c == '&') {
            if (const auto reference = BrowserReference(markup.substr(at + 1))) {
                // Decoded text goes straight to the output and is not scanned again, so a decoded
                // "<" cannot begin a tag.
                text += reference->first;
                at += 1 + reference->second;
                continue;
            }
        }
        // Also reached by a "<" or "&" that begins nothing, which stays as a literal character.
        text += c;
        ++at;
    }
    return Collapsed(text);
}

std::vector<PageLink> PageLinks(std::string_view page) {
    // One element still open. The inAnchor flag is fixed when it opens, and menu is inherited from
    // the elements around it, so a title inside a menu is not marked as one.
    struct Open {
        std::string name;
        bool title;
        std::size_t contentBegin;
        bool inAnchor;
        bool menu;
        bool holdsTitle = false; // a title element inside it: a heading holding a kicker and a title
    };
    std::vector<Open> open;
    std::vector<PageLink> links;
    std::optional<PageLink> anchor;
    // Does nothing when no link is running, so it can be called at an end tag, at a new anchor and
    // at the end of the page alike. The reset is needed because a moved-from optional still holds
    // a value.
    auto endAnchor = [&](std::size_t at) {
        if (!anchor) return;
        anchor->end = at;
        anchor->headline = anchor->headline && !LeadsToFrontPage(anchor->href);
        links.push_back(std::move(*anchor));
        anchor.reset();
    };
    auto inTitle = [&] { return std::ranges::any_of(open, &Open::title); };
    auto inMenu = [&] { return std::ranges::any_of(open, &Open::menu); };
    for (std::size_t at = page.find('<'); at != std::string_view::npos;) {
        if (const std::size_t past = PastSpecialMarkup(page, at); past != std::string_view::npos) {
            at = page.find('<', past);
            continue;
        }
        const auto tag = ReadTag(page, at);
        if (!tag) {
            at = page.find('<', at + 1);
            continue;
        }
        std::size_t next = tag->end;
        // What a browser does not show: scripts, style sheets, and templates that scripts fill.
        if (!tag->closing && (tag->name == "script" || tag->name == "style" || tag->name == "template")) {
            // Leads to the script's end tag, not past it. As the element was not put on the stack,
            // that end tag normally closes nothing.
            next = PastRawText(page, tag->end, tag->name);
        } else if (!tag->closing && !tag->selfClosing && !IsVoid(tag->name)) {
            const bool menu = IsMenu(*tag) || inMenu();
            const bool title = (IsHeading(tag->name) || NamesTitle(*tag)) && !menu;
            if (tag->name == "a") {
                endAnchor(at); // anchors do not nest: a new one closes the last
                // An anchor without href starts no link. The end given here is provisional until
                // endAnchor sets it; the last field is true when the anchor is a title or stands
                // inside one.
                if (const std::string* href = tag->Attribute("href"))
                    anchor = PageLink{*href, tag->end, tag->end, title || inTitle()};
            }
            // The anchor itself is not marked as inside an anchor, so one whose own class names a
            // title is recorded by endAnchor and not a second time as a title element.
            open.push_back({tag->name, title, tag->end, anchor.has_value() && tag->name != "a", menu});
        } else if (tag->closing) {
            if (tag->name == "a") endAnchor(at);
            // An end tag closes its element and whatever was left open inside it.
            const auto element = std::ranges::find(open.rbegin(), open.rend(), tag->name, &Open::name);
            // An end tag that matches no open element is ignored and leaves the stack as it was.
            if (element != open.rend()) {
                // The base of a reverse iterator points one past its element, hence the step back.
                const auto first = element.base() - 1;
                // Innermost first: the title inside a heading is the headline, not the heading.
                for (auto inner = open.end(); inner-- != first;) {
                    if (!inner->title) continue;
                    // Take a link around an h2 that holds a span with class "title". The end of
                    // the span records the span and marks the h2, whose end then records nothing;
                    // the end of the link adds the whole anchor, not as a headline.
                    if (inner->inAnchor && anchor && !inner->holdsTitle)
                        links.push_back(
                            {anchor->href, inner->contentBegin, at, !LeadsToFrontPage(anchor->href)});
                    for (auto outer = open.begin(); outer != inner; ++outer)
                        outer->holdsTitle = true;
                }
                open.erase(first, open.end());
            }
        }
        at = page.find('<', next);
    }
    endAnchor(page.size());
    // Links are added as they end, so a title inside an anchor comes before the anchor itself;
    // sorting puts them back in page order.
    std::ranges::stable_sort(links, {}, &PageLink::begin);
    return links;
}

std::vector<FeedItem> FeedItems(std::string_view feed) {
    std::vector<FeedItem> items;
    ForEachTag(feed, 0, feed.size(), [&](const Tag& tag, std::size_t at) {
        if (tag.closing || (tag.name != "item" && tag.name != "entry")) return true;
        const std::size_t close = feed.find("</" + tag.name + ">", tag.end);
        // An item that is never closed ends the walk; those already found are kept.
        if (close == std::string_view::npos) return false;
        // The 3 stands for "</" and ">": 4 + 3 = 7 characters for "item".
        const std::size_t end = close + tag.name.size() + 3;
        items.push_back({at, end, ItemLink(feed, tag.end, close)});
        return true;
    });
    // Items do not nest: the walk went into each; only the outer ones count.
    std::vector<FeedItem> outer;
    // Items arrive in order of their beginnings, so comparing with the last one kept is enough to
    // detect nesting.
    for (auto& item : items)
        if (outer.empty() || item.begin >= outer.back().end) outer.push_back(std::move(item));
    return outer;
}

std::vector<std::string> OwnAddresses(std::string_view page) {
    std::string canonical;
    std::string ogUrl;
    ForEachTag(page, 0, page.size(), [&](const Tag& tag, std::size_t) {
        if (tag.closing) return true;
        const std::string* rel = tag.Attribute("rel");
        const std::string* href = tag.Attribute("href");
        // The first address that is not empty wins, for the canonical link as for the og:url
        // below.
        if (tag.name == "link" && rel != nullptr && href != nullptr && canonical.empty() &&
            Lowered(*rel) == "canonical")
            canonical = *href;
        const std::string* property = tag.Attribute("property");
        const std::string* content = tag.Attribute("content");
        if (tag.name == "meta" && property != nullptr && content != nullptr && ogUrl.empty() &&
            Lowered(*property) == "og:url")
            ogUrl = *content;
        return true;
    });
    std::vector<std::string> own;
    for (auto* address : {&canonical, &ogUrl})
        if (!address->empty()) own.push_back(Trimmed(*address));
    return own;
}

std::string Resolved(std::string_view link, std::string_view pageAddress) {
    const std::size_t schemeEnd = pageAddress.find("://");
    // A page address without a scheme gives nothing to resolve against, so the link comes back
    // unchanged.
    if (Lowered(link.substr(0, 7)) == "http://" || Lowered(link.substr(0, 8)) == "https://" ||
        schemeEnd == std::string_view::npos)
        return std::string(link);
    // Keeps the colon but not the slashes, which a scheme-relative link brings along.
    const std::string_view scheme = pageAddress.substr(0, schemeEnd + 1);
    const std::size_t pathBegin = std::min(pageAddress.find('/', schemeEnd + 3), pageAddress.size());
    if (link.starts_with("//")) return std::string(scheme) + std::string(link);
    if (link.starts_with('/')) return std::string(pageAddress.substr(0, pathBegin)) + std::string(link);
    const std::size_t folderEnd = pageAddress.rfind('/');
    // For a page x.html in the folder news, the link y.html lands in news. When the last slash
    // belongs to the scheme, the address is a bare host and needs a slash added.
    const std::string folder = folderEnd < pathBegin ? std::string(pageAddress) + "/"
                                                     : std::string(pageAddress.substr(0, folderEnd + 1));
    return folder + std::string(link);
}

std::vector<std::string> FeedOwnLinks(std::string_view feed) {
    const auto items = FeedItems(feed);
    // A feed without items is searched to its end.
    const std::size_t firstItem = items.empty() ? feed.size() : items.front().begin;
    std::vector<std::string> links;
    ForEachTag(feed, 0, firstItem, [&](const Tag& tag, std::size_t) {
        if (tag.closing || !IsLinkElement(tag.name)) return true;
        // Unlike LinkOf, this takes links of whatever rel, so a feed's "self" link is included.
        if (const std::string* href = tag.Attribute("href"))
            links.push_back(*href);
        else if (!tag.selfClosing)
            links.push_back(ElementText(feed, tag.end, tag.name));
        return true;
    });
    return links;
}

} // namespace zorvel::bench
