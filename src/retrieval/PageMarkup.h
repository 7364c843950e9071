#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvel {

// A page as marker suggestion reads it: which bytes are markup that stays from one day to the
// next, the text the headline clean-up lets through, and where links stand. Windows-1252.
class PageMarkup {
public:
    explicit PageMarkup(std::string_view page);

    // One character of the text a reader sees (spaces left out), with the page bytes it comes
    // from: one byte, or a whole entity.
    struct Seen {
        char c;
        std::size_t begin;
        std::size_t end;
        bool inScript; // inside a script or a style sheet, which no browser shows
    };

    // A link's text in the page: an href value, or the text of a feed's <link> element.
    struct LinkSpot {
        std::size_t begin;
        std::size_t end;
        std::size_t tagBegin; // the tag that holds or opens it
        std::size_t tagEnd;
        bool anchor; // an <a> tag, whose text the link belongs to
    };

    std::string_view Page() const { return page_; }
    const std::vector<Seen>& SeenText() const { return seen_; }
    const std::vector<LinkSpot>& Links() const { return links_; }

    // True when the byte shows nothing once cleaned up: markup or white space.
    bool Invisible(std::size_t at) const { return at < page_.size() && invisible_[at]; }
    // Where a marker may end or begin: at the edges of tags, attributes and quoted values, never
    // across text, a line break, a date, an id or a link.
    bool MarkerMayEndAt(std::size_t at) const;
    bool MarkerMayStartAt(std::size_t at) const;
    bool Stable(std::size_t at) const { return at < page_.size() && stable_[at]; }

private:
    std::size_t ReadTag(std::size_t begin);
    // Marks the values that may change; returns where the href value stands, if any.
    std::optional<std::pair<std::size_t, std::size_t>> ReadAttributes(std::size_t begin, std::size_t end);
    void MarkDigitRuns(std::size_t begin, std::size_t end);
    std::size_t ReadScript(std::size_t from, std::string_view tagName);
    std::size_t ReadEntity(std::size_t at);
    void MarkMarkup(std::size_t begin, std::size_t end);

    std::string_view page_;
    std::vector<bool> stable_;
    std::vector<bool> invisible_;
    std::vector<Seen> seen_;
    std::vector<LinkSpot> links_;
};

} // namespace zorvel
