#include "ServiceHost.h"

#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"

#include <stdexcept>
#include <system_error>
#include <utility>

namespace zorvel::service {
namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The channel speaks Windows-1252, as the program has always read it.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += Utf8ToWindows1252Lossy(line) + "\r\n";
    return text;
}

} // namespace

ServiceConfig ParseServiceConfig(const std::string& text, const std::filesystem::path& folder) {
    ServiceConfig config;
    // Set before the loop so that a configuration without a "counter" key still has a counter
    // file; the key replaces it.
    config.counterFile = folder / "clients.counter";
    int number = 0;
    for (const auto& raw : SplitLines(text)) {
        ++number;
        const auto line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        // Only the first "=" splits the line, so "message-line = a = b" gives the value "a = b".
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            throw std::runtime_error("line " + std::to_string(number) + ": no \"=\" in \"" + line + "\"");
        const auto key = Trim(line.substr(0, equals));
        const auto value = Trim(line.substr(equals + 1));
        if (key == "counter")
            config.counterFile = folder / value;
        else if (key == "script")
            config.script = value;
        else if (key == "script-file")
            config.scriptFile = folder / value;
        else if (key == "message")
            config.message = value;
        else if (key == "message-line")
            config.messageLines.push_back(value);
        else if (key == "version")
            config.version = value;
        else if (key == "version-line")
            config.versionLines.push_back(value);
        else
            throw std::runtime_error("line " + std::to_string(number) + ": unknown key \"" + key + "\"");
    }
    return config;
}

std::string ReadBytesOrThrow(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file);
    if (!bytes) throw std::system_error(bytes.error().code, file.string());
    return std::move(*bytes);
}

ServiceConfig ReadServiceConfig(const std::filesystem::path& file) {
    try {
        return ParseServiceConfig(ReadBytesOrThrow(file), file.parent_path());
    } catch (const std::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

int ClientCounter::Next() {
    std::lock_guard lock(mutex_);
    int last = 0;
    std::error_code missing;
    if (std::filesystem::exists(file_, missing)) {
        const auto text = Trim(ReadBytesOrThrow(file_));
        if (!text.empty() && !ParseWholeNumber(text, last))
            throw std::runtime_error(file_.string() + ": not a client number");
    }
    if (last < 0) last = 0;
    if (const auto written = ReplaceFileAtomically(file_, std::to_string(last + 1) + "\n"); !written)
        throw std::system_error(written.error().code, file_.string());
    return last + 1;
}

std::string CheckInReply(const ServiceConfig& config, const CheckIn& checkIn, ClientCounter& counter) {
    int client = 0;
    const bool hasNumber = ParseWholeNumber(checkIn.client, client) && client > 0;
    const auto clientLine = [&] { return std::to_string(hasNumber ? client : counter.Next()) + "\r\n"; };
    const auto script = Utf8ToWindows1252Lossy(config.script);
    const auto message = Utf8ToWindows1252Lossy(config.message);
    const auto version = Utf8ToWindows1252Lossy(config.version);

    if (!script.empty() && checkIn.lastConfigFile != script)
        return "[CONF]\r\n" + script + "\r\n" + clientLine();
    // A message needs a line of text: the program cannot handle a section that ends at the number.
    if (!message.empty() && !config.messageLines.empty() && checkIn.lastServerMsg != message)
        return "[INFO]\r\n" + message + "\r\n" + clientLine() + Lines(config.messageLines);
    if (!version.empty() && !config.versionLines.empty() && checkIn.version != version)
        return "[UPDATE]\r\n" + version + "\r\n" + clientLine() + Lines(config.versionLines);
    return "[VER]\r\n" + (hasNumber ? std::string("-1") : std::to_string(counter.Next())) + "\r\n0\r\n";
}

} // namespace zorvel::service
