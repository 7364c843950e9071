#include "http/TransferGroup.h"

#include "http/HttpClient.h"

#include <algorithm>
#include <curl/curl.h>
#include <sys/select.h>

namespace zorvel {

void TransferGroup::Leave(HttpClient& client) {
    clients_.erase(std::remove(clients_.begin(), clients_.end(), &client), clients_.end());
}

std::optional<HttpError> TransferGroup::Drive(HttpClient& waiting) {
    std::optional<HttpError> broken;
    for (HttpClient* client : clients_) {
        const auto code = static_cast<CURLMcode>(client->Perform());
        if (code != CURLM_OK && client == &waiting) broken.emplace(curl_multi_strerror(code));
    }
    return broken;
}

// Polls the waiting client's multi handle with the sockets of the others beside it, and wakes
// when another's time-outs are due. A socket beyond select's range is left out: its client then
// moves on at the next round, within the pump interval.
std::optional<HttpError> TransferGroup::Poll(HttpClient& waiting, std::chrono::milliseconds longest) {
    long timeout = static_cast<long>(longest.count());
    std::vector<curl_waitfd> others;
    for (HttpClient* client : clients_) {
        if (client == &waiting || client->transfers_.empty()) continue;
        auto* multi = static_cast<CURLM*>(client->multi_);
        fd_set read, write, except;
        FD_ZERO(&read);
        FD_ZERO(&write);
        FD_ZERO(&except);
        int highest = -1;
        if (curl_multi_fdset(multi, &read, &write, &except, &highest) != CURLM_OK) continue;
        for (int fd = 0; fd <= highest; ++fd) {
            short events = 0;
            if (FD_ISSET(fd, &read)) events |= CURL_WAIT_POLLIN;
            if (FD_ISSET(fd, &write)) events |= CURL_WAIT_POLLOUT;
            if (FD_ISSET(fd, &except)) events |= CURL_WAIT_POLLPRI;
            if (events != 0) others.push_back({fd, events, 0});
        }
        long due = -1;
        if (curl_multi_timeout(multi, &due) == CURLM_OK && due >= 0) timeout = std::min(timeout, due);
    }
    const CURLMcode code =
        curl_multi_poll(static_cast<CURLM*>(waiting.multi_), others.data(),
                        static_cast<unsigned>(others.size()), static_cast<int>(timeout), nullptr);
    if (code != CURLM_OK) return HttpError(curl_multi_strerror(code));
    return std::nullopt;
}

} // namespace zorvel
