#pragma once

#include <QString>
#include <string>

namespace zorvel {

// Windows-1252 text of the application to the toolkit's Unicode, and back.
QString ToQString(const std::string& cp1252);
// The same for text with CR LF line ends, which the toolkit's labels want as LF.
QString ToQParagraphs(const std::string& cp1252);
std::string FromQString(const QString& text);

} // namespace zorvel
