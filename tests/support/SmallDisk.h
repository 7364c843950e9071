#pragma once

#include "support/TempFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace zorvel::test {

// A small memory-backed file system mounted over a fresh folder, to make a disk full or
// read-only for real. The mount lives in a mount namespace of this process's own, so it goes
// away with the process whatever happens to the test. Mounting needs root: Why() then says why
// it could not be made, and the caller skips.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes) {
        if (::unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("no mount namespace: ") + std::strerror(errno);
            return;
        }
        // Mounts made here must not reach the rest of the system.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("zorvel-test", folder_.Path().c_str(), "tmpfs", 0,
                    ("size=" + std::to_string(bytes)).c_str()) != 0) {
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.Path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when the disk is there.
    const std::string& Why() const { return why_; }
    const TempFolder& Folder() const { return folder_; }

    void MakeReadOnly() {
        if (::mount(nullptr, folder_.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            throw std::runtime_error(std::string("remount read-only: ") + std::strerror(errno));
    }

    // Takes every byte left with a filler file, so that the next write finds the disk full.
    void Fill() {
        const auto path = folder_.Path() / "filler";
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) throw std::runtime_error("cannot create the filler");
        const std::string block(4096, 'f');
        for (std::size_t size = block.size(); size > 0; size /= 2)
            while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        ::close(fd);
    }

private:
    TempFolder folder_;
    bool mounted_ = false;
    std::string why_;
};

} // namespace zorvel::test
