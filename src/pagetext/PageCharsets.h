#pragma once

#include <string>
#include <string_view>

namespace zorvel {

// What a page's charset label asks for, as HTML reads its labels.
enum class PageCharset { Utf8, Windows1252, Legacy };

// The label lower case and trimmed. An unknown label reads as Windows-1252, as pages in this
// part of the world mostly are.
PageCharset CharsetOfLabel(std::string_view label);

// The converter's name for a Legacy label.
const char* LegacyEncodingName(std::string_view label);

// The page's text in UTF-8; a byte sequence the encoding lacks becomes U+FFFD.
std::string DecodeLegacy(std::string_view body, const char* encoding);

} // namespace zorvel
