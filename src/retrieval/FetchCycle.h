#pragma once

#include "base/ShellState.h"
#include "config/SearchEntry.h"
#include "retrieval/CycleState.h"
#include "retrieval/HistoryPort.h"
#include "retrieval/HttpPort.h"

#include <functional>
#include <optional>
#include <string>

namespace zorvel {

class PageBatch;

// What the request of one page entry gave.
struct PageOutcome {
    bool ok = false;
    int status = 0;
    std::size_t size = 0;
    std::string error;
    // The page text the entries below it work on; valid during the report only.
    std::string_view pageText;
};

// What the cycle calls in the other subsystems. Any left empty does nothing.
struct FetchCycleHooks {
    // Lets the window messages waiting now run (timers, clicks, even the shutdown).
    std::function<void()> ProcessMessages;
    // The date text of a new history row.
    std::function<std::string()> RowDateText;
    std::function<void(TrayState state)> SetTrayState;
    std::function<void()> WakeUp;
    // Saves the linked page when titles and pages are archived; `page` is null when no page
    // entry came before the headline.
    std::function<void(const std::string& link, const std::string& text, const SearchEntry* page)>
        SavePageToDisk;
    // Whether the titles-only archive line is written (titles archived, or pages not archived).
    std::function<bool()> ArchiveTitlesOnly;
    std::function<void(const std::string& link, const std::string& text)> AppendArchiveLine;
    // The check-in address; empty when no service host is configured.
    std::function<std::string()> CheckInUrl;
    std::function<void(const std::string& reply)> HandleServiceReply;

    // For tools that explain a script: what each page entry gave, and each completed link.
    std::function<void(std::size_t index, const PageOutcome& outcome)> PageDone;
    std::function<void(std::size_t index, const std::string& link)> LinkCompleted;
};

// The address requested for a page entry's SEARCHURL.
std::string PageUrl(const std::string& searchUrl);

// One run over the whole search script: fetch each page, cut out headlines and links, hand
// every new headline on, then check in with the service host until one check-in succeeds.
// Window messages run during each request, so every step that resumes checks Closing.
class FetchCycle {
public:
    FetchCycle(const ShellState& shell, SearchScript& script, HistoryPort& history, HttpPort& http,
               FetchCycleHooks hooks);

    void Run();

    const CycleState& State() const { return state_; }
    // The tray follows every request on the cycle's client, the script download's too.
    void SetTrayState(TrayState state);
    // Side by side (the default), a cycle starts all its page requests at once; otherwise each
    // page is asked for when its turn comes. Both give the same results; only side by side do
    // pages ask whether they changed since the last cycle.
    void SetSideBySide(bool on) { sideBySide_ = on; }
    // The proxy of the last page entry that named one, which the client's other requests go through.
    const std::optional<ProxySettings>& ProxyInForce() const { return proxyInForce_; }

private:
    enum class Outcome { Continue, Return };

    Outcome FetchPage(std::size_t index, SearchEntry& page, std::string& pageText, PageBatch* batch);
    Outcome HandOff(SearchEntry& title, const std::string& link, const SearchEntry* page);
    Outcome CheckIn();
    void ProcessMessages();

    const ShellState& shell_;
    CycleState state_;
    std::optional<ProxySettings> proxyInForce_;
    SearchScript& script_;
    HistoryPort& history_;
    HttpPort& http_;
    FetchCycleHooks hooks_;
    bool sideBySide_ = true;
};

} // namespace zorvel
