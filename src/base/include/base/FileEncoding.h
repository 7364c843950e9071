#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvel {

// How a text file the user may edit is written: Windows-1252 as the program always wrote them,
// or UTF-8 as a newer editor saves them, with or without a byte-order mark. A file of plain
// ASCII (or none yet) is either.
enum class FileEncoding { Ascii, Windows1252, Utf8, Utf8WithMark };

struct FileText {
    std::string text; // UTF-8
    FileEncoding encoding = FileEncoding::Windows1252;
};

// A file is UTF-8 when it starts with a byte-order mark, or when it is valid UTF-8 holding bytes
// above 127: Windows-1252 text with accents almost never is. Anything else is Windows-1252.
FileText DecodeFileText(std::string_view bytes);

// The bytes of the text in the encoding; nullopt when Windows-1252 lacks one of its characters.
// Text for an ASCII file is Windows-1252, as the program's files always were, unless it holds
// a character that code page lacks: it is UTF-8 then.
std::optional<std::string> EncodeFileText(std::string_view text, FileEncoding encoding);

} // namespace zorvel
