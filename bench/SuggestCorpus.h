#pragma once

// Reading the corpus of real pages bench_suggest serves, and what it needs to judge a suggestion
// on them: texts compared as a reader compares them, the links of a front page, the items of a
// feed. Page texts here are Windows-1252, as the band reads them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel::bench {

std::string ReadWholeFile(const std::string& path);
std::string Gunzip(std::string_view bytes);

// The rows of a tab-separated file, its first line (the column names) left out.
std::vector<std::vector<std::string>> ReadTsv(const std::string& path);

// Runs of white space, no-break spaces included, become one space and the ends lose theirs.
std::string Collapsed(std::string_view text);

// The text a browser shows for markup, as a user copies it: tags out (a block's edge parts
// words), every character reference decoded, white space collapsed.
std::string BrowserText(std::string_view markup);

// A link of a page and the markup of its text: the whole anchor, or a heading or title element
// inside the anchor (the kind of teaser whose link wraps a kicker, a heading and a summary).
struct PageLink {
    std::string href; // as written in the page
    std::size_t begin = 0;
    std::size_t end = 0;
    // The text stands in a heading (h1 to h4) or an element whose class names a title or a
    // headline, and the link leads to another page than a site's front page.
    bool headline = false;
};

// The links of a page, in the order their texts begin.
std::vector<PageLink> PageLinks(std::string_view page);

// An item or entry of a feed, from its opening tag to the end of its closing tag, and its own
// link as written: the item's <link>, else the entry's alternate <link href>, else a guid that is
// a permalink; empty when it has none.
struct FeedItem {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string link;
};

std::vector<FeedItem> FeedItems(std::string_view feed);

// The addresses a page names as its own, as written: its canonical link, then its og:url.
std::vector<std::string> OwnAddresses(std::string_view page);

// A link as a browser resolves it against the address of the page that holds it (host-relative,
// scheme-relative, or relative to the page's folder); an absolute link as it is.
std::string Resolved(std::string_view link, std::string_view pageAddress);

// The links a feed gives for itself, before its first item.
std::vector<std::string> FeedOwnLinks(std::string_view feed);

} // namespace zorvel::bench
