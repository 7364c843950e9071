#pragma once

#include "app/RunState.h"
#include "platform/Platform.h"
#include "retrieval/HttpPort.h"
#include "service/ScriptDownload.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zorvel {

// What the service channel reads of the band's menu, and the tray it reports to.
struct ServiceHooks {
    std::function<void(int trayState)> SetTrayState;
    // "Toujours &visible" is ticked.
    std::function<bool()> AlwaysOnTop;
};

// The check-in's address and reply, the script download, the information window, the about
// box, help and the link to the service host's site. With no usable service host configured,
// nothing here goes to the network.
class ServiceChannel {
public:
    ServiceChannel(Platform& platform, RunState& state, std::filesystem::path folder, HttpPort& HTTP1,
                   ServiceHooks hooks);

    // The check-in address for the state now; empty when no service host is configured.
    std::string CheckInUrl() const;
    void HandleServiceReply(const std::string& reply);
    void ShowServiceMessage(const std::string& text, bool bringToFront);

    void MNU_UpdateZorvelIniClick();
    void MNU_AboutClick();
    void MNU_AideClick();
    // The service host's home page, which the logo's double click opens.
    void OpenHomePage();

    ScriptDownload& Download() { return download_; }

private:
    bool HostConfigured() const;

    Platform& platform_;
    RunState& state_;
    std::filesystem::path folder_;
    ServiceHooks hooks_;
    ScriptDownload download_;
};

// The about box's text for a version.
std::string AboutText(const std::string& version);

} // namespace zorvel
