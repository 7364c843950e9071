#pragma once

#include "platform/Platform.h"

#include <string>
#include <string_view>

namespace zorvel {

// The first bytes of archives.html, written once when the file is made. The head is never
// closed: the body follows the style directly, as browsers accept.
extern const std::string_view kArchiveHeader;

// The index line of a headline when titles alone are archived; `text` is the row's date text,
// "-", the caption, one space and the headline.
std::string ArchiveLine(std::string_view link, std::string_view text);

// The index line of a headline whose page was saved: a "Local" link to the copy, then the link
// to the site. `pagePath` is the copy's relative path without ".html", with "/" between folders;
// the line gives it as a relative URL that leads to the file of that name on the disk.
std::string LocalArchiveLine(std::string_view pagePath, std::string_view link, std::string_view dateText,
                             std::string_view stampedTitle);

// The date stamp and "-" before at most the first 100 characters of the headline text, with
// ":" made "-" and spaces thinned: "2024/12/14 110932-Journal Titre".
std::string StampedTitle(std::string_view headlineText, const LocalDateTime& now,
                         std::string_view dateSeparator);

// The file name, without ".html", of a saved page: the stamped title without the characters file
// systems or links refuse, spaces as "_", accented letters plain. It never holds a folder
// separator, so it always names a file inside its month folder.
std::string PageName(std::string_view stampedTitle);

// "2024-12": the month folder of a date.
std::string MonthFolderName(const LocalDateTime& now);

// The separator of the regional short date, read from a formatted date: the characters between
// its first two numbers; "/" when it shows none, or a month name stands there.
std::string DateSeparator(std::string_view shortDate);

} // namespace zorvel
