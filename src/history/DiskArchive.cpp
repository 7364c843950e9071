#include "history/DiskArchive.h"

#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "history/ArchiveText.h"
#include "history/RowDate.h"
#include "retrieval/PageRequest.h"

#include <optional>
#include <system_error>
#include <utility>

namespace zorvel {

DiskArchive::DiskArchive(std::filesystem::path folder, Clock& clock, const ShellState& shell, HttpPort& http,
                         const Settings& settings)
    : folder_(std::move(folder)), clock_(clock), shell_(shell), http_(http), settings_(settings) {}

namespace {

Result<Done, FileError> WriteWhole(Result<OutputFile, FileError> file, std::string_view bytes) {
    if (!file) return file.error();
    if (auto written = file->Write(bytes); !written) return written;
    return file->Close();
}

} // namespace

Result<Done, FileError> DiskArchive::AppendArchiveLine(const std::string& line) {
    const auto path = folder_ / kArchiveFileName;
    // The index stays Windows-1252, as it always was; what that code page lacks goes as a numeric
    // character reference, which a browser shows as the character.
    const std::string lineBytes = Utf8ToWindows1252Html(line) + "\r\n";
    auto existing = OutputFile::Open(path, OutputFile::Mode::Append);
    if (existing || existing.error().code != std::errc::no_such_file_or_directory)
        return WriteWhole(std::move(existing), lineBytes);
    // The file is new, or the user deleted it: it starts again with its header.
    return WriteWhole(OutputFile::Open(path, OutputFile::Mode::CreateNew),
                      std::string(kArchiveHeader) + "\r\n" + lineBytes);
}

// A folder that cannot be made, most often because it is there already, is no failure here: the
// page file that goes in it tells.
void DiskArchive::CreateFolder(const std::filesystem::path& relative) {
    std::error_code ignored;
    std::filesystem::create_directory(folder_ / relative, ignored);
}

Result<Done, FileError> DiskArchive::SavePageToDisk(const std::string& link, const std::string& headlineText,
                                                    const SearchEntry* pageEntry) {
    if (!settings_.ArchivesPages()) return Done{};
    CreateFolder(kPagesFolderName);
    const auto now = clock_.LocalNow();
    const auto stampedTitle = StampedTitle(headlineText, now, DateSeparator(clock_.ShortDate(now)));
    const auto month = MonthFolderName(now);
    CreateFolder(std::filesystem::path(kPagesFolderName) / month);
    // The same relative path serves the disk and the index line, with "/" between folders.
    const std::string pagePath = std::string(kPagesFolderName) + "/" + month + "/" + PageName(stampedTitle);
    auto page = OutputFile::Open(folder_ / (pagePath + ".html"), OutputFile::Mode::Replace);
    if (!page) return page.error();

    const auto settings = EntrySettings(pageEntry ? *pageEntry : SearchEntry{}, proxyInForce_);
    // A link that leads to no web address (javascript:, file:...) is not asked for: its page
    // file is that of a page that cannot be had.
    std::optional<HttpResult<HttpResponse>> answer;
    if (!link.empty()) answer.emplace(GetOnceMoreForProxy(http_, link, settings, shell_));
    // The program is ending: whether the request went through or not, no file is written after
    // the preferences were. The page file stays empty.
    if (shell_.closing) return Done{};
    // A page that cannot be had still gets its file, holding a line end only, and its line.
    const auto written =
        WriteWhole(std::move(page), answer && *answer ? (*answer)->body + "\r\n" : std::string("\r\n"));
    if (!written) return written;
    return AppendArchiveLine(LocalArchiveLine(pagePath, link, RowDateText(clock_), stampedTitle));
}

} // namespace zorvel
