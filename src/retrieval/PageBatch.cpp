#include "retrieval/PageBatch.h"

#include "retrieval/FetchCycle.h"
#include "retrieval/PageRequest.h"

namespace zorvel {

PageBatch::PageBatch(HttpPort& http, const SearchScript& script) : http_(http) {
    std::optional<ProxySettings> proxy;
    for (std::size_t index = 0; index < script.size(); ++index) {
        const auto& entry = script[index];
        if (entry.SearchType != PageEntry) continue;
        auto settings = EntrySettings(entry);
        // A page that has not changed since the last cycle then comes back as a short 304.
        settings.revalidate = true;
        // A proxy stays in force for the pages after the one that named it.
        if (settings.proxy)
            proxy = settings.proxy;
        else
            settings.proxy = proxy;
        auto& started = started_[index];
        try {
            started.request = http_.Start(PageUrl(entry.Value), settings);
        } catch (const HttpError& error) {
            started.failure = error;
        }
    }
}

PageBatch::~PageBatch() {
    if (!started_.empty()) http_.Disconnect();
    http_.EndCycle();
}

HttpResponse PageBatch::Take(std::size_t index, bool& proxyAuthRequested) {
    proxyAuthRequested = false;
    const auto found = started_.find(index);
    if (found == started_.end()) throw HttpError("no request was started for this page");
    const Started started = found->second;
    started_.erase(found);
    if (started.failure) throw *started.failure;
    return http_.Collect(started.request);
}

} // namespace zorvel
