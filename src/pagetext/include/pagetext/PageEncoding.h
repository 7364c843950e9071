#pragma once

#include <string>

namespace zorvel {

// Brings a fetched page into the program's Windows-1252 text. A page is read as UTF-8 when it
// starts with the UTF-8 byte order mark, when the Content-Type header's charset says so, when
// (the header naming none) a <meta> tag of its head says so, or when it declares nothing and
// is well-formed UTF-8 with some non-ASCII byte; characters with no Windows-1252 form become
// "?". Every other page (Windows-1252 and its Latin-1 and ASCII kin, or any other label) is
// taken byte for byte.
std::string PageToCp1252(const std::string& body, const std::string& contentType);

} // namespace zorvel
