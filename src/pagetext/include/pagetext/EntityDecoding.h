#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvel {

// Replaces the character entities of kBandEntities: a first pass over the whole table matching
// letter case exactly, then a second pass matching ASCII letters in either case. Each row
// replaces its occurrences left to right before the next row looks, so text produced by one row
// can be matched by a later one ("&amp;lt;" gives "<"). An entity no row matches stays as it is.
std::string DecodeEntities(std::string_view text);

// A link's character references as a browser reads them in an attribute's value: numbers and
// HTML's names, each closed by ";", once ("&amp;lt;" gives "&lt;"). Anything else stays as written.
std::string DecodeLinkReferences(std::string_view text);

// Decodes text that arrives in pieces, as the tag stripping produces it, appending to out in a
// single pass: the result is that of DecodeEntities on all the pieces put together.
// The text one of HTML's named character references stands for, its name given
// without "&" and ";" in its exact letter case; nullopt for a name HTML lacks.
std::optional<std::string_view> NamedReferenceText(std::string_view name);
// The length of the longest of those names.
std::size_t LongestReferenceName();
// The text a numeric reference stands for, as a browser reads it: 128 to 159 are the
// Windows-1252 characters of those codes; zero, a surrogate or a number past the last character
// stands for none, and is "?".
std::string NumericReferenceText(std::uint32_t code);

class EntityDecoder {
public:
    explicit EntityDecoder(std::string& out) : out_(out) {}
    void Append(std::string_view text);
    // The two kinds of piece Append cuts text into, for a caller that has found the "&"s
    // already: text that holds none, and one "&".
    void AppendPlain(std::string_view text);
    void AppendAmpersand();
    // Decodes what is still held back; call once the last piece is in.
    void Finish() { Settle(); }
    // How much of out is final: the text before an "&" still waiting for what follows it.
    std::size_t SettledSize() const { return pending_ == std::string::npos ? out_.size() : pending_; }

private:
    void Settle();

    std::string& out_;
    // Where the last "&" stands in out_ while its decoding waits for the characters after it.
    std::size_t pending_ = std::string::npos;
};

} // namespace zorvel
