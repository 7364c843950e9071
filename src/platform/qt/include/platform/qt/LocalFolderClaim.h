#pragma once

#include "platform/FolderClaim.h"

#include <QString>
#include <memory>

class QLocalServer;

namespace zorvel {

// The folder is held by a lock on it that the system drops with the process, so that a band
// that crashed never stands in the way of the next. Later starts reach the band that holds it
// through a local socket in the user's runtime folder, named after the folder's canonical path
// and open to the user alone.
class LocalFolderClaim : public FolderClaim {
public:
    LocalFolderClaim();
    ~LocalFolderClaim() override;

    bool Claim(const std::filesystem::path& folder, std::function<void()> anotherStart) override;

private:
    int lock_ = -1;
    std::unique_ptr<QLocalServer> server_;
};

// The socket's name for a folder: the same for every path that leads to it.
QString FolderChannelName(const std::filesystem::path& folder);

} // namespace zorvel
