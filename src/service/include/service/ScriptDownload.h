#pragma once

#include "base/ShellState.h"
#include "config/ServiceRecord.h"
#include "http/HttpPort.h"
#include "platform/Dialogs.h"
#include "retrieval/FetchCycle.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zorvel {

// Fetches a new search script from the service host and writes it over Zorvel.ini, which is
// read again only at the next start. The body replaces the file only when it reads as a search
// script with at least one entry: an error page or a cut-off answer must not take the place of
// the user's working script. A failure shows no message; the tray turns red.
//
// The download and the fetch cycle share the page client and take turns on it: a download asked for
// while a cycle runs waits for the cycle to end, and a cycle that comes while a download runs
// does not start.
class ScriptDownload {
public:
    // The download goes through the proxy the cycle left in force and tells the lamp how it went.
    ScriptDownload(const ShellState& shell, const ServiceRecord& record, HttpPort& http, Dialogs& dialogs,
                   std::filesystem::path folder, const FetchCycle& cycle, TrayLamp& lamp);

    // The download, now. For callers inside a cycle that has done with the page client (the check-in).
    void DownloadSearchScript();
    // The download from the menu: now, or once the running cycles have ended.
    void Request();
    bool Running() const { return running_; }

    // Held by a fetch cycle while it runs; cycles may nest while a reply is being handled.
    class CycleHold {
    public:
        explicit CycleHold(int& cycles) : cycles_(cycles) { ++cycles_; }
        ~CycleHold() { --cycles_; }
        CycleHold(const CycleHold&) = delete;
        CycleHold& operator=(const CycleHold&) = delete;

    private:
        int& cycles_;
    };
    [[nodiscard]] CycleHold HoldForCycle() { return CycleHold(cycles_); }
    // Runs a download that waited, once no cycle runs any more.
    void RunDeferred();

private:
    // The script file the program reads at start, whatever the case of its name.
    std::filesystem::path ScriptPath() const;
    // Writes `body` over the script when it reads as one with at least one entry; whether it did.
    bool TakeScript(const std::string& body) const;

    const ShellState& shell_;
    const ServiceRecord& record_;
    HttpPort& http_;
    Dialogs& dialogs_;
    std::filesystem::path folder_;
    const FetchCycle& cycle_;
    TrayLamp& lamp_;
    bool running_ = false;
    bool deferred_ = false;
    int cycles_ = 0;
};

} // namespace zorvel
