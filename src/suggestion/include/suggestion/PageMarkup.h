#pragma once

#include "pagetext/HtmlScanner.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvel {

// A page as marker suggestion reads it: which bytes are markup that stays from one day to the
// next, the text the headline clean-up lets through, and where links stand.
// It reads the page through HtmlScanner, as the clean-up does, so that both see the same text.
// It keeps a few bits per page byte, whatever the page holds: the text is handed out as it is
// read, and links are read again from their tags when asked for.
// The elements that hold one story each, by which the suggestion tells which link is a
// headline's: feed items and entries, then articles, list items and table rows.
inline constexpr std::string_view kHolders[] = {"item", "entry", "article", "li", "tr"};

// The soft hyphen a page may write inside its words, where a line may break: a reader does not
// see it, nor type it.
const std::string& SoftHyphen();

// The text without its soft hyphens.
std::string WithoutSoftHyphens(std::string_view text);

class PageMarkup {
public:
    // One character of the text a reader sees (spaces left out), with the page bytes it comes
    // from: one byte, or a whole entity.
    struct Seen {
        char c;
        std::size_t begin;
        std::size_t end;
        bool inScript; // inside a script or a style sheet, which no browser shows
    };
    using SeenSink = std::function<void(const Seen&)>;

    // Reads the page once; each character of its text goes to `seen`, in page order.
    PageMarkup(std::string_view page, const SeenSink& seen);

    // A link's text in the page: an href value, or the text of a feed's <link> element.
    struct LinkSpot {
        std::size_t begin;
        std::size_t end;
        std::size_t tagBegin; // the tag that holds or opens it
        std::size_t tagEnd;
        bool anchor; // an <a> tag, whose text the link belongs to
    };

    // An element the page opens and may close: from its opening tag (whose end is `inside`) to
    // the closing tag, or as far as it was looked for when none closes it.
    struct Element {
        std::size_t begin;
        std::size_t inside;
        std::size_t end;
    };

    std::string_view Page() const { return page_; }
    // The innermost element of these names (lower case, among kHolders, or "h1") opened before `at` and
    // not closed by then, looked for no further than `reach` on each side of `at`.
    std::optional<Element> Around(std::size_t at, std::span<const std::string_view> names,
                                  std::size_t reach) const;
    // Where the next element of this name (lower case, among kHolders) opens at or after `from`;
    // npos when none does.
    std::size_t NextOpening(std::string_view name, std::size_t from) const;
    // Where the last end tag of an anchor before `at` begins; npos when there is none.
    std::size_t LastAnchorCloseBefore(std::size_t at) const;
    // What the page says of itself: its own address (the href of its first canonical link, the
    // content of its first og:url) and its title (the text of its first <title>, the content of
    // its first og:title).
    enum class SelfNaming { Canonical, OgUrl, Title, OgTitle };
    const std::optional<LinkSpot>& Names(SelfNaming what) const {
        return names_[static_cast<std::size_t>(what)];
    }
    // The last link whose tag begins before `at`, and the first whose tag begins at or after it.
    std::optional<LinkSpot> LinkBefore(std::size_t at) const;
    std::optional<LinkSpot> LinkFrom(std::size_t at) const;

    // True when the byte shows nothing once cleaned up: markup or white space.
    bool Invisible(std::size_t at) const { return at < page_.size() && invisible_[at]; }
    // Where a marker may end or begin: at the edges of tags, attributes and quoted values, never
    // across text, a line break, a date, an id or a link.
    bool MarkerMayEndAt(std::size_t at) const;
    bool MarkerMayStartAt(std::size_t at) const;
    bool Stable(std::size_t at) const { return at < page_.size() && stable_[at]; }

private:
    void ReadText(std::size_t begin, std::size_t end, const SeenSink& seen, bool inScript);
    void ReadReference(std::size_t begin, std::size_t end, const SeenSink& seen);
    void ReadTag(const HtmlToken& tag);
    void MarkValues(const HtmlToken& tag);
    void ReadSelfNaming(const HtmlToken& tag);
    void MarkDigitRuns(std::size_t begin, std::size_t end);
    void MarkMarkup(std::size_t begin, std::size_t end);
    LinkSpot LinkAt(std::size_t tagBegin) const;
    // The first tag in [from, to), or the last in [lowest, before), that opens or closes an
    // element of this name among those holderTags_ marks; npos when none does.
    std::size_t TagOf(std::string_view name, bool closing, std::size_t from, std::size_t to) const;
    std::size_t LastTagOf(std::string_view name, bool closing, std::size_t before, std::size_t lowest) const;

    std::string_view page_;
    std::vector<bool> stable_;
    std::vector<bool> invisible_;
    // One bit per page byte, set where a tag that holds a link begins.
    std::vector<std::uint64_t> linkTags_;
    // One bit per page byte, set where a tag that opens or closes one of kHolders or a main
    // heading (h1) begins, or closes an anchor.
    std::vector<std::uint64_t> holderTags_;
    std::array<std::optional<LinkSpot>, 4> names_;
    // Where the text of the first <title> begins, until its end tag is read.
    std::optional<std::size_t> titleBegin_;
};

} // namespace zorvel
