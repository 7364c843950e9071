#pragma once

#include "http/HttpPort.h"

#include <compare>
#include <cstddef>
#include <cstdint>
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

// What makes one request's answer differ from another's: the address and whatever goes with it
// that a server or a proxy may answer by. Passwords are kept as a hash only.
struct AnswerKey {
    std::string url;         // as libcurl normalises it, without its password or fragment
    std::string user;        // sent with basic authentication
    std::size_t secrets = 0; // a hash of the passwords of the address, the site and the proxy
    std::string proxy;       // "server:port user", empty without one
    auto operator<=>(const AnswerKey&) const = default;
};

// The last full answer of each page request, kept in memory for the run: at most `maxBytes`
// of answers in all (bodies, validators and content types), the one asked for longest ago
// dropped first to make room, and an answer larger than that not kept at all. Pages that a
// cycle did not ask for are dropped at its end.
class KnownAnswers {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{32} * 1024 * 1024;
    explicit KnownAnswers(std::size_t maxBytes = kMaxBytes) : maxBytes_(maxBytes) {}

    // `url` as it is sent, %-escaped.
    static AnswerKey KeyOf(const std::string& url, const RequestSettings& settings);

    // Null when the page's last full answer gave nothing to ask with. The answer stays valid
    // even if the page is recorded again meanwhile, so a 304 always stands for what was asked.
    // The page counts as asked for in this cycle.
    std::shared_ptr<const KnownAnswer> Find(const AnswerKey& key);
    // Takes note of a 200 answer: kept when it has a body and an ETag or a Last-Modified;
    // otherwise the page's earlier answer is forgotten, since its validators no longer hold.
    void Record(const AnswerKey& key, KnownAnswer answer);
    // Ends a cycle: forgets the pages not asked for since the last call.
    void DropUnasked();

private:
    struct Kept {
        std::shared_ptr<const KnownAnswer> answer;
        std::size_t bytes = 0;
        std::uint64_t lastAsked = 0;
        bool asked = true; // in this cycle
    };
    void Erase(std::map<AnswerKey, Kept>::iterator kept);

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
    std::map<AnswerKey, Kept> answers_;
};

} // namespace zorvel
