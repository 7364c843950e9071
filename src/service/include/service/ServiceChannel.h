#pragma once

#include "base/AppVersion.h"
#include "base/ShellState.h"
#include "config/ServiceRecord.h"
#include "config/Settings.h"
#include "http/HttpPort.h"
#include "platform/BandSurface.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "service/ScriptDownload.h"
#include "service/ServiceReply.h"

#include <filesystem>
#include <string>

namespace zorvel {

// The check-in's address and reply, the script download, the information window, the about
// box, help and the link to the service host's site. With no usable service host configured,
// nothing here goes to the network.
class ServiceChannel : private ServiceReplyActions {
public:
    // The ports it shows its messages and opens its pages with, and the band it keeps on top.
    struct Ports {
        Dialogs& dialogs;
        Desktop& desktop;
        BandSurface& band;
    };
    // `http` is the fetch cycle's client, which the script download shares with it; a failed
    // check-in reply and the download tell `lamp`.
    ServiceChannel(Ports ports, const ShellState& shell, std::filesystem::path folder, HttpPort& http,
                   const FetchCycle& cycle, TrayLamp& lamp, const Settings& settings);

    // What the preferences keep of the channel: read at start, written at the end.
    ServiceRecord& Record() { return record_; }
    const ServiceRecord& Record() const { return record_; }
    const VersionNumber& Version() const { return version_; }

    // The check-in address for the record now; empty when no service host is configured.
    std::string CheckInUrl() const;
    void HandleServiceReply(const std::string& reply);
    void ShowServiceMessage(const std::string& text, BringToFront front) override;

    void OfferScriptUpdate();
    void ShowAbout();
    void ShowHelp();
    // The service host's home page, which the logo's double click opens.
    void OpenHomePage();

    ScriptDownload& Download() { return download_; }

private:
    bool HostConfigured() const;
    // What a reply asks of the band.
    bool Ask(const std::string& question) override;
    void DownloadSearchScript() override;
    void KeepBandOnTop() override;

    Ports ports_;
    const ShellState& shell_;
    ServiceRecord record_;
    VersionNumber version_ = ReadAppVersion();
    std::filesystem::path folder_;
    const Settings& settings_;
    TrayLamp& lamp_;
    ScriptDownload download_;
};

// The about box's text for a version.
std::string AboutText(const std::string& version);

} // namespace zorvel
