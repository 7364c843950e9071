#include "history/DiskArchive.h"

#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "history/ArchiveText.h"
#include "history/RowDate.h"
#include "retrieval/PageRequest.h"

#include <cerrno>
#include <system_error>

namespace zorvel {

DiskArchive::DiskArchive(std::filesystem::path folder, Clock& clock, const ShellState& shell, HttpPort& http,
                         const Settings& settings)
    : folder_(std::move(folder)), clock_(clock), shell_(shell), http_(http), settings_(settings) {}

void DiskArchive::AppendArchiveLine(const std::string& line) {
    const auto path = folder_ / kArchiveFileName;
    const std::string lineBytes = line + "\r\n";
    try {
        OutputFile file(path, OutputFile::Mode::Append);
        file.Write(lineBytes);
        file.Close();
        return;
    } catch (const std::system_error& error) {
        if (error.code() != std::errc::no_such_file_or_directory) throw;
    }
    // The file is new, or the user deleted it: it starts again with its header.
    OutputFile file(path, OutputFile::Mode::CreateNew);
    file.Write(std::string(kArchiveHeader) + "\r\n" + lineBytes);
    file.Close();
}

// A folder that cannot be made, most often because it is there already, is no failure here: the
// page file that goes in it tells.
void DiskArchive::CreateFolder(const std::filesystem::path& relative) {
    std::error_code ignored;
    std::filesystem::create_directory(folder_ / relative, ignored);
}

void DiskArchive::SavePageToDisk(const std::string& link, const std::string& headlineText,
                                 const SearchEntry* pageEntry) {
    if (!settings_.ArchivesPages()) return;
    CreateFolder(kPagesFolderName);
    const auto now = clock_.LocalNow();
    const auto stampedTitle = StampedTitle(headlineText, now, DateSeparator(clock_.ShortDate(now)));
    const auto month = MonthFolderName(now);
    CreateFolder(std::filesystem::path(kPagesFolderName) / month);
    // The same relative path serves the disk and the index line, with "/" between folders.
    const std::string pagePath = std::string(kPagesFolderName) + "/" + month + "/" + PageName(stampedTitle);
    OutputFile page(folder_ / (Cp1252ToUtf8(pagePath) + ".html"), OutputFile::Mode::Replace);

    const auto settings = EntrySettings(pageEntry ? *pageEntry : SearchEntry{}, proxyInForce_);
    const auto answer = GetOnceMoreForProxy(http_, link, settings, shell_);
    // The program is ending: whether the request went through or not, no file is written after
    // the preferences were. The page file stays empty.
    if (shell_.Closing) return;
    // A page that cannot be had still gets its file, holding a line end only, and its line.
    if (answer) page.Write(answer->body);
    page.Write("\r\n");
    page.Close();
    AppendArchiveLine(LocalArchiveLine(pagePath, link, RowDateText(clock_), stampedTitle));
}

} // namespace zorvel
