#pragma once

#include "base/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zorvel {

// A file that could not be read or written: the system's code, which SystemReason words for the
// user, and the file as the caller named it.
struct FileError {
    std::error_code code;
    std::filesystem::path path;
};

// Reads a whole file as bytes.
Result<std::string, FileError> ReadFileBytes(const std::filesystem::path& path);

// Splits text into lines at line feeds. A carriage return just before a line feed belongs to
// the line break; any other carriage return is dropped. A last line without a break counts.
std::vector<std::string> SplitLines(const std::string& text);

// Writes the bytes to a new temporary file of its own beside the target and renames it over the
// target, so the old file stays whole when anything fails. The file keeps its mode and, where the
// system lets, its owner; a symbolic link (or a chain of them) is written through, the file it
// leads to being replaced. A file its owner made read-only is refused, with nothing changed.
// Only a regular file is replaced: a character device (a link to /dev/null, say) is written in
// place, as a shell's ">" would, and a folder, named pipe, socket or disk device is refused
// without being opened. A refusal's code compares equal to std::errc::permission_denied
// (read-only), std::errc::is_a_directory (folder) or std::errc::operation_not_supported (the
// others), and SystemReason gives the French reason.
Result<Done, FileError> ReplaceFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// The reason of a failure for the user: the system words it in the user's
// language and in the encoding of the locale.
std::string SystemReason(const std::error_code& code);

// A file open for writing, closed by its owner or, silently, when dropped.
class OutputFile {
public:
    enum class Mode {
        Replace,   // created, or emptied when it exists
        Append,    // must exist; written at its end
        CreateNew, // must not exist; written at its end
    };
    static Result<OutputFile, FileError> Open(const std::filesystem::path& path, Mode mode);
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    OutputFile& operator=(OutputFile&&) = delete;

    // A write or close that fails first takes back what this object wrote: the file is left as
    // it was found (a new one is removed), never with a cut line at its end.
    Result<Done, FileError> Write(std::string_view bytes);
    Result<Done, FileError> Close();

private:
    OutputFile(std::filesystem::path path, Mode mode, int fd, std::int64_t sizeAtOpen);
    void TakeBack();

    std::filesystem::path path_;
    Mode mode_;
    int fd_ = -1;
    std::int64_t sizeAtOpen_ = 0;
};

} // namespace zorvel
