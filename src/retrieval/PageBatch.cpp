/*
 * Starts a request for each page entry of a script on construction, then hands out each answer by
 * its entry's index.
 */
#include "retrieval/PageBatch.h"

#include "http/PageAddresses.h"
#include "retrieval/FetchCycle.h"
#include "retrieval/PageRequest.h"

namespace zorvel {

PageBatch::PageBatch(HttpPort& http, const SearchScript& script, std::optional<ProxySettings> proxyInForce)
    : http_(http) {
    // Keys are script positions, not page counts: entries page, title, link, page give keys 0 and
    // 3.
    for (std::size_t index = 0; index < script.size(); ++index) {
        const auto& entry = script[index];
        if (entry.searchType != PageEntry) continue;
        auto settings = EntrySettings(entry, proxyInForce);
        // A page that has not changed since the last cycle then comes back as a short 304.
        settings.revalidate = true;
        started_[index] = http_.Start(PageUrl(entry.value), settings);
    }
}

PageBatch::~PageBatch() {
    // Whatever is still in started_ was never taken.
    if (!started_.empty()) http_.Disconnect();
    http_.EndCycle();
}

HttpResult<HttpResponse> PageBatch::Take(std::size_t index) {
    const auto found = started_.find(index);
    if (found == started_.end()) return HttpError("no request was started for this page");
    const auto request = found->second;
    // Erased before collecting, so a second Take of this index returns the error above, even if
    // Collect failed.
    started_.erase(found);
    return http_.Collect(request);
}

} // namespace zorvel
