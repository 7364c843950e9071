#pragma once

// Where the asked headline stands in the page, and whether a text is that headline; private to
// the layer.

#include "suggestion/PageMarkup.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// Headlines compared with their quotes as written, or with all of them made plain.
enum class Quotes { AsWritten, Plain };

// A text as headlines are compared: without its spaces and soft hyphens, its quotes made plain. Only finds
// where the headline may stand; whether it was found is told by SameHeadline.
std::string WithoutSpaces(std::string_view text);

// The headline as extracted against the one asked for, white space collapsed and nothing
// looser: the band shows what it extracts. A cut at the band's length limit matches only a
// headline longer than the limit, which the band always cuts. Quotes compared plain only tell
// why a headline was refused.
bool SameHeadline(std::string_view extracted, std::string_view wanted, Quotes quotes = Quotes::AsWritten);

// Looks for the headline, spaces left out, in the text a reader sees as the page is read, and
// keeps the page bytes of its first occurrences; and in all of the page's text, scripts
// included. It holds no more than the headline's length, whatever the page's size.
class HeadlineSpotter {
public:
    struct Place {
        std::size_t begin;
        std::size_t end;
    };

    explicit HeadlineSpotter(std::string needle);

    void Take(const PageMarkup::Seen& seen);

    const std::vector<Place>& Places() const { return places_; }
    bool InAllText() const { return inAllText_; }

private:
    void TakeOne(const PageMarkup::Seen& seen);
    bool Step(std::size_t& matched, char c) const;

    std::string needle_;
    std::vector<PageMarkup::Seen> held_; // the first bytes of what may be a typographic quote
    std::vector<std::size_t> fallback_;
    // Where the last characters shown begin in the page, as many as the headline holds.
    std::vector<std::size_t> begins_;
    std::size_t shown_ = 0;
    std::size_t inShown_ = 0;
    std::size_t inAll_ = 0;
    std::vector<Place> places_;
    bool inAllText_ = false;
};

} // namespace zorvel
