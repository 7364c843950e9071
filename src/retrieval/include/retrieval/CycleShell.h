#pragma once

#include <string>

namespace zorvel {

// What the cycle asks of the shell around it while it runs.
class CycleShell {
public:
    virtual ~CycleShell() = default;

    // Lets the window messages waiting now run (timers, clicks, even the shutdown).
    virtual void ProcessMessages() = 0;
};

// The service host the cycle checks in with once a cycle has read a title.
class CheckInHost {
public:
    virtual ~CheckInHost() = default;

    // Empty when no service host is configured.
    virtual std::string CheckInUrl() const = 0;
    virtual void HandleServiceReply(const std::string& reply) = 0;
};

} // namespace zorvel
