// The archive's names and lines from a headline a stranger wrote: the page name stays one file
// name of bounded length inside its month folder, the index lines hold no markup of its own, and
// the "Local" link leads to the page's file.
#include "FuzzInput.h"
#include "base/Cp1252.h"
#include "history/ArchiveText.h"

#include <cctype>
#include <cstdlib>
#include <string>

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
    if (name.size() > 200) std::abort();

    const auto line = LocalArchiveLine("pages/2024-12/" + name, headline, "14/12/2024 11:09:32", stamped) +
                      ArchiveLine(headline, headline);
    // Every quote and angle bracket of the lines is one of their own literals.
    std::size_t quotes = 0, brackets = 0;
    for (char c : line) {
        quotes += c == '"';
        brackets += c == '<' || c == '>';
    }
    if (quotes != 12 || brackets != 16) std::abort();
    // The "Local" link, percent-decoded as a browser reads a file URL, is the file's name on the
    // disk; nothing in it but unreserved bytes, "/" and escapes, so no "#" or "?" cuts it short.
    const std::string_view opening = "[<a href=\"";
    const auto href =
        std::string_view(line).substr(opening.size(), line.find('"', opening.size()) - opening.size());
    std::string decoded;
    for (std::size_t at = 0; at < href.size(); ++at) {
        const char c = href[at];
        if (c == '%') {
            if (at + 2 >= href.size() || !std::isxdigit(static_cast<unsigned char>(href[at + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(href[at + 2])))
                std::abort();
            decoded += static_cast<char>(std::stoi(std::string(href.substr(at + 1, 2)), nullptr, 16));
            at += 2;
        } else if (std::isalnum(static_cast<unsigned char>(c)) ||
                   std::string_view("-._~/").find(c) != std::string_view::npos) {
            decoded += c;
        } else {
            std::abort();
        }
    }
    if (decoded != "pages/2024-12/" + name + ".html") std::abort();
    return 0;
}
