#pragma once

#include "platform/Platform.h"

#include <memory>

namespace zorvel {

// The Qt 6 application object and the platform built on it. Holds no Qt type in its
// interface, so that the program entry stays free of Qt headers.
class QtApplication {
public:
    QtApplication(int& argc, char** argv);
    ~QtApplication();

    Platform& GetPlatform();
    // Runs the message loop unless the process was already asked to end; returns the exit code.
    int Run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zorvel
