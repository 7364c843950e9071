#include "service/ServiceReply.h"

#include "base/Cp1252.h"
#include "base/FileEncoding.h"
#include "base/TextHelpers.h"
#include "service/ServiceTexts.h"

#include <deque>
#include <string_view>

namespace zorvel {
namespace {

// The reply's lines as the sections consume them. A section that needs a line the reply does
// not have, or would remove more lines than are left, ends the handling as a failure.
class ReplyLines {
public:
    explicit ReplyLines(const std::string& reply) {
        for (auto& line : SplitReplyLines(reply))
            lines_.push_back(std::move(line));
    }

    std::size_t Count() const { return lines_.size(); }

    Result<std::string, ServiceReplyError> At(std::size_t index) const {
        if (index >= lines_.size())
            return ServiceReplyError{"the service reply has no line " + std::to_string(index)};
        return lines_[index];
    }

    Result<Done, ServiceReplyError> RemoveFirst(std::size_t count) {
        if (count > lines_.size()) return ServiceReplyError{"the service reply is too short"};
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
        return Done{};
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
Result<Done, ServiceReplyError> TakeClientNumber(const ReplyLines& lines, std::size_t index, int& client) {
    if (client > 0) return Done{};
    const auto line = lines.At(index);
    if (!line) return line.error();
    int number = 0;
    if (!ParseWholeNumber(*line, number)) return ServiceReplyError{"not a client number: " + *line};
    client = number;
    return Done{};
}

// Whether the first line, as it stands now, is the marker of a section; a reply run short fails.
Result<bool, ServiceReplyError> Opens(const ReplyLines& lines, std::string_view marker) {
    const auto first = lines.At(0);
    if (!first) return first.error();
    return *first == marker;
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

Result<Done, ServiceReplyError> HandleServiceReply(const std::string& reply, ServiceRecord& record,
                                                   const std::string& appVersion, const ShellState& shell,
                                                   ServiceReplyActions& actions) {
    // The channel speaks Windows-1252; a reply in UTF-8 is read as such.
    ReplyLines lines(DecodeFileText(reply).text);
    if (lines.Count() >= 3) {
        // Each section is tried in turn on the first line as it stands then: a message whose own
        // first line is a section marker is taken for a further section. The first three lines
        // are there until a section removes them.
        const std::string marker = *lines.At(0);
        const std::string identifier = *lines.At(1);
        if (marker == "[CONF]" && identifier != record.lastConfigFile) {
            // Ignored on purpose: an offer stays an offer without a client number.
            static_cast<void>(TakeClientNumber(lines, 2, record.client));
            // Offered once, whatever the answer.
            record.lastConfigFile = identifier;
            const bool yes = actions.Ask(FromUtf8(service_text::kNewScriptQuestion));
            // The question is modal and window messages run meanwhile, the shutdown included.
            if (shell.closing) return Done{};
            if (yes) actions.DownloadSearchScript();
            if (shell.closing) return Done{};
        }
        if (marker == "[INFO]" && identifier != record.lastServerMsg) {
            if (auto taken = TakeClientNumber(lines, 2, record.client); !taken) return taken;
            record.lastServerMsg = identifier;
            static_cast<void>(lines.RemoveFirst(3)); // three are there
            actions.ShowServiceMessage(lines.Text(), BringToFront::No);
        }
        const auto update = Opens(lines, "[UPDATE]");
        if (!update) return update.error();
        if (*update) {
            if (auto taken = TakeClientNumber(lines, 2, record.client); !taken) return taken;
            const auto version = lines.At(1);
            if (!version) return version.error();
            if (*version != appVersion) {
                if (auto removed = lines.RemoveFirst(3); !removed) return removed;
                actions.ShowServiceMessage(lines.Text(), BringToFront::Yes);
            }
        }
        const auto announcement = Opens(lines, "[VER]");
        if (!announcement) return announcement.error();
        if (*announcement) {
            const auto version = lines.At(1);
            if (!version) return version.error();
            if (*version != "-1")
                if (auto taken = TakeClientNumber(lines, 1, record.client); !taken) return taken;
        }
    }
    actions.KeepBandOnTop();
    return Done{};
}

} // namespace zorvel
