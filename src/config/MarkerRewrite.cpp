/*
 * Replaces the marker lines of chosen entries in a search script that may be spread over two
 * files. RewriteMarkers loads whichever of the files exist, checks each change against what the
 * entries hold now, and has ReplaceMarkerLines edit the lines in memory at the places
 * FindEntryLines gives. The edited text is then read again and must yield exactly the expected
 * entries before a file is written. Files are replaced one after the other, and a failure starts
 * the write-back of those already replaced.
 */
#include "config/MarkerRewrite.h"

#include "base/Cp1252.h"
#include "base/FileEncoding.h"
#include "base/FileNames.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "config/SearchScriptWriter.h"

#include <optional>
#include <string>

namespace zorvel {
namespace {

// bytes stays as read while lines is edited, so the two can be compared before writing and the old
// content put back.
struct ScriptFile {
    std::filesystem::path path;
    std::string name;
    std::string bytes;
    // The file's lines, each with its own line break, so that a line left alone goes back as it was.
    std::vector<std::string> lines;
    // The entries whose SEARCHTYPE line is in this file.
    std::size_t entries = 0;
    // New lines go in the encoding the file was written in, so that its other lines never change.
    FileEncoding encoding = FileEncoding::Windows1252;
};

// Joined undoes this exactly: "a\r\nb" gives "a\r\n" and "b", and an empty file gives no lines.
std::vector<std::string> RawLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const std::size_t feed = bytes.find('\n', begin);
        const std::size_t end = feed == std::string::npos ? bytes.size() : feed + 1;
        lines.push_back(bytes.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

// A line as the reader sees it: without its line break or any carriage return.
std::string AsRead(std::string_view raw) {
    std::string line;
    for (const char c : raw)
        if (c != '\r' && c != '\n') line += c;
    return line;
}

// A last line without a break borrows the style of the file's first line; with nothing to go by,
// CRLF is used.
std::string LineBreakOf(std::string_view raw, const std::vector<std::string>& lines) {
    if (raw.ends_with("\r\n")) return "\r\n";
    if (raw.ends_with('\n')) return "\n";
    return lines.empty() || lines.front().ends_with("\r\n") || !lines.front().ends_with('\n') ? "\r\n" : "\n";
}

bool IsMarkerKey(const std::string& key) {
    return key == "SEARCHITEM" || key == "SEARCHITEMBEGIN" || key == "SEARCHITEMEND";
}

// Walks the lines as the reader does and gives the marker lines of the file's entry at `local`,
// and the last line that belongs to it.
struct EntryLines {
    std::vector<std::size_t> markers;
    std::optional<std::size_t> last;
};

EntryLines FindEntryLines(const std::vector<std::string>& lines, std::size_t local) {
    EntryLines found;
    std::optional<std::size_t> entry;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = TrimSpaces(AsRead(lines[i]));
        std::string key, value;
        if (line.empty() || line.front() == ';' || !SplitKeyValue(line, key, value)) continue;
        if (key == "SEARCHTYPE") {
            // The first SEARCHTYPE is entry 0. With local 1, the third one makes entry 2 and ends
            // the walk.
            entry = entry ? *entry + 1 : 0;
            if (*entry > local) break;
        }
        const bool ours = entry == local;
        // A cookie block's lines are raw text, never keys.
        if (key == "SENDCOOKIE")
            while (i + 1 < lines.size() && AsciiUpper(AsRead(lines[i + 1])) != "ENDCOOKIE")
                ++i;
        if (!ours) continue;
        if (IsMarkerKey(key)) found.markers.push_back(i);
        // For a cookie block this is its ENDCOOKIE line, or the file's last line if the block is
        // not closed, so new markers cannot land inside it. Blank lines and comments do not move
        // it.
        found.last = key == "SENDCOOKIE" && i + 1 < lines.size() ? i + 1 : i;
    }
    return found;
}

// False when a marker holds a character the file's encoding cannot write.
bool ReplaceMarkerLines(std::vector<std::string>& lines, std::size_t local,
                        const std::vector<SearchMarker>& markers, FileEncoding encoding) {
    // Encoding everything first means that a false return leaves lines as they were.
    std::vector<std::string> written;
    for (const auto& marker : markers) {
        const auto line = EncodeFileText(std::string(MarkerKey(marker)) + "=" + marker.text, encoding);
        if (!line) return false;
        written.push_back(*line);
    }
    const EntryLines found = FindEntryLines(lines, local);
    // The result is true although nothing was changed; the comparison in RewriteMarkers shows
    // whether the entry still differs from what was wanted.
    if (!found.last) return true;
    // All new lines go where the first old marker stood: old ones at 4, 5 and 9 give way to new
    // ones from 4 on. Without old markers they follow the entry's last line.
    std::size_t at = found.markers.empty() ? *found.last + 1 : found.markers.front();
    const std::string lineBreak = LineBreakOf(lines[found.markers.empty() ? *found.last : at], lines);
    // Otherwise the first new marker would be glued to the end of that line.
    if (found.markers.empty() && !lines[*found.last].ends_with('\n')) lines[*found.last] += lineBreak;
    // Erasing from the back keeps the smaller indexes valid, at included.
    for (auto line = found.markers.rbegin(); line != found.markers.rend(); ++line)
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*line));
    for (const auto& line : written)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at++), line + lineBreak);
    return true;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines)
        bytes += line;
    return bytes;
}

std::vector<ScriptFileText> Texts(const std::vector<ScriptFile>& files, bool rewritten) {
    std::vector<ScriptFileText> texts;
    for (const auto& file : files)
        texts.push_back({rewritten ? Joined(file.lines) : file.bytes, file.name});
    return texts;
}

} // namespace

Result<Done, ScriptError> RewriteMarkers(const std::filesystem::path& folder,
                                         const std::vector<MarkerChange>& changes) {
    std::vector<ScriptFile> files;
    for (const char* name : {kScriptFileName, kUserScriptFileName}) {
        const auto path = FindFileNoCase(folder, name);
        if (!path) continue;
        auto& file = files.emplace_back(
            ScriptFile{*path, path->filename().string(), {}, {}, 0, FileEncoding::Windows1252});
        auto bytes = ReadFileBytes(*path);
        if (!bytes) return ScriptNotUpdated(file.name, bytes.error());
        file.bytes = std::move(*bytes);
        file.lines = RawLines(file.bytes);
        file.encoding = DecodeFileText(file.bytes).encoding;
        const auto count = CountSearchEntries(file.bytes, file.name);
        if (!count) return count.error();
        file.entries = static_cast<std::size_t>(*count);
    }
    auto expected = ReadSearchTexts(Texts(files, false));
    if (!expected) return expected.error();
    for (const auto& change : changes) {
        // expected takes on each accepted change, so a second change to the same entry must have
        // the first one's result as its before.
        if (change.index >= expected->size() || (*expected)[change.index].searchItems != change.before)
            return ScriptError{FromUtf8("Le script a changé depuis sa lecture (entrée ") +
                               std::to_string(change.index + 1) + FromUtf8(") ; rien n'est modifié.")};
        (*expected)[change.index].searchItems = change.after;
        std::size_t local = change.index;
        auto file = files.begin();
        // With 3 entries in the first file and 2 in the second, index 4 becomes local 1 in the
        // second. The walk has no end test of its own: it relies on the counts adding up to
        // expected->size(), which index is below.
        for (; file->entries <= local; ++file)
            local -= file->entries;
        if (!ReplaceMarkerLines(file->lines, local, change.after, file->encoding))
            return ScriptError{file->name +
                               FromUtf8(" : les nouveaux marqueurs contiennent un caractère que ce "
                                        "fichier, écrit en Windows-1252, ne peut pas enregistrer ; "
                                        "rien n'est modifié.")};
    }
    // The comparison covers the entries that were not to change too, so an edit that disturbed a
    // neighbour also stops here, with the disk untouched.
    const auto after = ReadSearchTexts(Texts(files, true));
    if (!after || *after != *expected)
        return ScriptError{
            FromUtf8("Les marqueurs réécrits ne se reliraient pas tels quels ; rien n'est modifié.")};
    // Holds pointers into files, which must not grow from here on.
    std::vector<const ScriptFile*> written;
    for (const auto& file : files) {
        const std::string bytes = Joined(file.lines);
        if (bytes == file.bytes) continue;
        if (auto replaced = ReplaceFileAtomically(file.path, bytes); !replaced) {
            // The file written before goes back to what it was, so that the script stays whole.
            for (const ScriptFile* done : written)
                static_cast<void>(ReplaceFileAtomically(done->path, done->bytes));
            return ScriptNotUpdated(file.name, replaced.error());
        }
        written.push_back(&file);
    }
    return Done{};
}

} // namespace zorvel
