/*
 * Reads an OPML list into feeds, each a caption and an address. ReadOpmlFile checks the path,
 * loads a bounded number of bytes and converts them to text, which ReadOpml walks once, tag by
 * tag. Either the closing opml tag is reached and the whole list is returned, or the first problem
 * ends the reading with an error and no partial list.
 */
#include "feeds/OpmlReader.h"

#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "pagetext/EntityDecoding.h"
#include "pagetext/HtmlScanner.h"
#include "pagetext/PageEncoding.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace zorvel {
namespace {

OpmlError Broken(std::string_view reasonUtf8) {
    return {FromUtf8(reasonUtf8)};
}

// "<?xml ...?>", "<!DOCTYPE ...>": read past, so that no entity the file declares is ever
// expanded.
bool IsDeclaration(std::string_view text, const HtmlToken& tag) {
    return tag.begin + 1 < text.size() && (text[tag.begin + 1] == '?' || text[tag.begin + 1] == '!');
}

// Trimming follows decoding, so blanks that the decoding yields at either end go too. A missing
// attribute and a blank one both give an empty string.
std::string AttributeText(std::string_view text, const HtmlToken& tag, std::string_view lowerName) {
    const auto attribute = FindAttribute(text, tag, lowerName);
    if (!attribute) return {};
    std::string value = DecodeEntities(ValueOf(text, *attribute));
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

// An outline that names a feed, or says it is one; folders and plain notes say neither.
bool IsFeed(const std::string& address, std::string_view type) {
    // The type alone is enough: a feed without an address stays in the list, and the import can
    // then report it.
    return !address.empty() || IsNamed(type, "rss") || IsNamed(type, "atom");
}

OpmlError Unreadable(const std::string& name, const std::error_code& code) {
    return {name + FromUtf8(" ne peut être lu (") + SystemReason(code) + ")."};
}

} // namespace

std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        // Where char is signed, bytes from 0x80 up are negative and would never equal 0x81 and the
        // like. Those five bytes have no character in Windows-1252. Each replacement is one for
        // one, so the length stays the same.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127 || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 ||
            byte == 0x9D)
            c = ' ';
    }
    return line;
}

Result<std::vector<OpmlFeed>, OpmlError> ReadOpml(std::string_view text) {
    // Nesting is only counted, never held: a file nested a million deep costs one pass.
    std::size_t depth = 0;
    bool opened = false;
    std::vector<OpmlFeed> feeds;
    HtmlScanner scanner(text);
    HtmlToken token;
    while (scanner.Next(token)) {
        if (token.kind == HtmlTokenKind::Unclosed)
            return Broken("Le fichier OPML est incomplet : une balise n'y est pas fermée.");
        if (token.kind != HtmlTokenKind::Tag || IsDeclaration(text, token)) continue;
        // The first tag that is no declaration must open opml; any other root is refused before an
        // outline is looked at.
        if (!opened) {
            if (!IsNamed(token.name, "opml") || token.closing)
                return Broken("Ce fichier n'est pas une liste de flux OPML.");
            opened = true;
            continue;
        }
        if (IsNamed(token.name, "opml") && token.closing) {
            if (depth != 0) return Broken("Le fichier OPML est mal formé : un dossier n'y est pas fermé.");
            // The only successful way out. Whatever follows the closing tag is not read.
            return feeds;
        }
        if (!IsNamed(token.name, "outline")) continue;
        if (token.closing) {
            // Tested before the decrement, since depth is unsigned and would wrap round from 0 to
            // a huge value.
            if (depth == 0)
                return Broken("Le fichier OPML est mal formé : une balise </outline> n'y ferme rien.");
            --depth;
            continue;
        }
        // A self-closing outline has no closing tag to match, so it leaves the depth alone: a
        // folder around one such feed goes 0, 1, 1, 0.
        if (!token.selfClosing) ++depth;
        std::string address = AttributeText(text, token, "xmlurl");
        const auto type = FindAttribute(text, token, "type");
        if (!IsFeed(address, type ? ValueOf(text, *type) : std::string_view{})) continue;
        // Tested before adding, so a list of exactly kMostOpmlFeeds passes and one more feed
        // refuses the whole file.
        if (feeds.size() == kMostOpmlFeeds)
            return OpmlError{FromUtf8("Le fichier OPML compte plus de ") + std::to_string(kMostOpmlFeeds) +
                             " flux."};
        std::string caption = AttributeText(text, token, "title");
        // A title of blanks comes back empty from AttributeText, so it falls back to the text
        // attribute as a missing one does.
        if (caption.empty()) caption = AttributeText(text, token, "text");
        feeds.push_back({OneLine(caption), std::move(address)});
    }
    // The scanner ran out of tokens: either no opml tag was ever met, or the list was cut short.
    if (!opened) return Broken("Ce fichier n'est pas une liste de flux OPML.");
    return Broken("Le fichier OPML est incomplet : il s'arrête avant </opml>.");
}

Result<std::vector<OpmlFeed>, OpmlError> ReadOpmlFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::error_code error;
    // A missing file may be told by its type with no error set, so an error is made up for the
    // message to give a reason.
    const auto status = std::filesystem::status(path, error);
    if (!error && status.type() == std::filesystem::file_type::not_found)
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    if (error) return Unreadable(name, error);
    // A pipe or a device could hold the reader for ever, or feed it without end.
    if (!std::filesystem::is_regular_file(status))
        return OpmlError{name + FromUtf8(" n'est pas un fichier ordinaire.")};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return Unreadable(name, std::error_code(errno, std::generic_category()));
    // One byte of room beyond the limit tells a file of exactly kLargestOpmlFile bytes, which
    // passes, from a larger one, which fills the buffer and is refused without reading the rest.
    std::string bytes(kLargestOpmlFile + 1, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    // A short count from fread means either the end of the file or a failure; only ferror tells
    // them apart.
    if (std::ferror(file.get())) return Unreadable(name, std::error_code(errno, std::generic_category()));
    if (bytes.size() > kLargestOpmlFile)
        return OpmlError{name + FromUtf8(" dépasse 8 Mo : ce n'est pas une liste de flux.")};
    return ReadOpml(PageToText(bytes, ""));
}

} // namespace zorvel
