#pragma once

#include <cstddef>
#include <string_view>

namespace zorvel {

// Tells, code point by code point, where each character a reader sees begins: a letter and the
// accents that combine with it, an emoji and its modifiers or joined parts, a flag's two letters
// are one character each.
class CharacterBreaks {
public:
    // True when the code point begins a new character rather than continuing the last one.
    bool Begins(char32_t code);

private:
    int last_ = -1; // the break class of the last code point; none yet
    bool pictureThenExtends_ = false;
    bool joinedPicture_ = false;
    bool oddFlagLetter_ = false;
};

// How many characters a reader sees in UTF-8 text.
std::size_t CharacterCount(std::string_view utf8);

// The length in bytes of the text's first `count` characters: the whole text when it has no more.
std::size_t FirstCharactersSize(std::string_view utf8, std::size_t count);

} // namespace zorvel
