// The two script files as one input: the first byte says which files exist (bit 0 Zorvel.ini,
// bit 1 monzorvel.ini), the rest is Zorvel.ini up to the first NUL and monzorvel.ini after it.
#include "FuzzInput.h"
#include "config/SearchScriptReader.h"
#include "config/SearchScriptWriter.h"

#include <cstdlib>
#include <fstream>

using namespace zorvel;

namespace {

void Place(const std::filesystem::path& path, bool exists, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (exists)
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& folder = fuzz::ScratchFolder();
    const auto [main, user] = fuzz::SplitAtNul(fuzz::AsText(data + 1, size - 1));
    Place(folder / kScriptFileName, data[0] & 1, main);
    Place(folder / kUserScriptFileName, data[0] & 2, user);

    SearchScript script;
    const auto count = ReadSearchScript(folder, script);
    // A bad number or an unreadable file: the message the user sees, never empty.
    if (!count) {
        if (count.error().message.empty()) std::abort();
        return 0;
    }
    if (*count != static_cast<int>(script.size())) std::abort();
    for (const auto& entry : script)
        if (entry.searchItems.has_value() != (entry.searchType < PageEntry)) std::abort();
    // Written out as script text, the entries read back the same.
    const auto readBack = ReadSearchEntries(SearchScriptText(script), kUserScriptFileName);
    if (!readBack || *readBack != script) std::abort();
    return 0;
}
