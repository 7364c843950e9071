#pragma once

#include "http/HttpPort.h"

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zorvel {

class HttpClient;

// The HTTP clients of one program, whose waits nest: a page saved or a suggestion read while
// the cycle waits for its pages, or a cycle started while a suggestion waits. Whichever client
// waits moves the requests of every client of the group on and runs the group's pump, so that
// no answer's time limit runs out unread behind another client's wait. The group outlives its
// clients.
class TransferGroup {
public:
    // `pump` keeps the program's events flowing; it runs every 50 ms while any client waits. A
    // callback rather than an interface: it is one call, the event loop's, and may be empty.
    explicit TransferGroup(std::function<void()> pump) : pump_(std::move(pump)) {}
    TransferGroup(const TransferGroup&) = delete;
    TransferGroup& operator=(const TransferGroup&) = delete;

private:
    friend class HttpClient;

    void Join(HttpClient& client) { clients_.push_back(&client); }
    void Leave(HttpClient& client);
    // Reads what has come in for every client and starts what now fits. Gives the failure when
    // the waiting client's own transfers cannot go on; another's fail when they are collected.
    std::optional<HttpError> Drive(HttpClient& waiting);
    // Waits at most `longest` for anything to come in on any client's connections; gives the
    // failure when the wait itself cannot be made.
    std::optional<HttpError> Poll(HttpClient& waiting, std::chrono::milliseconds longest);
    void Pump() {
        if (pump_) pump_();
    }

    std::function<void()> pump_;
    std::vector<HttpClient*> clients_;
};

} // namespace zorvel
