#pragma once

#include "base/Result.h"
#include "base/ShellState.h"
#include "config/ServiceRecord.h"
#include "platform/InformationWindow.h"

#include <string>
#include <vector>

namespace zorvel {

// A reply that names a line it does not have, or a client number that is not one. The
// check-in takes it as a failure of the handling: the tray turns red.
struct ServiceReplyError {
    std::string detail; // for the tests, never shown
};

// What the handling of a reply asks of the rest of the program.
class ServiceReplyActions {
public:
    virtual ~ServiceReplyActions() = default;

    // A modal Yes/No question; true for Yes.
    virtual bool Ask(const std::string& question) = 0;
    virtual void DownloadSearchScript() = 0;
    virtual void ShowServiceMessage(const std::string& text, BringToFront front) = 0;
    // Puts the band back above a window the handling may have opened over it, when the band
    // is always on top.
    virtual void KeepBandOnTop() = 0;
};

// Splits at CR LF, CR or LF; lines keep their spaces, and a final break adds no empty line.
std::vector<std::string> SplitReplyLines(const std::string& reply);

// Acts on the service host's sectioned reply: takes a client number while the record has none,
// offers a new search script once per identifier, shows a message once per identifier, shows
// a version announcement while the versions differ; a section that needs a line the reply lacks
// ends the handling there, as a failure. `appVersion` is the running program's version text.
Result<Done, ServiceReplyError> HandleServiceReply(const std::string& reply, ServiceRecord& record,
                                                   const std::string& appVersion, const ShellState& shell,
                                                   ServiceReplyActions& actions);

} // namespace zorvel
