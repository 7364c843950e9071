#pragma once

#include "retrieval/HttpPort.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zorvel {

// A page's last full answer and what it said to identify itself, so that the next request can
// ask whether it changed and a 304 can stand for it.
struct KnownAnswer {
    std::string etag, lastModified; // as received
    HttpResponse response;
};

// The lines that ask whether a page changed since `known` came.
std::vector<std::string> ConditionalHeaders(const KnownAnswer& known);

// The last full answer of each page address, kept in memory for the run.
class KnownAnswers {
public:
    // Null when the page's last full answer gave nothing to ask with. The answer stays valid
    // even if the page is recorded again meanwhile, so a 304 always stands for what was asked.
    std::shared_ptr<const KnownAnswer> Find(const std::string& url) const;
    // Takes note of a 200 answer: kept when it has a body and an ETag or a Last-Modified;
    // otherwise the page's earlier answer is forgotten, since its validators no longer hold.
    void Record(const std::string& url, KnownAnswer answer);

private:
    std::map<std::string, std::shared_ptr<const KnownAnswer>> answers_;
};

} // namespace zorvel
