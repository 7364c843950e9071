#include "history/ArchiveText.h"

#include "base/Characters.h"
#include "base/Cp1252.h"
#include "base/TextHelpers.h"

#include <cctype>
#include <cstdio>

namespace zorvel {
namespace {

// Longest page name, counted in bytes as the file system stores it (UTF-8), so that with
// ".html" it stays well inside the 255 bytes a file name may have.
constexpr std::size_t kPageNameMaxBytes = 200;
constexpr std::size_t kStampedHeadlineLength = 100;

// Taking an unsigned char keeps accented bytes from comparing as negative and being dropped as
// control characters.
bool DroppedFromPageName(unsigned char c) {
    return c < 32 ||
           std::string_view("\"%&*+/:;<=>?\\|").find(static_cast<char>(c)) != std::string_view::npos;
}

// The accented letters of French and their plain forms, as UTF-8 text; every other character
// stays as it is.
std::string_view PlainLetter(std::string_view character) {
    static constexpr std::string_view kAccented[] = {"é", "è", "ê", "ë", "à", "â", "ä", "î", "ï", "ô",
                                                     "ö", "ù", "û", "ü", "É", "È", "Ê", "Ë", "À", "Â",
                                                     "Ä", "Î", "Ï", "Ô", "Ö", "Ù", "Û", "Ü", "ç", "Ç"};
    static constexpr std::string_view kPlain = "eeeeaaaiioouuuEEEEAAAIIOOUUUcC";
    for (std::size_t i = 0; i < std::size(kAccented); ++i)
        if (kAccented[i] == character) return kPlain.substr(i, 1);
    return character;
}

// The width is a minimum: 7 with width 2 gives "07", while a longer number is written whole.
std::string Digits(int number, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, number);
    return text;
}

std::string TwoDigits(int number) {
    return Digits(number, 2);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

const std::string_view kArchiveHeader =
    "<HTML><HEAD><TITLE>Archives</TITLE><style type=\"text/css\">A {font-family: Arial, sans-serif; "
    "font-size:13px;text-decoration: underline;color: #3030D0;}\r\nA:hover\t  {text-decoration: "
    "underline;color: #FF0000;}\r\nA:visited {text-decoration: none; color: #a0a0a0;}\r\nA:visited:hover "
    "{text-decoration: none; color: #FF0000;}\r\n</STYLE><BODY bgcolor=#FFFFFF>";

std::string ArchiveLine(std::string_view link, std::string_view text) {
    return "<a href=\"" + EscapeHtml(link) + "\" target=\"_blank\">" + EscapeHtml(text) + "</A><BR>";
}

std::string LocalArchiveLine(std::string_view pagePath, std::string_view link, std::string_view dateText,
                             std::string_view stampedTitle) {
    // The file's name on the disk, as a relative URL: a "#" or "?" in it would otherwise end the
    // path, and the bytes of an accent must be those of the name, whatever the index's encoding.
    const auto href = PercentEncode(std::string(pagePath) + ".html", "/");
    return "[<a href=\"" + href + "\" target=\"_blank\">Local</a>] <a href=\"" + EscapeHtml(link) +
           "\" target=\"_blank\">" + EscapeHtml(dateText) + EscapeHtml(stampedTitle) + "</A><BR>";
}

std::string StampedTitle(std::string_view headlineText, const LocalDateTime& now,
                         std::string_view dateSeparator) {
    std::string title(headlineText.substr(0, FirstCharactersSize(headlineText, kStampedHeadlineLength)));
    for (auto& c : title)
        if (c == ':') c = '-';
    title = TrimSpaces(HalvePairs(title, ' '));
    const std::string stamp = Digits(now.year, 4) + std::string(dateSeparator) + TwoDigits(now.month) +
                              std::string(dateSeparator) + TwoDigits(now.day) + " " + TwoDigits(now.hour) +
                              TwoDigits(now.minute) + TwoDigits(now.second);
    return stamp + "-" + title;
}

std::string PageName(std::string_view stampedTitle) {
    std::string kept;
    for (char c : stampedTitle)
        if (!DroppedFromPageName(static_cast<unsigned char>(c))) kept += c;
    const std::string thinned = TrimSpaces(HalvePairs(kept, ' '));
    std::string name;
    for (std::size_t pos = 0; pos < thinned.size();) {
        const std::size_t begin = pos;
        NextCodePoint(thinned, pos);
        const std::string_view character = std::string_view(thinned).substr(begin, pos - begin);
        const std::string_view plain = character == " " ? "_" : PlainLetter(character);
        if (name.size() + plain.size() > kPageNameMaxBytes) break;
        name += plain;
    }
    return name;
}

std::string MonthFolderName(const LocalDateTime& now) {
    return Digits(now.year, 4) + "-" + TwoDigits(now.month);
}

std::string DateSeparator(std::string_view shortDate) {
    // Skips anything before the first number, then the number itself: in "14/12/2024", at stops at
    // 2 and end at 3, which leaves "/".
    std::size_t at = 0;
    while (at < shortDate.size() && !IsDigit(shortDate[at]))
        ++at;
    while (at < shortDate.size() && IsDigit(shortDate[at]))
        ++at;
    const auto end = shortDate.find_first_of("0123456789", at);
    if (at == shortDate.size() || end == std::string_view::npos) return "/";
    const auto between = shortDate.substr(at, end - at);
    // A month written as a name ("15 Dec 2026") is no separator: such dates have none.
    for (unsigned char c : between)
        if (c >= 0x80 || std::isalpha(c)) return "/";
    return std::string(between);
}

} // namespace zorvel
