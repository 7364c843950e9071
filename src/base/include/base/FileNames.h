#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zorvel {

// Finds a file in a folder without regard to letter case, as on the system the files come from.
// The exact spelling wins; among other spellings the first in byte order is taken.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

} // namespace zorvel
