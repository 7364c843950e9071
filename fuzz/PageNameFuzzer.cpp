// The archive's names and lines from a headline a stranger wrote: the page name stays one file
// name of bounded length inside its month folder, and the index lines hold no markup of its own.
#include "FuzzInput.h"
#include "base/Cp1252.h"
#include "history/ArchiveText.h"

#include <cstdlib>

using namespace zorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the regional date separator.
    constexpr std::string_view kSeparators[] = {"/", ".", "-", ". ", "\\", ":"};
    const auto separator = kSeparators[data[0] % std::size(kSeparators)];
    const auto headline = fuzz::AsText(data + 1, size - 1);
    const LocalDateTime now{2024, 12, 14, 11, 9, 32};

    const auto stamped = StampedTitle(headline, now, separator);
    const auto name = PageName(stamped);
    if (name == "." || name == ".." || name.empty()) std::abort();
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) std::abort();
    for (unsigned char c : name)
        if (c < 32) std::abort();
    if (Cp1252ToUtf8(name).size() > 200) std::abort();

    const auto line = LocalArchiveLine("pages/2024-12/" + name, headline, "14/12/2024 11:09:32", stamped) +
                      ArchiveLine(headline, headline);
    // Every quote and angle bracket of the lines is one of their own literals.
    std::size_t quotes = 0, brackets = 0;
    for (char c : line) {
        quotes += c == '"';
        brackets += c == '<' || c == '>';
    }
    if (quotes != 12 || brackets != 16) std::abort();
    return 0;
}
