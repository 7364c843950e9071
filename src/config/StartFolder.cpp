#include "config/StartFolder.h"

#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "config/DesktopEntryValues.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace zorvel {

std::optional<std::string> TakeStartFolder(int& argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') return std::nullopt;
    std::string folder = argv[1];
    for (int i = 1; i < argc; ++i)
        argv[i] = argv[i + 1];
    --argc;
    return folder;
}

std::optional<std::string> EnterStartFolder(const std::string& folder) {
    if (::chdir(folder.c_str()) == 0) return std::nullopt;
    const std::error_code reason(errno, std::generic_category());
    const std::string unescaped = UndoQuotedEscapes(folder);
    if (unescaped != folder && ::chdir(unescaped.c_str()) == 0) return std::nullopt;
    return FromUtf8("Zorvel : impossible de démarrer dans le dossier ") + ValidUtf8(folder) + " (" +
           SystemReason(reason) + ").";
}

} // namespace zorvel
