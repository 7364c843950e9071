#pragma once

#include "base/ShellState.h"
#include "config/SearchEntry.h"
#include "http/HttpPort.h"
#include "retrieval/CycleShell.h"
#include "retrieval/CycleState.h"
#include "retrieval/HeadlineSink.h"
#include "retrieval/TrayLamp.h"

#include <optional>
#include <string>

namespace zorvel {

class PageBatch;

// One run over the whole search script: fetch each page, cut out headlines and links, hand
// every new headline on, then check in with the service host until one check-in succeeds.
// Window messages run during each request, so every step that resumes checks Closing.
class FetchCycle {
public:
    FetchCycle(const ShellState& shell, const SearchScript& script, HttpPort& http, CycleShell& messagePump,
               TrayLamp& lamp, HeadlineSink& sink, CheckInHost& service);

    // From `first` on, a cycle of those entries only, as for entries just added: each page is
    // asked for alone, the failures of the last whole cycle stay in the tray, and no check-in
    // is made. `first` must start at a page entry.
    void Run(std::size_t first = 0);
    // The shutdown: a cycle under way returns at its next step, and no other starts.
    void Stop() { stopped_ = true; }

    const CycleState& State() const { return state_; }
    const HeadlineBoard& Board() const { return state_.board; }
    // Side by side (the default), a cycle starts all its page requests at once; otherwise each
    // page is asked for when its turn comes. Both give the same results; only side by side do
    // pages ask whether they changed since the last cycle.
    void SetSideBySide(bool on) { sideBySide_ = on; }
    // The proxy of the last page entry that named one, which the client's other requests go through.
    const std::optional<ProxySettings>& ProxyInForce() const { return proxyInForce_; }

private:
    enum class Outcome { Continue, Return };

    Outcome FetchPage(std::size_t index, const SearchEntry& page, std::string& pageText, PageBatch* batch);
    void ExtractHeadline(std::size_t index, std::string_view pageText, const SearchEntry* page);
    Outcome HandOff(NewHeadline headline);
    bool Stopping() const { return shell_.closing || stopped_; }
    Outcome CheckIn();

    const ShellState& shell_;
    CycleState state_;
    std::optional<ProxySettings> proxyInForce_;
    const SearchScript& script_;
    HttpPort& http_;
    CycleShell& messagePump_;
    // Told of each request of the cycle; the script download on the same client tells it too.
    TrayLamp& lamp_;
    HeadlineSink& sink_;
    CheckInHost& service_;
    bool sideBySide_ = true;
    bool stopped_ = false;
    // The page entry being read is already among the failed pages for markers that found nothing.
    bool pageToldBroken_ = false;
};

} // namespace zorvel
