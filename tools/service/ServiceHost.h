#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zorvel::service {

// What the reference service host answers, read from its configuration file: UTF-8 lines of
// "key = value", "#" starting a comment line. Paths are relative to the file's folder.
//
//   counter = clients.counter      the last client number handed out, kept on disk
//   script = 2                     identifier of the search script on offer (none when empty)
//   script-file = Zorvel.ini       what "/zorvel.ini" serves (the demo site's script when absent)
//   message = bienvenue            identifier of the information message (none when empty)
//   message-line = Bonjour !       a line of its text; repeat the key for more lines
//   version = 2.2.0.0              the newest version of the program (none when empty)
//   version-line = ...             a line of the announcement
struct ServiceConfig {
    std::filesystem::path counterFile;
    std::string script;
    std::optional<std::filesystem::path> scriptFile;
    std::string message;
    std::vector<std::string> messageLines;
    std::string version;
    std::vector<std::string> versionLines;
};

// Throws std::runtime_error naming the line of an unknown key or a line without "=".
ServiceConfig ParseServiceConfig(const std::string& text, const std::filesystem::path& folder);
// Reads the file; throws std::runtime_error when it cannot be read or parsed.
// A file's bytes; throws std::system_error, which the host reports and serves as a failure.
std::string ReadBytesOrThrow(const std::filesystem::path& file);

ServiceConfig ReadServiceConfig(const std::filesystem::path& file);

// Client numbers from a counter kept in a file, so that a restarted host never hands out a
// number twice. Safe to share between the server's threads.
class ClientCounter {
public:
    explicit ClientCounter(std::filesystem::path file) : file_(std::move(file)) {}
    // The next number, written to disk before it is handed out. Throws std::runtime_error when
    // the file holds something else than a number or cannot be written.
    int Next();

private:
    std::filesystem::path file_;
    std::mutex mutex_;
};

// The values a check-in sends, as the query decodes them.
struct CheckIn {
    std::string client;
    std::string lastServerMsg;
    std::string lastConfigFile;
    std::string version;
};

// The reply to a check-in, Windows-1252 with CR LF line ends: a new search script first, then
// the information message, then the version announcement, each only when the program has not
// got it yet; otherwise the plain "[VER]" reply. A program without a client number gets one.
std::string CheckInReply(const ServiceConfig& config, const CheckIn& checkIn, ClientCounter& counter);

} // namespace zorvel::service
