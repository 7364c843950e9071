#pragma once

#include "http/HttpPort.h"
#include "suggestion/HeadlineList.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

// The headlines of a page fetched as the band fetches it and, when the page advertises a feed,
// the feed's items, fetched the same way.
struct HeadlinesReport {
    bool read = false;
    // Why the page could not be read, in French, and where it moved when its server said so.
    std::string reason;
    std::string movedTo;
    PageHeadlines page;
    // Empty when the page advertises no feed, or when the feed could not be read.
    std::vector<PageHeadline> feedItems;
};

// Whether the feed a page advertises is read for its items, or only named.
enum class AdvertisedFeed { Read, Named };

HeadlinesReport HeadlinesFromPage(HttpPort& http, std::string_view address, AdvertisedFeed feed);

} // namespace zorvel
