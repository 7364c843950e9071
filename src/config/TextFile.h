#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorvel {

// Reads a whole file as bytes; throws std::system_error with the system's reason.
std::string ReadFileBytes(const std::filesystem::path& path);

// Splits text into lines at line feeds. A carriage return just before a line feed belongs to
// the line break; any other carriage return is dropped. A last line without a break counts.
std::vector<std::string> SplitLines(const std::string& text);

// Writes the bytes to a temporary file beside the target and renames it over the target, so
// the old file stays whole when anything fails. Throws std::system_error.
void ReplaceFileAtomically(const std::filesystem::path& path, const std::string& bytes);

} // namespace zorvel
