#pragma once

#include <string>

namespace zorvel {

// Brings a fetched page into the program's UTF-8 text. A page is read as UTF-8 when it starts
// with the UTF-8 byte order mark, when the Content-Type header's charset says so, when (the
// header naming none) a <meta> tag of its head says so, or when it declares nothing and is
// well-formed UTF-8 with some non-ASCII byte; a malformed byte becomes U+FFFD. A page that
// declares another encoding HTML knows (ISO-8859-2, KOI8-R, Shift_JIS...) is decoded from it;
// every other page (Windows-1252 and its Latin-1 and ASCII kin, or an unknown label) is read as
// Windows-1252.
std::string PageToText(const std::string& body, const std::string& contentType);

} // namespace zorvel
