#include "history/ArchiveText.h"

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

bool DroppedFromPageName(unsigned char c) {
    return c < 32 ||
           std::string_view("\"%&*+/:;<=>?\\|").find(static_cast<char>(c)) != std::string_view::npos;
}

// Accented letters of Windows-1252 and their plain forms; every other byte stays.
char PlainLetter(char c) {
    static const std::string_view accented =
        "\xE9\xE8\xEA\xEB\xE0\xE2\xE4\xEE\xEF\xF4\xF6\xF9\xFB\xFC"
        "\xC9\xC8\xCA\xCB\xC0\xC2\xC4\xCE\xCF\xD4\xD6\xD9\xDB\xDC\xE7\xC7";
    static const std::string_view plain = "eeeeaaaiioouuuEEEEAAAIIOOUUUcC";
    const auto at = accented.find(c);
    return at == std::string_view::npos ? c : plain[at];
}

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
    const auto href = PercentEncode(Cp1252ToUtf8(pagePath) + ".html", "/");
    return "[<a href=\"" + href + "\" target=\"_blank\">Local</a>] <a href=\"" + EscapeHtml(link) +
           "\" target=\"_blank\">" + EscapeHtml(dateText) + EscapeHtml(stampedTitle) + "</A><BR>";
}

std::string StampedTitle(std::string_view headlineText, const LocalDateTime& now,
                         std::string_view dateSeparator) {
    std::string title(headlineText.substr(0, kStampedHeadlineLength));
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
    std::string name;
    std::size_t bytesOnDisk = 0;
    for (char c : TrimSpaces(HalvePairs(kept, ' '))) {
        const char plain = c == ' ' ? '_' : PlainLetter(c);
        bytesOnDisk += Cp1252ToUtf8(std::string_view(&plain, 1)).size();
        if (bytesOnDisk > kPageNameMaxBytes) break;
        name += plain;
    }
    return name;
}

std::string MonthFolderName(const LocalDateTime& now) {
    return Digits(now.year, 4) + "-" + TwoDigits(now.month);
}

std::string DateSeparator(std::string_view shortDate) {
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
