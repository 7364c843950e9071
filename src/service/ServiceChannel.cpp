/*
 * Connects the service replies and the menu's service commands to the platform's windows and the
 * script download. A reply goes to the free parser with this object as its set of actions, so the
 * parser calls back into the methods here while it updates the shared record. Addresses are built
 * from that record when needed.
 */
#include "service/ServiceChannel.h"

#include "base/Cp1252.h"
#include "base/FileNames.h"
#include "config/SearchScriptReader.h"
#include "service/ServiceAddresses.h"
#include "service/ServiceReply.h"
#include "service/ServiceTexts.h"

namespace zorvel {

// The folder parameter is moved into folder_, so download_ must be built from the member, after
// it. The download also refers to record_ and thus sees its current host.
ServiceChannel::ServiceChannel(Platform& platform, const ShellState& shell, std::filesystem::path folder,
                               HttpPort& http, FetchCycle& cycle, const Settings& settings)
    : platform_(platform), shell_(shell), folder_(std::move(folder)), settings_(settings), cycle_(cycle),
      download_(shell, record_, http, platform, folder_, cycle) {}

bool ServiceChannel::HostConfigured() const {
    return IsUsableServiceHost(record_.ServiceHost);
}

std::string ServiceChannel::CheckInUrl() const {
    return zorvel::CheckInUrl(record_.ServiceHost, record_.Client, record_.LastServerMsg,
                              record_.LastConfigFile, version_.Text);
}

// Whatever the parser stored in the record before it threw stays there, and the closing
// KeepBandOnTop call is skipped.
void ServiceChannel::HandleServiceReply(const std::string& reply) {
    try {
        zorvel::HandleServiceReply(reply, record_, version_.Text, shell_, *this);
    } catch (const ServiceReplyError&) {
        // A reply that does not read as one shows nothing; the tray tells, as for a failed check-in.
        if (!shell_.Closing) cycle_.SetTrayState(TrayState::Red);
    }
}

bool ServiceChannel::Ask(const std::string& question) {
    return platform_.AskYesNo(question);
}

// Runs at once instead of through Request(), which would put the download off while a cycle is
// held.
void ServiceChannel::DownloadSearchScript() {
    download_.DownloadSearchScript();
}

void ServiceChannel::KeepBandOnTop() {
    if (settings_.AlwaysOnTop) platform_.BringBandToFront();
}

void ServiceChannel::ShowServiceMessage(const std::string& text, bool bringToFront) {
    // The click handler keeps its own copy of the link, fixed when the window is shown, but uses
    // platform_ through this, so the channel must outlive the window.
    const auto link = SiteLinkUrl(record_.ServiceHost);
    platform_.ShowInformationWindow({.text = text,
                                     .siteCaption = FromUtf8(service_text::kGoToSite) + record_.ServiceHost,
                                     .goToSiteClick = [this, link] { platform_.OpenUrl(link); }},
                                    bringToFront);
}

void ServiceChannel::OfferScriptUpdate() {
    if (!HostConfigured()) {
        platform_.ShowInformation(FromUtf8(service_text::kNoServiceHost));
        return;
    }
    // Closing can be set while the question is open, so it is read after the answer. Request()
    // then waits for any running cycle to end.
    if (platform_.AskYesNo(FromUtf8(service_text::kUpdateQuestion)) && !shell_.Closing) download_.Request();
}

void ServiceChannel::ShowAbout() {
    platform_.ShowInformation(AboutText(version_.Text));
}

// The desktop's editor for the file shows the search script; a missing file opens nothing.
void ServiceChannel::ShowHelp() {
    if (auto script = FindFileNoCase(folder_, kScriptFileName)) platform_.OpenFile(*script);
}

void ServiceChannel::OpenHomePage() {
    if (HostConfigured()) platform_.OpenUrl(HomePageUrl(record_.ServiceHost));
}

std::string AboutText(const std::string& version) {
    return FromUtf8(service_text::kAboutTitle) + version + "\r\n" + FromUtf8(service_text::kRightsNotice) +
           "\r\n\r\n" + FromUtf8(service_text::kDisclaimer);
}

} // namespace zorvel
