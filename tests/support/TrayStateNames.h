#pragma once

#include "platform/TrayIcon.h"

#include <ostream>

namespace zorvel {

// Names the lamps in the messages of failed assertions.
inline void PrintTo(TrayState state, std::ostream* out) {
    switch (state) {
    case TrayState::NoPicture:
        *out << "NoPicture";
        return;
    case TrayState::Red:
        *out << "Red";
        return;
    case TrayState::Green:
        *out << "Green";
        return;
    case TrayState::Blue:
        *out << "Blue";
        return;
    }
    *out << "TrayState(" << static_cast<int>(state) << ")";
}

} // namespace zorvel
