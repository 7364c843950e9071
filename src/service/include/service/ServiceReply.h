#pragma once

#include "base/ShellState.h"
#include "config/ServiceRecord.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvel {

// A reply that names a line it does not have, or a client number that is not one. The
// check-in takes it as a failure of the handling: the tray turns red.
class ServiceReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the handling of a reply asks of the rest of the program.
struct ServiceReplyActions {
    // A modal Yes/No question; true for Yes.
    std::function<bool(const std::string& question)> Ask;
    std::function<void()> DownloadSearchScript;
    std::function<void(const std::string& text, bool bringToFront)> ShowServiceMessage;
    // Puts the band back above a window the handling may have opened over it, when the band
    // is always on top.
    std::function<void()> KeepBandOnTop;
};

// Splits at CR LF, CR or LF; lines keep their spaces, and a final break adds no empty line.
std::vector<std::string> SplitReplyLines(const std::string& reply);

// Acts on the service host's sectioned reply: takes a client number while the record has none,
// offers a new search script once per identifier, shows a message once per identifier, shows
// a version announcement while the versions differ. Throws ServiceReplyError.
// `appVersion` is the running program's version text.
void HandleServiceReply(const std::string& reply, ServiceRecord& record, const std::string& appVersion,
                        const ShellState& shell, const ServiceReplyActions& actions);

} // namespace zorvel
