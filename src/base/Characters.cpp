/*
 * Counts and cuts UTF-8 text by the characters a reader sees, which may span several code points,
 * using ICU's grapheme cluster properties. CharacterBreaks judges each code point against what it
 * remembers of those before, so code points must come in text order, with a fresh object for each
 * text.
 */
#include "base/Characters.h"

#include "base/Cp1252.h"

#include <unicode/uchar.h>

namespace zorvel {

bool CharacterBreaks::Begins(char32_t code) {
    const auto c = static_cast<UChar32>(code);
    const int kind = u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK);
    const bool picture = u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC);
    const int last = last_;
    const bool joinedPicture = joinedPicture_;
    const bool oddFlagLetter = oddFlagLetter_;
    last_ = kind;
    // Reads pictureThenExtends_ before the next line updates it: the joiner counts only when a
    // picture, with or without extending marks, came just before.
    joinedPicture_ = pictureThenExtends_ && kind == U_GCB_ZWJ;
    pictureThenExtends_ = picture || (pictureThenExtends_ && kind == U_GCB_EXTEND);
    // Flips along a run of flag letters, so four of them make two flags.
    oddFlagLetter_ = kind == U_GCB_REGIONAL_INDICATOR && !oddFlagLetter;
    if (last < 0) return true;
    if (last == U_GCB_CR && kind == U_GCB_LF) return false;
    const auto isBreak = [](int k) { return k == U_GCB_CONTROL || k == U_GCB_CR || k == U_GCB_LF; };
    // Comes before the joining rules, so a combining mark after a line feed begins its own
    // character.
    if (isBreak(last) || isBreak(kind)) return true;
    // Hangul letters join into one syllable: leading consonants, then vowels, then trailing
    // consonants.
    if (last == U_GCB_L && (kind == U_GCB_L || kind == U_GCB_V || kind == U_GCB_LV || kind == U_GCB_LVT))
        return false;
    if ((last == U_GCB_LV || last == U_GCB_V) && (kind == U_GCB_V || kind == U_GCB_T)) return false;
    if ((last == U_GCB_LVT || last == U_GCB_T) && kind == U_GCB_T) return false;
    if (kind == U_GCB_EXTEND || kind == U_GCB_ZWJ || kind == U_GCB_SPACING_MARK || last == U_GCB_PREPEND)
        return false;
    if (joinedPicture && picture) return false;
    // The second letter of a pair makes a flag with the first.
    if (kind == U_GCB_REGIONAL_INDICATOR && oddFlagLetter) return false;
    return true;
}

namespace {

// Calls visit(begin) at the byte where each character begins; visit returns false to stop.
template <typename Visit> void ForEachCharacter(std::string_view utf8, Visit visit) {
    CharacterBreaks breaks;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t begin = pos;
        const char32_t code = NextCodePoint(utf8, pos).value_or(0xFFFD);
        if (breaks.Begins(code) && !visit(begin)) return;
    }
}

} // namespace

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    ForEachCharacter(utf8, [&](std::size_t) { return ++count, true; });
    return count;
}

std::size_t FirstCharactersSize(std::string_view utf8, std::size_t count) {
    std::size_t seen = 0;
    std::size_t size = utf8.size();
    ForEachCharacter(utf8, [&](std::size_t begin) {
        // With a count of 2, the third character's beginning becomes the size; a text with fewer
        // characters keeps its full size.
        if (seen++ < count) return true;
        size = begin;
        return false;
    });
    return size;
}

} // namespace zorvel
