#pragma once

#include "pagetext/HtmlScanner.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvel {

// A page as marker suggestion reads it: which bytes are markup that stays from one day to the
// next, the text the headline clean-up lets through, and where links stand.
// It reads the page through HtmlScanner, as the clean-up does, so that both see the same text.
// It keeps a few bits per page byte, whatever the page holds: the text is handed out as it is
// read, and links are read again from their tags when asked for.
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

    std::string_view Page() const { return page_; }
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
    void MarkDigitRuns(std::size_t begin, std::size_t end);
    void MarkMarkup(std::size_t begin, std::size_t end);
    LinkSpot LinkAt(std::size_t tagBegin) const;

    std::string_view page_;
    std::vector<bool> stable_;
    std::vector<bool> invisible_;
    // One bit per page byte, set where a tag that holds a link begins.
    std::vector<std::uint64_t> linkTags_;
};

} // namespace zorvel
