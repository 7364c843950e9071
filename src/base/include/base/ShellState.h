#pragma once

namespace zorvel {

// The shell's guards. The shell alone changes them; every other subsystem gets a const
// reference, and each step that resumes after window messages ran checks Closing first.
struct ShellState {
    // The shutdown has begun: nothing may touch the script, the history, the tray or a file.
    bool closing = false;
    // The shutdown has run to its end; it runs once.
    bool shutdownDone = false;
    // One of the band's popup menus is open over it.
    bool menuOpen = false;
};

} // namespace zorvel
