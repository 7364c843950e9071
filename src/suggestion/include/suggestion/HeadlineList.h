#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// One headline a page offers: its text as the band shows it, and its link as the band would open
// it, made absolute and shown without the page's user name and password.
struct PageHeadline {
    std::string text;
    std::string link;
};

// A page's headlines in page order, those of its main list first: the longest run of repeated
// teasers that each hold a link of headline length, a feed's items, or an article's own heading.
// `feed` is the address of the feed the page advertises, empty when it names none.
struct PageHeadlines {
    std::string feed;
    std::vector<PageHeadline> headlines;
};

// Reads the page text as fetched and converted for the band; the address is the page's, as the
// user writes it in a page entry, with or without "http://". The advertised feed is named, not
// fetched.
PageHeadlines ListHeadlines(std::string_view pageText, std::string_view pageAddress);

} // namespace zorvel
