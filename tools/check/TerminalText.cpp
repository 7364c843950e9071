#include "TerminalText.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>

namespace zorvel::check {

std::string InCodeset(std::string_view utf8, const std::string& codeset) {
    if (codeset == "UTF-8" || codeset == "ANSI_X3.4-1968") return std::string(utf8);
    const iconv_t convert = iconv_open((codeset + "//TRANSLIT").c_str(), "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
    std::string out;
    char buffer[1024];
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    // The last round flushes what a stateful codeset still holds.
    for (bool flushing = false;;) {
        char* next = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t done = flushing ? iconv(convert, nullptr, nullptr, &next, &room)
                                          : iconv(convert, &in, &inLeft, &next, &room);
        out.append(buffer, next);
        if (done != static_cast<std::size_t>(-1)) {
            if (flushing) break;
            flushing = true;
        } else if (errno == EILSEQ || errno == EINVAL) {
            // A character even an approximation misses, or a sequence cut short: one mark.
            out += '?';
            ++in;
            --inLeft;
            while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
                ++in;
                --inLeft;
            }
        } else if (errno != E2BIG) {
            break;
        }
    }
    iconv_close(convert);
    return out;
}

// The locale is read aside: the program's own, the C locale, keeps the byte classes that the
// page reading relies on.
std::string ForTerminal(std::string_view utf8) {
    const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return std::string(utf8);
    const std::string codeset = nl_langinfo_l(CODESET, user);
    freelocale(user);
    return InCodeset(utf8, codeset);
}

} // namespace zorvel::check
