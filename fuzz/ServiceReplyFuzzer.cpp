// The service host's reply, as a hostile or broken host might send it: the handling either
// succeeds or fails with its own error, and a client number once given is never replaced.
#include "FuzzInput.h"
#include "service/ServiceReply.h"

#include <cstdlib>

using namespace zorvel;

namespace {

// Does nothing the reply asks but answer its question.
class AnsweringActions final : public ServiceReplyActions {
public:
    explicit AnsweringActions(bool yes) : yes_(yes) {}
    bool Ask(const std::string&) override { return yes_; }
    void DownloadSearchScript() override {}
    void ShowServiceMessage(const std::string&, BringToFront) override {}
    void KeepBandOnTop() override {}

private:
    bool yes_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte: whether the program already has a client number, and the user's answer.
    ServiceRecord record;
    record.client = data[0] & 1 ? 42 : 0;
    const ShellState shell;
    const bool yes = data[0] & 2;
    AnsweringActions actions(yes);
    // A reply the rules refuse ends the check-in red, as designed: both ways are fine here.
    static_cast<void>(
        HandleServiceReply(std::string(fuzz::AsText(data + 1, size - 1)), record, "2.1.0.0", shell, actions));
    if ((data[0] & 1) && record.client != 42) std::abort();
    return 0;
}
