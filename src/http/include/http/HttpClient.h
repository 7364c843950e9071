#pragma once

#include "http/HttpPort.h"
#include "http/KnownAnswers.h"
#include "http/TransferGroup.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zorvel {

// How the two clients introduce themselves: the one of the page fetches, the check-in and the
// script download, and the one that saves the pages of new headlines.
inline constexpr const char* kFetchUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; Zorvel)";
inline constexpr const char* kPageSaveUserAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; Zorvel on approach)";

// Firm limits, so that no server can hold the band or fill its memory.
struct HttpLimits {
    std::chrono::milliseconds connect{15'000};
    std::chrono::milliseconds total{60'000};
    std::size_t maxBody = 16u * 1024 * 1024;
    // What the answers waiting for their turn may hold together: past it their transfers pause
    // until answers are collected. The answer being collected is never held back, so a page
    // larger than this still gets its whole `maxBody`.
    std::size_t waitingBodies = 32u * 1024 * 1024;
};

// HTTP/1.1 GETs over libcurl that keep the program's events flowing: while a request waits,
// the pump of the client's TransferGroup runs every 50 ms, and whatever it runs may call
// Disconnect to end the wait or wait on another client of the group.
// Redirects are not followed: a 3xx answer fails like an error status, save a 304 to a request
// that revalidated. Spaces, control bytes and non-ASCII bytes of a URL are sent %-escaped, byte
// for byte. Bodies may come gzipped or deflated; the size limit counts their decoded bytes, and a
// compressed body whose stream does not end whole fails as incomplete.
// Requests started together share one multi handle, at most 2 connections to a site and 8 in
// all, so that a cycle's pages arrive side by side without crowding any site. A site is its
// host in any letter case, with or without a trailing dot, and its port, whether the requests
// go to it or through a proxy. Connections stay open for the next requests, at most 8 of them,
// until EndCycle or the client's end; a request broken off closes its own, and so does one whose
// server sent more than its answer. The answers kept for revalidation take at most 32 MiB
// (KnownAnswers).
// Answers that come in before they are collected share `HttpLimits::waitingBodies`: past it
// their transfers pause, keeping their connections, and their time limits run on. Collected in
// the order started, as a cycle takes its pages, no answer waits on a paused one; one collected
// earlier lifts the budget until it has started.
// One wait at a time on each client: a Get or Collect called from inside its own wait fails at
// once; the client must outlive a request that waits. The client keeps no settings between
// requests: each comes with its own.
// The failure of a redirect names where its Location points (HttpError::MovedTo).
class HttpClient final : public HttpPort {
public:
    // A client alone, in a group of its own whose pump is `pump`.
    HttpClient(std::string userAgent, std::function<void()> pump, HttpLimits limits = {});
    HttpClient(TransferGroup& group, std::string userAgent, HttpLimits limits = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpResult<HttpResponse> Get(const std::string& url, const RequestSettings& settings) override;
    std::size_t Start(const std::string& url, const RequestSettings& settings) override;
    HttpResult<HttpResponse> Collect(std::size_t request) override;
    void Disconnect() override;
    void EndCycle() override;

    // The bytes held by the bodies of answers not being collected, for the tests to watch.
    std::size_t WaitingBodyBytes() const;

    // Certificates to trust instead of the system's; empty for the system's.
    void SetCaFile(const std::string& path) { caFile_ = path; }

private:
    struct Transfer;
    // Alone: a Get, started at once. Batched: started when a connection is free, and made once
    // more when a proxy asks for authorization.
    enum class Mode { Alone, Batched };
    HttpClient(std::unique_ptr<TransferGroup> ownGroup, TransferGroup* group, std::string userAgent,
               HttpLimits limits);
    void OpenMulti();
    std::size_t Launch(const std::string& url, const RequestSettings& settings, Mode mode);
    void StartWhatFits();
    // One call of curl_multi_perform, unless this client is inside one already; returns its
    // CURLMcode.
    int Perform();
    // Whether a transfer may take `bytes` more: always the one being collected, the others
    // within `HttpLimits::waitingBodies` together, unless the one collected has not started
    // yet. RoomFor pauses the transfer when not.
    bool Fits(const Transfer& transfer, std::size_t bytes) const;
    // Whether a request other than `transfer` is started and not yet ended.
    bool OthersUnderWay(const Transfer& transfer) const;
    bool RoomFor(Transfer& transfer, std::size_t bytes);
    void ResumeWithinBudget();
    // `url` with its unsafe bytes escaped, `settings` as sent.
    void Configure(Transfer& transfer, const std::string& url, const RequestSettings& settings) const;
    // Until the transfer is done; the failure that broke the wait off, if one did.
    std::optional<HttpError> Wait(Transfer& transfer);
    void TakeFinished();
    HttpResult<HttpResponse> Finish(Transfer& transfer);

    friend class TransferGroup;

    std::unique_ptr<TransferGroup> ownGroup_; // for a client alone
    TransferGroup* group_;
    std::string userAgent_;
    HttpLimits limits_;
    std::string caFile_;

    KnownAnswers knownAnswers_; // of the pages asked with `revalidate`

    void* multi_ = nullptr; // CURLM*, kept so that curl stays out of this header; holds the idle connections
    std::map<std::size_t, std::unique_ptr<Transfer>> transfers_; // started, not yet collected
    std::size_t nextRequest_ = 0;
    Transfer* awaited_ = nullptr; // being collected, never held back by the budget
    bool busy_ = false;
    bool performing_ = false;
    bool abortRequested_ = false;
};

} // namespace zorvel
