#pragma once

#include <filesystem>
#include <functional>

namespace zorvel {

// One band a working folder: the first start there holds the folder for as long as its process
// lives, and each later start hands its turn over to it instead of running a second band.
class FolderClaim {
public:
    virtual ~FolderClaim() = default;

    // True when this process now holds the folder: each later start there then calls
    // `anotherStart` here, as a window message. False when a band already holds it; that band
    // has been told of this start, when it could be reached.
    virtual bool Claim(const std::filesystem::path& folder, std::function<void()> anotherStart) = 0;
};

} // namespace zorvel
