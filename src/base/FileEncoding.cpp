/*
 * Turns a file's bytes into UTF-8 text and back, remembering the encoding found so that a
 * rewritten file can keep it.
 */
#include "base/FileEncoding.h"

#include "base/Cp1252.h"

#include <algorithm>

namespace zorvel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool HasNonAscii(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

FileText DecodeFileText(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark))
        return {ValidUtf8(bytes.substr(kByteOrderMark.size())), FileEncoding::Utf8WithMark};
    if (!HasNonAscii(bytes)) return {std::string(bytes), FileEncoding::Ascii};
    if (IsValidUtf8(bytes)) return {std::string(bytes), FileEncoding::Utf8};
    // Comes last because any bytes can be read as Windows-1252, so this test could never fail.
    return {Windows1252ToUtf8(bytes), FileEncoding::Windows1252};
}

std::optional<std::string> EncodeFileText(std::string_view text, FileEncoding encoding) {
    switch (encoding) {
    case FileEncoding::Ascii:
        // A file that was plain ASCII takes new accents as Windows-1252, or becomes UTF-8 when a
        // character has no byte there. A Windows-1252 file gets no such fallback: the caller
        // receives nullopt.
        if (auto bytes = Utf8ToWindows1252(text)) return bytes;
        break;
    case FileEncoding::Windows1252:
        return Utf8ToWindows1252(text);
    case FileEncoding::Utf8WithMark:
        return std::string(kByteOrderMark) + std::string(text);
    case FileEncoding::Utf8:
        break;
    }
    return std::string(text);
}

} // namespace zorvel
