#pragma once

#include "base/AppVersion.h"
#include "base/ShellState.h"
#include "config/ServiceRecord.h"
#include "platform/Platform.h"
#include "retrieval/HttpPort.h"
#include "service/ScriptDownload.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zorvel {

// What the service channel reads of the band's settings.
struct ServiceHooks {
    // "Toujours &visible" is ticked.
    std::function<bool()> AlwaysOnTop;
};

// The check-in's address and reply, the script download, the information window, the about
// box, help and the link to the service host's site. With no usable service host configured,
// nothing here goes to the network.
class ServiceChannel {
public:
    // `http` is the fetch cycle's client, which the script download shares with it.
    ServiceChannel(Platform& platform, const ShellState& shell, std::filesystem::path folder, HttpPort& http,
                   FetchCycle& cycle, ServiceHooks hooks);

    // What the preferences keep of the channel: read at start, written at the end.
    ServiceRecord& Record() { return record_; }
    const ServiceRecord& Record() const { return record_; }
    const VersionNumber& Version() const { return version_; }

    // The check-in address for the record now; empty when no service host is configured.
    std::string CheckInUrl() const;
    void HandleServiceReply(const std::string& reply);
    void ShowServiceMessage(const std::string& text, bool bringToFront);

    void OfferScriptUpdate();
    void ShowAbout();
    void ShowHelp();
    // The service host's home page, which the logo's double click opens.
    void OpenHomePage();

    ScriptDownload& Download() { return download_; }

private:
    bool HostConfigured() const;

    Platform& platform_;
    const ShellState& shell_;
    ServiceRecord record_;
    VersionNumber version_ = ReadAppVersion();
    std::filesystem::path folder_;
    ServiceHooks hooks_;
    FetchCycle& cycle_; // keeps the tray's state
    ScriptDownload download_;
};

// The about box's text for a version.
std::string AboutText(const std::string& version);

} // namespace zorvel
