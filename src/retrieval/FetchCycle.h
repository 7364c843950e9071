#pragma once

#include "app/RunState.h"
#include "config/SearchInfo.h"
#include "history/HistoryWindow.h"
#include "platform/Platform.h"
#include "retrieval/HttpPort.h"

#include <functional>
#include <string>

namespace zorvel {

// What the cycle calls in the other subsystems. Any left empty does nothing.
struct FetchCycleHooks {
    std::function<void(int state)> SetTrayState;
    std::function<void()> WakeUp;
    // Saves the linked page when titles and pages are archived; `page` is null when no page
    // entry came before the headline.
    std::function<void(const std::string& link, const std::string& text, const TSearchInfo* page)>
        SavePageToDisk;
    // Whether the titles-only archive line is written (titles archived, or pages not archived).
    std::function<bool()> ArchiveTitlesOnly;
    std::function<void(const std::string& link, const std::string& text)> AppendArchiveLine;
    // The check-in address; empty when no service host is configured.
    std::function<std::string()> CheckInUrl;
    std::function<void(const std::string& reply)> HandleServiceReply;
};

// One run over the whole search script: fetch each page, cut out headlines and links, hand
// every new headline on, then check in with the service host until one check-in succeeds.
// Window messages run during each request, so every step that resumes checks Closing.
class FetchCycle {
public:
    FetchCycle(RunState& state, SearchScript& script, HistoryWindow& history, HttpPort& http,
               Platform& platform, FetchCycleHooks hooks);

    void Run();

private:
    enum class Outcome { Continue, Return };

    Outcome FetchPage(TSearchInfo& page, std::string& pageText);
    Outcome HandOff(TSearchInfo& title, const std::string& link, const TSearchInfo* page);
    Outcome CheckIn();
    void SetTrayState(int trayState);
    std::string NowCaption();

    RunState& state_;
    SearchScript& script_;
    HistoryWindow& history_;
    HttpPort& http_;
    Platform& platform_;
    FetchCycleHooks hooks_;
};

} // namespace zorvel
