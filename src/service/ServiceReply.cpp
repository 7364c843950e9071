#include "service/ServiceReply.h"

#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "service/ServiceTexts.h"

#include <deque>

namespace zorvel {
namespace {

// The reply's lines as the sections consume them. Reading a line that is not there fails, as
// does removing more lines than are left: a section that needs a missing line ends the handling.
class ReplyLines {
public:
    explicit ReplyLines(const std::string& reply) {
        for (auto& line : SplitReplyLines(reply))
            lines_.push_back(std::move(line));
    }

    std::size_t Count() const { return lines_.size(); }

    const std::string& operator[](std::size_t index) const {
        if (index >= lines_.size())
            throw ServiceReplyError("the service reply has no line " + std::to_string(index));
        return lines_[index];
    }

    void RemoveFirst(std::size_t count) {
        if (count > lines_.size()) throw ServiceReplyError("the service reply is too short");
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    }

    // The lines left, each followed by CR LF.
    std::string Text() const {
        std::string text;
        for (const auto& line : lines_)
            text += line + "\r\n";
        return text;
    }

private:
    std::deque<std::string> lines_;
};

// Client numbers are taken only while the program has none: once positive, the service cannot
// change it, and the line is not even read.
void TakeClientNumber(const ReplyLines& lines, std::size_t index, int& client) {
    if (client > 0) return;
    int number = 0;
    if (!ParseWholeNumber(lines[index], number))
        throw ServiceReplyError("not a client number: " + lines[index]);
    client = number;
}

} // namespace

std::vector<std::string> SplitReplyLines(const std::string& reply) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < reply.size(); ++i) {
        const char c = reply[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < reply.size() && reply[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void HandleServiceReply(const std::string& reply, ServiceRecord& record, const std::string& appVersion,
                        const ShellState& shell, ServiceReplyActions& actions) {
    ReplyLines lines(reply);
    if (lines.Count() >= 3) {
        // Each section is tried in turn on the first line as it stands then: a message whose own
        // first line is a section marker is taken for a further section.
        if (lines[0] == "[CONF]" && lines[1] != record.LastConfigFile) {
            try {
                TakeClientNumber(lines, 2, record.Client);
            } catch (const ServiceReplyError&) {
                // An offer stays an offer without a client number.
            }
            // Offered once, whatever the answer.
            record.LastConfigFile = lines[1];
            const bool yes = actions.Ask(FromUtf8(service_text::kNewScriptQuestion));
            // The question is modal and window messages run meanwhile, the shutdown included.
            if (shell.Closing) return;
            if (yes) actions.DownloadSearchScript();
            if (shell.Closing) return;
        }
        if (lines[0] == "[INFO]" && lines[1] != record.LastServerMsg) {
            TakeClientNumber(lines, 2, record.Client);
            record.LastServerMsg = lines[1];
            lines.RemoveFirst(3);
            actions.ShowServiceMessage(lines.Text(), BringToFront::No);
        }
        if (lines[0] == "[UPDATE]") {
            TakeClientNumber(lines, 2, record.Client);
            if (lines[1] != appVersion) {
                lines.RemoveFirst(3);
                actions.ShowServiceMessage(lines.Text(), BringToFront::Yes);
            }
        }
        if (lines[0] == "[VER]" && lines[1] != "-1") TakeClientNumber(lines, 1, record.Client);
    }
    actions.KeepBandOnTop();
}

} // namespace zorvel
