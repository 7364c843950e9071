#pragma once

namespace zorvel {

// The program's icon, compiled into it: every window carries it, and so do the desktop notices.
inline constexpr char kProgramIcon[] = ":/program/zorvel.png";

} // namespace zorvel
