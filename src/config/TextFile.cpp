/*
 * Reads whole files, splits text into lines and replaces files through a temporary one. The
 * functions share no state. System failures leave through ThrowErrno, which reads errno, so
 * cleanup calls that may change errno are bracketed by saving and restoring it.
 */
#include "config/TextFile.h"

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
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    bool failed = std::ferror(file);
    int savedErrno = errno;
    std::fclose(file);
    if (failed) {
        errno = savedErrno;
        ThrowErrno(path);
    }
    return bytes;
}

// "a\r\n\r\nb" gives "a", "" and "b"; "a\n" gives just "a", and empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is cleared before reuse.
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
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) ThrowErrno(temporary);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked: if 4096 of 10000 are taken, the loop goes on with
        // the remaining 5904.
        auto written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            int savedErrno = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = savedErrno;
            ThrowErrno(temporary);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    bool synced = ::fsync(fd) == 0;
    int syncErrno = errno;
    // close comes first in the condition so that it runs even when fsync failed; the fsync error
    // is then the one reported.
    if (::close(fd) != 0 || !synced) {
        int savedErrno = synced ? errno : syncErrno;
        ::unlink(temporary.c_str());
        errno = savedErrno;
        ThrowErrno(temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        int savedErrno = errno;
        ::unlink(temporary.c_str());
        errno = savedErrno;
        ThrowErrno(path);
    }
}

} // namespace zorvel
