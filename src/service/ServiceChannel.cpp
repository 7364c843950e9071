#include "service/ServiceChannel.h"

#include "config/Cp1252.h"
#include "config/FileNames.h"
#include "config/SearchScriptReader.h"
#include "service/ServiceAddresses.h"
#include "service/ServiceReply.h"
#include "service/ServiceTexts.h"

namespace zorvel {

ServiceChannel::ServiceChannel(Platform& platform, RunState& state, std::filesystem::path folder,
                               HttpPort& HTTP1, ServiceHooks hooks)
    : platform_(platform), state_(state), folder_(std::move(folder)), hooks_(std::move(hooks)),
      download_(state, HTTP1, platform, folder_, hooks_.SetTrayState) {}

bool ServiceChannel::HostConfigured() const {
    return IsUsableServiceHost(state_.ServiceHost);
}

std::string ServiceChannel::CheckInUrl() const {
    return zorvel::CheckInUrl(state_.ServiceHost, state_.Client, state_.LastServerMsg, state_.LastConfigFile,
                              state_.AppVersion.Text);
}

void ServiceChannel::HandleServiceReply(const std::string& reply) {
    zorvel::HandleServiceReply(
        reply, state_,
        {.Ask = [this](const std::string& question) { return platform_.AskYesNo(question); },
         .DownloadSearchScript = [this] { download_.DownloadSearchScript(); },
         .ShowServiceMessage = [this](const std::string& text,
                                      bool bringToFront) { ShowServiceMessage(text, bringToFront); },
         .KeepBandOnTop =
             [this] {
                 if (hooks_.AlwaysOnTop && hooks_.AlwaysOnTop()) platform_.BringBandToFront();
             }});
}

void ServiceChannel::ShowServiceMessage(const std::string& text, bool bringToFront) {
    const auto link = SiteLinkUrl(state_.ServiceHost);
    platform_.ShowInformationWindow({.text = text,
                                     .siteCaption = FromUtf8(service_text::kGoToSite) + state_.ServiceHost,
                                     .goToSiteClick = [this, link] { platform_.OpenUrl(link); }},
                                    bringToFront);
}

void ServiceChannel::MNU_UpdateZorvelIniClick() {
    if (!HostConfigured()) {
        platform_.ShowInformation(FromUtf8(service_text::kNoServiceHost));
        return;
    }
    if (platform_.AskYesNo(FromUtf8(service_text::kUpdateQuestion)) && !state_.Closing) download_.Request();
}

void ServiceChannel::MNU_AboutClick() {
    platform_.ShowInformation(AboutText(state_.AppVersion.Text));
}

// The desktop's editor for the file shows the search script; a missing file opens nothing.
void ServiceChannel::MNU_AideClick() {
    if (auto script = FindFileNoCase(folder_, kScriptFileName)) platform_.OpenFile(*script);
}

void ServiceChannel::OpenHomePage() {
    if (HostConfigured()) platform_.OpenUrl(HomePageUrl(state_.ServiceHost));
}

std::string AboutText(const std::string& version) {
    return FromUtf8(service_text::kAboutTitle) + version + "\r\n" + FromUtf8(service_text::kRightsNotice) +
           "\r\n\r\n" + FromUtf8(service_text::kDisclaimer);
}

} // namespace zorvel
