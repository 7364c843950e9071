/*
 * Looks for the exact name first, then walks the folder comparing names in ASCII upper case; a
 * folder that cannot be opened gives nullopt.
 */
#include "base/FileNames.h"

#include "base/TextHelpers.h"

#include <system_error>

namespace zorvel {

std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name) {
    std::error_code error;
    auto exact = folder / std::string(name);
    if (std::filesystem::is_regular_file(exact, error)) return exact;

    std::optional<std::filesystem::path> best;
    const auto wanted = AsciiUpper(name);
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        auto candidate = entry.path().filename().string();
        if (AsciiUpper(candidate) != wanted || !entry.is_regular_file(error)) continue;
        // Folder order is unspecified, so keeping the smallest name makes the choice repeatable:
        // "A.ini" wins over "a.ini".
        if (!best || candidate < best->filename().string()) best = entry.path();
    }
    return best;
}

} // namespace zorvel
