#pragma once

#include "platform/FolderClaim.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QLocalServer;

namespace zorvel {

// What the band holding a folder takes from the later starts that reach it: they say one short
// line at once, so a client that says more, or nothing for a while, is no later start, and only
// a few are heard at a time.
struct FolderChannelLimits {
    qint64 lineBytes = 4096;
    std::chrono::milliseconds silence{1000};
    int clients = 4;
};

// Locks an open folder for this process without waiting: 0 once it holds it, or the reason it
// does not (EWOULDBLOCK when another process holds it).
using FolderLock = std::function<int(int folder)>;
int LockFolder(int folder);

// The folder is held by a lock on it that the system drops with the process, so that a band
// that crashed never stands in the way of the next. Later starts reach the band that holds it
// through a local socket in the user's runtime folder, named after the folder's canonical path
// and open to the user alone.
class LocalFolderClaim : public FolderClaim {
public:
    explicit LocalFolderClaim(FolderChannelLimits limits = {}, FolderLock lock = LockFolder);
    ~LocalFolderClaim() override;

    bool Claim(const std::filesystem::path& folder, std::function<void()> anotherStart) override;

private:
    FolderChannelLimits limits_;
    FolderLock lock_;
    int folder_ = -1;
    int clients_ = 0;
    std::unique_ptr<QLocalServer> server_;
};

// The socket's name for a folder: the same for every path that leads to it.
QString FolderChannelName(const std::filesystem::path& folder);

} // namespace zorvel
