#pragma once

#include "base/ShellState.h"
#include "base/TextFile.h"
#include "config/SearchEntry.h"
#include "config/Settings.h"
#include "http/HttpPort.h"
#include "platform/Clock.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zorvel {

inline constexpr const char* kArchiveFileName = "archives.html";
inline constexpr const char* kPagesFolderName = "pages";

// The archive on disk: the index archives.html, which only grows, and the copies of the linked
// pages, one folder per month under "pages". It keeps nothing in memory between calls. A file
// that cannot be written is a failure for the caller; a failed page request is not.
class DiskArchive {
public:
    // `folder` holds the archive; `http` (the archive's own client) serves the page copies alone;
    // the settings say whether "Archiver les titres et les &pages" is ticked.
    DiskArchive(std::filesystem::path folder, Clock& clock, const ShellState& shell, HttpPort& http,
                const Settings& settings);
    DiskArchive(const DiskArchive&) = delete;
    DiskArchive& operator=(const DiskArchive&) = delete;

    // Appends one line to the index, making the file with its header first when there is none.
    Result<Done, FileError> AppendArchiveLine(const std::string& line);

    // When pages are archived: saves the page at `link` and appends its local index line.
    // `headlineText` is the caption, one space and the headline. `pageEntry` is the page entry
    // the headline came from, whose credentials and proxy the request uses; with none, the
    // request goes without credentials through the proxy last set, if any.
    Result<Done, FileError> SavePageToDisk(const std::string& link, const std::string& headlineText,
                                           const SearchEntry* pageEntry);

private:
    void CreateFolder(const std::filesystem::path& relative);

    std::filesystem::path folder_;
    Clock& clock_;
    const ShellState& shell_;
    HttpPort& http_;
    // The proxy of the last page entry that named one, which a page without its own goes through.
    std::optional<ProxySettings> proxyInForce_;
    const Settings& settings_;
};

} // namespace zorvel
