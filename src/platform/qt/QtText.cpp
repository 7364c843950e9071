/*
 * Converts between the program's UTF-8 strings and Qt's QString; ToQParagraphs also turns CRLF
 * into LF.
 */
#include "platform/qt/QtText.h"

namespace zorvel {

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

QString ToQParagraphs(const std::string& text) {
    return ToQString(text).replace("\r\n", "\n");
}

std::string FromQString(const QString& text) {
    return text.toStdString();
}

} // namespace zorvel
