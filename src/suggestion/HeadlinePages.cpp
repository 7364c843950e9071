/*
 * Fetches a page and lists its headlines, then, when asked, follows the feed the page advertises
 * and lists its items separately.
 */
#include "suggestion/HeadlinePages.h"

#include "suggestion/PageSuggestion.h"

namespace zorvel {

HeadlinesReport HeadlinesFromPage(HttpPort& http, std::string_view address, AdvertisedFeed feed) {
    HeadlinesReport report;
    FetchedPage page = FetchSuggestionPage(http, address);
    if (!page.read) {
        report.reason = std::move(page.reason);
        report.movedTo = std::move(page.movedTo);
        return report;
    }
    report.read = true;
    report.page = ListHeadlines(page.text, address);
    // With Named, the feed's address is reported but not fetched. Otherwise its items resolve
    // their links against the feed's address, not the page's.
    if (report.page.feed.empty() || feed == AdvertisedFeed::Named) return report;
    // A feed that cannot be read leaves the page's own headlines.
    if (const FetchedPage items = FetchSuggestionPage(http, report.page.feed); items.read)
        report.feedItems = ListHeadlines(items.text, report.page.feed).headlines;
    return report;
}

} // namespace zorvel
