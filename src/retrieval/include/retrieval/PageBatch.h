#pragma once

#include "config/SearchEntry.h"
#include "http/HttpPort.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace zorvel {

// The page requests of one fetch cycle, all started when it starts so that a cycle lasts about
// as long as its slowest page; the cycle still takes the answers in script order.
class PageBatch {
public:
    // Starts the request of every page entry with the settings it would have had when its turn
    // came: its own credentials, and the proxy of the last entry before it that named one (or
    // `proxyInForce`, when none did). Each asks whether its page changed since its last answer.
    PageBatch(HttpPort& http, const SearchScript& script, std::optional<ProxySettings> proxyInForce);
    // A cycle that ends early breaks off what it did not take; every cycle ends on the client,
    // which forgets the answers of pages no longer in the script.
    ~PageBatch();
    PageBatch(const PageBatch&) = delete;
    PageBatch& operator=(const PageBatch&) = delete;

    // Waits, keeping the messages flowing, for the answer to the page entry at `index`.
    HttpResult<HttpResponse> Take(std::size_t index);

private:
    HttpPort& http_;
    std::map<std::size_t, std::size_t>
        started_; // the client's request, by the page entry's index, until taken
};

} // namespace zorvel
