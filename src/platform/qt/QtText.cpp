/*
 * Converts between the application's Windows-1252 text and Qt's Unicode, with UTF-8 as the step
 * between them.
 */
#include "platform/qt/QtText.h"

#include "base/Cp1252.h"

namespace zorvel {

QString ToQString(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

QString ToQParagraphs(const std::string& cp1252) {
    return ToQString(cp1252).replace("\r\n", "\n");
}

std::string FromQString(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

} // namespace zorvel
