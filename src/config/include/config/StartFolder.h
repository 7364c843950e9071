#pragma once

#include <optional>
#include <string>

namespace zorvel {

// The folder the band is asked to start in: its first argument, unless that is an option (it
// begins with "-"; "./-x" names such a folder). It is taken out of the arguments, so that the
// window toolkit reads only its own.
std::optional<std::string> TakeStartFolder(int& argc, char** argv);

// Changes to the folder. One that cannot be entered as it is given is tried once more with the
// escapes of an Exec argument undone, as some session runners hand the argument over with them
// still in. When neither can be entered, returns the French message.
std::optional<std::string> EnterStartFolder(const std::string& folder);

} // namespace zorvel
