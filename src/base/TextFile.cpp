#include "base/TextFile.h"

#include "base/Cp1252.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zorvel {
namespace {

FileError ErrnoError(const std::filesystem::path& path) {
    return {std::error_code(errno, std::generic_category()), path};
}

// The program's own refusals, worded for the user in French.
enum Refusal { kReadOnly = 1, kFolder, kFifo, kSocket, kBlockDevice };

class RefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "zorvel file"; }
    std::string message(int refusal) const override {
        switch (refusal) {
        case kFolder:
            return FromUtf8("c'est un dossier, pas un fichier ordinaire");
        case kFifo:
            return FromUtf8("c'est un tube nommé, pas un fichier ordinaire");
        case kSocket:
            return FromUtf8("c'est une socket, pas un fichier ordinaire");
        case kBlockDevice:
            return FromUtf8("c'est un périphérique de disque, pas un fichier ordinaire");
        default:
            return FromUtf8("fichier en lecture seule");
        }
    }
    std::error_condition default_error_condition(int refusal) const noexcept override {
        switch (refusal) {
        case kReadOnly:
            return std::errc::permission_denied;
        case kFolder:
            return std::errc::is_a_directory;
        default:
            return std::errc::operation_not_supported;
        }
    }
};

const RefusalCategory& Refusals() {
    static const RefusalCategory category;
    return category;
}

// False, with errno set, when a write fails; an interrupted write goes on.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a path names once its links are followed, a relative link from the link's own
// folder; the last link itself when the file it leads to does not exist yet.
Result<std::filesystem::path, FileError> FollowLinks(const std::filesystem::path& path) {
    auto current = path;
    // As many links as the system itself follows in one path.
    for (int links = 0; links < 40; ++links) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
        std::error_code error;
        const auto next = std::filesystem::read_symlink(current, error);
        if (error) return FileError{error, path};
        current = current.parent_path() / next; // an absolute link replaces the whole path
    }
    return FileError{std::error_code(ELOOP, std::generic_category()), path};
}

// Root may write any file, so for root the owner's write bit says whether the file was made
// read-only; anyone else is judged as the system would judge a write in place.
bool MadeReadOnly(const std::filesystem::path& file, const struct stat& status) {
    if (::geteuid() == 0) return (status.st_mode & S_IWUSR) == 0;
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// A new file beside the target under a name no one else has: it is created exclusively, so two
// writers, or a file or link left in the folder under a likely name, never share it. It is
// removed unless it was renamed over the target. Failures name the file as the caller gave it.
class TemporaryFile {
public:
    // Opened() tells whether the file could be made.
    TemporaryFile(const std::filesystem::path& target, mode_t mode, const std::filesystem::path& told)
        : told_(told) {
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = target.filename().string() + ".tmp-";
            for (int letter = 0; letter < 8; ++letter)
                name += kLetters[random() % (sizeof kLetters - 1)];
            path_ = target.parent_path() / name;
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        if (fd_ < 0) opening_ = ErrnoError(told_);
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::optional<FileError>& OpenFailure() const { return opening_; }

    // The owner first, since giving a file away may clear its set-id bits. Only root may give a
    // file to another user, and a user only to a group of theirs: what is refused stays ours.
    Result<Done, FileError> TakeOwnerAndMode(const struct stat& old) {
        if (::fchown(fd_, old.st_uid, old.st_gid) != 0) {
            [[maybe_unused]] const auto groupOnly = ::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
        }
        if (::fchmod(fd_, old.st_mode & 07777) != 0) return ErrnoError(told_);
        return Done{};
    }

    // The bytes are on the disk before the file takes the target's place.
    Result<Done, FileError> Write(const std::string& bytes) {
        if (!WriteAll(fd_, bytes) || ::fsync(fd_) != 0) return ErrnoError(told_);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return ErrnoError(told_);
        return Done{};
    }

    Result<Done, FileError> RenameOver(const std::filesystem::path& target) {
        if (std::rename(path_.c_str(), target.c_str()) != 0) return ErrnoError(told_);
        renamed_ = true;
        return Done{};
    }

private:
    std::optional<FileError> opening_;
    std::filesystem::path told_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// The rename is on the disk once the folder is. A folder that cannot be synced (some file
// systems refuse) leaves the new file in place all the same, so that is no failure.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Why a file that is neither a regular file nor a character device is not written: a folder,
// a socket or a disk is no place for text, and a named pipe would hold the band until someone
// read it.
Refusal NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) return kFolder;
    if (S_ISFIFO(mode)) return kFifo;
    if (S_ISSOCK(mode)) return kSocket;
    return kBlockDevice;
}

// A device such as /dev/null is written in place, as a shell's ">" would: putting a file in its
// stead would take the device away from everyone. The open never waits (a modem line could), and
// what it opened must still be a character device: anything else was put there since it was
// looked at, and is left as it is (hence no O_TRUNC, which a device ignores anyway).
Result<Done, FileError> WriteDevice(const std::filesystem::path& device, std::string_view bytes,
                                    const std::filesystem::path& told) {
    const int fd = ::open(device.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return ErrnoError(told);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISCHR(opened.st_mode)) {
        ::close(fd);
        return FileError{std::error_code(ENXIO, std::generic_category()), told};
    }
    // The writes themselves wait as the shell's would.
    const int flags = ::fcntl(fd, F_GETFL);
    const bool written = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && WriteAll(fd, bytes);
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written) errno = writeErrno;
    if (!written || !closed) return ErrnoError(told);
    return Done{};
}

} // namespace

Result<std::string, FileError> ReadFileBytes(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return ErrnoError(path);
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
        return ErrnoError(path);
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

Result<Done, FileError> ReplaceFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    const auto followed = FollowLinks(path);
    if (!followed) return followed.error();
    const auto& target = *followed;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return ErrnoError(path);
    if (exists && S_ISCHR(old.st_mode)) return WriteDevice(target, bytes, path);
    if (exists && !S_ISREG(old.st_mode))
        return FileError{std::error_code(NotAFile(old.st_mode), Refusals()), path};
    if (exists && MadeReadOnly(target, old)) return FileError{std::error_code(kReadOnly, Refusals()), path};
    // A copy of an existing file stays private until it has the file's own mode.
    TemporaryFile temporary(target, exists ? S_IRUSR | S_IWUSR : 0644, path);
    if (temporary.OpenFailure()) return *temporary.OpenFailure();
    if (exists) {
        if (auto owned = temporary.TakeOwnerAndMode(old); !owned) return owned.error();
    }
    if (auto written = temporary.Write(bytes); !written) return written.error();
    if (auto renamed = temporary.RenameOver(target); !renamed) return renamed.error();
    SyncFolder(target.parent_path());
    return Done{};
}

std::string SystemReason(const std::error_code& code) {
    if (code.category() == Refusals()) return code.message();
    // Locales of other encodings are Latin ones, whose letters Windows-1252 shares.
    const std::string text = code.message();
    return std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0 ? ValidUtf8(text) : Windows1252ToUtf8(text);
}

Result<OutputFile, FileError> OutputFile::Open(const std::filesystem::path& path, Mode mode) {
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
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return ErrnoError(path);
    const auto end = ::lseek(fd, 0, SEEK_END);
    return OutputFile(path, mode, fd, end < 0 ? 0 : end);
}

OutputFile::OutputFile(std::filesystem::path path, Mode mode, int fd, std::int64_t sizeAtOpen)
    : path_(std::move(path)), mode_(mode), fd_(fd), sizeAtOpen_(sizeAtOpen) {}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)), mode_(other.mode_), fd_(std::exchange(other.fd_, -1)),
      sizeAtOpen_(other.sizeAtOpen_) {}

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

Result<Done, FileError> OutputFile::Write(std::string_view bytes) {
    if (WriteAll(fd_, bytes)) return Done{};
    TakeBack();
    return ErrnoError(path_);
}

// The data is on the disk before the file counts as written: a full disk shows here at the latest.
// A device such as /dev/null cannot be synced (EINVAL): what was written there has gone its way.
Result<Done, FileError> OutputFile::Close() {
    const bool synced = ::fsync(fd_) == 0 || errno == EINVAL;
    const int syncErrno = errno;
    if (!synced) TakeBack();
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced) errno = syncErrno;
    if (!synced || !closed) return ErrnoError(path_);
    return Done{};
}

} // namespace zorvel
