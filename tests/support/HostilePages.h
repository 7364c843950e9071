#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zorvel::test {

// Pages of any size made of one piece of markup repeated, built to slow down or swell whatever
// reads them, each ending with one headline and its link. An ordinary news index comes first,
// to compare them with.
struct PageShape {
    const char* name;
    std::string_view unit;
};

inline constexpr std::string_view kShapedHeadline = "Un titre";
inline constexpr std::string_view kShapedLink = "/fin.html";

inline constexpr std::array<PageShape, 8> kPageShapes = {{
    {"OrdinaryNewsIndex",
     "<li class=\"item\"><a href=\"/news/7.html\">Le conseil vote le budget</a></li>\r\n"},
    {"AmpersandsWithoutSemicolon", "&"},
    {"TagNeverClosed", "<"},
    {"OneLongLineOfWords", "mot "},
    {"TinyTags", "<b>"},
    {"TinyLinksNeverClosed", "<a href=#>"},
    {"QuotesNeverClosed", "<a x='>"},
    {"FeedLinks", "<link>x"},
}};

// The shape's markup repeated to about `size` bytes, then the headline in its link.
inline std::string ShapedPage(const PageShape& shape, std::size_t size) {
    constexpr std::string_view tail = "\n<h2 class=\"une\"><a href=\"/fin.html\">Un titre</a></h2>\n";
    std::string page;
    page.reserve(size + tail.size());
    while (page.size() + shape.unit.size() <= size)
        page += shape.unit;
    page += tail;
    return page;
}

} // namespace zorvel::test
