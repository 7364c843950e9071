#include "service/ScriptDownload.h"

#include "config/Cp1252.h"
#include "config/FileNames.h"
#include "config/SearchScriptReader.h"
#include "config/TextFile.h"
#include "service/ServiceAddresses.h"
#include "service/ServiceTexts.h"

namespace zorvel {

ScriptDownload::ScriptDownload(RunState& state, HttpPort& http, Platform& platform,
                               std::filesystem::path folder, std::function<void(int)> setTrayState)
    : state_(state), http_(http), platform_(platform), folder_(std::move(folder)),
      setTrayState_(std::move(setTrayState)) {}

void ScriptDownload::SetTrayState(int trayState) {
    state_.TrayState = trayState;
    if (setTrayState_) setTrayState_(trayState);
}

std::filesystem::path ScriptDownload::ScriptPath() const {
    return FindFileNoCase(folder_, kScriptFileName).value_or(folder_ / kScriptFileName);
}

void ScriptDownload::Request() {
    if (running_) return;
    if (cycles_ > 0)
        deferred_ = true;
    else
        DownloadSearchScript();
}

void ScriptDownload::RunDeferred() {
    if (!deferred_ || cycles_ > 0) return;
    deferred_ = false;
    if (!state_.Closing) DownloadSearchScript();
}

void ScriptDownload::DownloadSearchScript() {
    deferred_ = false;
    const auto url = ScriptDownloadUrl(state_.ServiceHost);
    if (running_ || url.empty()) return;
    try {
        std::string body;
        {
            // Only the request holds HTTP1; the cycles run again while the message box is open.
            FlagGuard busy(running_);
            http_.Disconnect();
            http_.SetCredentials("", "", false);
            if (!state_.Closing) body = http_.Get(url).body;
        }
        if (state_.Closing) return;
        if (CountSearchEntries(body) < 1) throw ScriptError("the service host sent no search entry");
        ReplaceFileAtomically(ScriptPath(), body + "\r\n");
        platform_.ShowInformation(FromUtf8(service_text::kUpdateDone));
        if (state_.Closing) return;
    } catch (const std::runtime_error&) {
        // A failed request, a body that is not a search script, or a file that cannot be
        // replaced: the old script stays, and only the tray tells.
        if (state_.Closing) return;
        SetTrayState(0);
    }
    http_.Disconnect();
    if (state_.TrayState != 0) SetTrayState(2);
}

} // namespace zorvel
