#pragma once

#include <QString>
#include <string>

namespace zorvel {

// The application's UTF-8 text to the toolkit's Unicode, and back.
QString ToQString(const std::string& text);
// The same for text with CR LF line ends, which the toolkit's labels want as LF.
QString ToQParagraphs(const std::string& text);
std::string FromQString(const QString& text);

} // namespace zorvel
