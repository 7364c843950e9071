#include "suggestion/HeadlinePages.h"

#include "suggestion/PageSuggestion.h"

namespace zorvel {

HeadlinesReport HeadlinesFromPage(HttpPort& http, std::string_view address) {
    HeadlinesReport report;
    FetchedPage page = FetchSuggestionPage(http, address);
    if (!page.read) {
        report.reason = std::move(page.reason);
        report.movedTo = std::move(page.movedTo);
        return report;
    }
    report.read = true;
    report.page = ListHeadlines(page.text, address);
    if (report.page.feed.empty()) return report;
    // A feed that cannot be read leaves the page's own headlines.
    if (const FetchedPage feed = FetchSuggestionPage(http, report.page.feed); feed.read)
        report.feedItems = ListHeadlines(feed.text, report.page.feed).headlines;
    return report;
}

} // namespace zorvel
