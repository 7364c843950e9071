#pragma once

#include "platform/Platform.h"

#include <memory>
#include <string>

namespace zorvel {

// The Qt 6 application object and the platform built on it. Holds no Qt type in its
// interface, so that the program entry stays free of Qt headers.
class QtApplication {
public:
    // A platform name other than empty overrides the toolkit's own choice of window system.
    QtApplication(int& argc, char** argv, const std::string& platform);
    ~QtApplication();

    Platform& GetPlatform();
    // Runs the message loop unless the process was already asked to end; returns the exit code.
    int Run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zorvel
