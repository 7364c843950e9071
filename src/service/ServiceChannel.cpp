#include "service/ServiceChannel.h"

#include "base/Cp1252.h"
#include "base/FileNames.h"
#include "config/SearchScriptReader.h"
#include "service/ServiceAddresses.h"
#include "service/ServiceReply.h"
#include "service/ServiceTexts.h"

namespace zorvel {

ServiceChannel::ServiceChannel(Ports ports, const ShellState& shell, std::filesystem::path folder,
                               HttpPort& http, const FetchCycle& cycle, TrayLamp& lamp,
                               const Settings& settings)
    : ports_(ports), shell_(shell), folder_(std::move(folder)), settings_(settings), lamp_(lamp),
      download_(shell, record_, http, ports.dialogs, folder_, cycle, lamp) {}

bool ServiceChannel::HostConfigured() const {
    return IsUsableServiceHost(record_.serviceHost);
}

std::string ServiceChannel::CheckInUrl() const {
    return zorvel::CheckInUrl(record_.serviceHost, record_.client, record_.lastServerMsg,
                              record_.lastConfigFile, version_.text);
}

void ServiceChannel::HandleServiceReply(const std::string& reply) {
    // A reply that does not read as one shows nothing more; the tray tells, as for a failed check-in.
    if (!zorvel::HandleServiceReply(reply, record_, version_.text, shell_, *this) && !shell_.closing)
        lamp_.RequestFailed();
}

bool ServiceChannel::Ask(const std::string& question) {
    return ports_.dialogs.AskYesNo(question);
}

// Runs at once instead of through Request(), which would put the download off while a cycle is
// held.
void ServiceChannel::DownloadSearchScript() {
    download_.DownloadSearchScript();
}

void ServiceChannel::KeepBandOnTop() {
    if (settings_.alwaysOnTop) ports_.band.BringBandToFront();
}

void ServiceChannel::ShowServiceMessage(const std::string& text, BringToFront front) {
    const auto link = SiteLinkUrl(record_.serviceHost);
    ports_.dialogs.ShowInformationWindow(
        {.text = text,
         .siteCaption = FromUtf8(service_text::kGoToSite) + record_.serviceHost,
         .goToSiteClick = [this, link] { ports_.desktop.OpenUrl(link); }},
        front);
}

void ServiceChannel::OfferScriptUpdate() {
    if (!HostConfigured()) {
        ports_.dialogs.ShowInformation(FromUtf8(service_text::kNoServiceHost));
        return;
    }
    if (ports_.dialogs.AskYesNo(FromUtf8(service_text::kUpdateQuestion)) && !shell_.closing)
        download_.Request();
}

void ServiceChannel::ShowAbout() {
    ports_.dialogs.ShowInformation(AboutText(version_.text));
}

// The desktop's editor for the file shows the search script; a missing file opens nothing.
void ServiceChannel::ShowHelp() {
    if (auto script = FindFileNoCase(folder_, kScriptFileName)) ports_.desktop.OpenFile(*script);
}

void ServiceChannel::OpenHomePage() {
    if (HostConfigured()) ports_.desktop.OpenUrl(HomePageUrl(record_.serviceHost));
}

std::string AboutText(const std::string& version) {
    return FromUtf8(service_text::kAboutTitle) + version + "\r\n" + FromUtf8(service_text::kRightsNotice) +
           "\r\n\r\n" + FromUtf8(service_text::kDisclaimer);
}

} // namespace zorvel
