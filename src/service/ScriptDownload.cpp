#include "service/ScriptDownload.h"

#include "base/Cp1252.h"
#include "base/FileNames.h"
#include "base/FlagGuard.h"
#include "base/TextFile.h"
#include "config/SearchScriptReader.h"
#include "service/ServiceAddresses.h"
#include "service/ServiceTexts.h"

namespace zorvel {

ScriptDownload::ScriptDownload(const ShellState& shell, const ServiceRecord& record, HttpPort& http,
                               Dialogs& dialogs, std::filesystem::path folder, const FetchCycle& cycle,
                               TrayLamp& lamp)
    : shell_(shell), record_(record), http_(http), dialogs_(dialogs), folder_(std::move(folder)),
      cycle_(cycle), lamp_(lamp) {}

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
    if (!shell_.closing) DownloadSearchScript();
}

void ScriptDownload::DownloadSearchScript() {
    deferred_ = false;
    const auto url = ScriptDownloadUrl(record_.serviceHost);
    if (running_ || url.empty()) return;
    std::optional<HttpResult<HttpResponse>> answer;
    {
        // Only the request holds the page client; the cycles run again while the message box is open.
        FlagGuard busy(running_);
        // Without credentials, through the proxy the cycle's pages left in force.
        if (!shell_.closing) answer.emplace(http_.Get(url, {.proxy = cycle_.ProxyInForce()}));
    }
    if (shell_.closing) return;
    // A failed request, a body that is not a search script, or a file that cannot be replaced:
    // the old script stays, and only the tray tells.
    if (*answer && TakeScript((*answer)->body)) {
        dialogs_.ShowInformation(FromUtf8(service_text::kUpdateDone));
        if (shell_.closing) return;
    } else {
        lamp_.RequestFailed();
    }
    lamp_.DownloadEnded();
}

bool ScriptDownload::TakeScript(const std::string& body) const {
    // A script with a line that does not read, or none, is not taken; nor one that cannot be written.
    const auto entries = CountSearchEntries(body, kScriptFileName);
    if (!entries || *entries < 1) return false;
    return ReplaceFileAtomically(ScriptPath(), body + "\r\n").has_value();
}

} // namespace zorvel
