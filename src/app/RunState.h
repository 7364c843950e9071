#pragma once

#include "app/AppVersion.h"

#include <string>

namespace zorvel {

// The run-time state of the main window: guards, settings and display state, with the start
// values the start-up gives them. One object, owned by the main window, handed to subsystems.
struct RunState {
    // Guards: the whole concurrency story of the single thread.
    bool Closing = false;
    bool ShutdownDone = false;
    bool CycleBusy = false;
    bool CheckInDone = false;
    bool MenuOpen = false;
    bool ProxyAuthRequested = false;

    int TitlesSeen = 0;
    bool TransparencyAvailable = false;
    bool Asleep = false;
    bool AutoSleepOn = false;
    int TrayState = 0;

    // Settings named after their preference keys.
    int Refresh = 1;
    int MaxDisplay = 2;
    int NewsLength = 0;
    int Client = 0;
    std::string LastServerMsg;
    std::string LastConfigFile = "1";
    // Host name of the maker's web service, optionally with ":port"; empty until configured.
    std::string ServiceHost;

    TVersion AppVersion;

    // Display state.
    int DisplayIndex = -1;
    bool FadeRising = true;
    int FadeLevel = 0;
    int TelexCount = 0;
    std::string TelexText;
    bool ShownThisPass = false;
    bool WokenThisPass = false;
    bool TickBusy = false;
    bool MouseOverHeadline = false;
    bool IgnoreNextPress = false;
    unsigned long TargetWindow = 0;
    std::string TargetTitle;
    std::string LastShownText;
    bool SavedAlphaBlend = false;
    int SavedAlphaValue = 255;
};

// Sets a flag for the length of a scope and clears it however the scope is left, so that an
// error dropped at the dispatch boundary never leaves a guard such as TickBusy stuck.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

} // namespace zorvel
