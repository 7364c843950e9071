/*
 * Remembers the last usable answer per address and builds from its validators the request lines
 * that ask whether the page changed.
 */
#include "retrieval/KnownAnswers.h"

namespace zorvel {

std::vector<std::string> ConditionalHeaders(const KnownAnswer& known) {
    std::vector<std::string> lines;
    if (!known.etag.empty()) lines.push_back("If-None-Match: " + known.etag);
    if (!known.lastModified.empty()) lines.push_back("If-Modified-Since: " + known.lastModified);
    return lines;
}

std::shared_ptr<const KnownAnswer> KnownAnswers::Find(const std::string& url) const {
    const auto found = answers_.find(url);
    return found == answers_.end() ? nullptr : found->second;
}

void KnownAnswers::Record(const std::string& url, KnownAnswer answer) {
    if (answer.response.body.empty() || (answer.etag.empty() && answer.lastModified.empty())) {
        answers_.erase(url);
        return;
    }
    // Replaces the pointer, not the answer behind it, so a caller still holding the earlier one
    // from Find keeps it intact.
    answers_[url] = std::make_shared<const KnownAnswer>(std::move(answer));
}

} // namespace zorvel
