#include "base/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace zorvel {
namespace {

[[noreturn]] void ThrowErrno(const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), path.string());
}

} // namespace

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) ThrowErrno(path);
    std::string bytes;
    char buffer[8192];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    bool failed = std::ferror(file);
    int savedErrno = errno;
    std::fclose(file);
    if (failed) {
        errno = savedErrno;
        ThrowErrno(path);
    }
    return bytes;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void ReplaceFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    auto temporary = path;
    temporary += ".tmp";
    try {
        OutputFile file(temporary, OutputFile::Mode::Replace);
        file.Write(bytes);
        file.Close();
    } catch (const std::system_error&) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        int savedErrno = errno;
        ::unlink(temporary.c_str());
        errno = savedErrno;
        ThrowErrno(path);
    }
}

OutputFile::OutputFile(const std::filesystem::path& path, Mode mode) : path_(path), mode_(mode) {
    int flags = O_WRONLY | O_CLOEXEC;
    switch (mode) {
    case Mode::Replace:
        flags |= O_CREAT | O_TRUNC;
        break;
    case Mode::Append:
        flags |= O_APPEND;
        break;
    case Mode::CreateNew:
        flags |= O_CREAT | O_EXCL | O_APPEND;
        break;
    }
    fd_ = ::open(path.c_str(), flags, 0644);
    if (fd_ < 0) ThrowErrno(path);
    const auto end = ::lseek(fd_, 0, SEEK_END);
    sizeAtOpen_ = end < 0 ? 0 : end;
}

void OutputFile::TakeBack() {
    const int savedErrno = errno;
    if (mode_ == Mode::CreateNew) {
        ::unlink(path_.c_str());
    } else {
        // A file that cannot even be cut back stays as it is; the caller hears of the first failure.
        [[maybe_unused]] auto cut = ::ftruncate(fd_, sizeAtOpen_);
    }
    errno = savedErrno;
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void OutputFile::Write(std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        auto written = ::write(fd_, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            TakeBack();
            ThrowErrno(path_);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// The data is on the disk before the file counts as written: a full disk shows here at the latest.
void OutputFile::Close() {
    const bool synced = ::fsync(fd_) == 0;
    const int syncErrno = errno;
    if (!synced) TakeBack();
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced) errno = syncErrno;
    if (!synced || !closed) ThrowErrno(path_);
}

} // namespace zorvel
