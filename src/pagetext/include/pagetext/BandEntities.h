#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zorvel {

// A character entity and the Windows-1252 text it stands for.
struct EntityRow {
    std::string_view Entity;
    std::string_view Replacement;
};

inline constexpr std::size_t kBandEntityCount = 112;

// The entities headlines are decoded with, in the order they are tried. The order matters:
// "&amp;" comes early so that "&amp;lt;" still reaches "<", and "&Eacute;" comes before
// "&eacute;" so that a differently cased "&EACUTE;" becomes the capital letter.
// Replacements are Windows-1252 bytes; the Latin-1 letters have the same codes there.
inline constexpr std::array<EntityRow, kBandEntityCount> kBandEntities = {{
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&amp;", "&"},
    {"&quot;", "\""},

    {"&Aacute;", "\xC1"},
    {"&aacute;", "\xE1"},
    {"&Agrave;", "\xC0"},
    {"&agrave;", "\xE0"},
    {"&Acirc;", "\xC2"},
    {"&acirc;", "\xE2"},
    {"&Atilde;", "\xC3"},
    {"&atilde;", "\xE3"},
    {"&Aring;", "\xC5"},
    {"&aring;", "\xE5"},
    {"&Auml;", "\xC4"},
    {"&auml;", "\xE4"},
    {"&AElig;", "\xC6"},
    {"&aelig;", "\xE6"},
    {"&Ccedil;", "\xC7"},
    {"&ccedil;", "\xE7"},
    {"&Eacute;", "\xC9"},
    {"&eacute;", "\xE9"},
    {"&Egrave;", "\xC8"},
    {"&egrave;", "\xE8"},
    {"&Ecirc;", "\xCA"},
    {"&ecirc;", "\xEA"},
    {"&Euml;", "\xCB"},
    {"&euml;", "\xEB"},
    {"&Iacute;", "\xCD"},
    {"&iacute;", "\xED"},
    {"&Igrave;", "\xCC"},
    {"&igrave;", "\xEC"},
    {"&Icirc;", "\xCE"},
    {"&icirc;", "\xEE"},
    {"&Iuml;", "\xCF"},
    {"&iuml;", "\xEF"},
    {"&ETH;", "\xD0"},
    {"&eth;", "\xF0"},
    {"&Ntilde;", "\xD1"},
    {"&ntilde;", "\xF1"},
    {"&Oacute;", "\xD3"},
    {"&oacute;", "\xF3"},
    {"&Ograve;", "\xD2"},
    {"&ograve;", "\xF2"},
    {"&Ocirc;", "\xD4"},
    {"&ocirc;", "\xF4"},
    {"&Otilde;", "\xD5"},
    {"&otilde;", "\xF5"},
    {"&Ouml;", "\xD6"},
    {"&ouml;", "\xF6"},
    {"&Oslash;", "\xD8"},
    {"&oslash;", "\xF8"},
    {"&Uacute;", "\xDA"},
    {"&uacute;", "\xFA"},
    {"&Ugrave;", "\xD9"},
    {"&ugrave;", "\xF9"},
    {"&Uuml;", "\xDC"},
    {"&uuml;", "\xFC"},
    {"&Yacute;", "\xDD"},
    {"&yacute;", "\xFD"},
    {"&yuml;", "\xFF"},
    {"&THORN;", "\xDE"},
    {"&thorn;", "\xFE"},
    {"&szlig;", "\xDF"},

    {"&#96;", "`"},
    {"&#126;", "~"},
    {"&#161;", "\xA1"},
    {"&#162;", "\xA2"},
    {"&#163;", "\xA3"},
    {"&#164;", "\xA4"},
    {"&#165;", "\xA5"},
    {"&#166;", "\xA6"},
    {"&#167;", "\xA7"},
    {"&#168;", "\xA8"},
    {"&copy;", "\xA9"},
    {"&#170;", "\xAA"},
    {"&#171;", "\xAB"},
    {"&#172;", "\xAC"},
    {"&#173;", "\xAD"},
    {"&reg;", "\xAE"},
    {"&#175;", "\xAF"},
    {"&#176;", "\xB0"},
    {"&#177;", "\xB1"},
    {"&#178;", "\xB2"},
    {"&#179;", "\xB3"},
    {"&#180;", "\xB4"},
    {"&#181;", "\xB5"},
    {"&#182;", "\xB6"},
    {"&#183;", "\xB7"},
    {"&#184;", "\xB8"},
    {"&#191;", "\xBF"},
    {"&#156;", "\x9C"},
    {"&#140;", "\x8C"},

    // Spaces are plain spaces: the band's text has no use for the no-break kind.
    {"&sp;", " "},
    {"&nbsp;", " "},
    {"&ensp;", " "},
    {"&thinsp;", " "},
    {"&emsp;", "  "},
    {"&hugesp;", "   "},
    {"&endash", "-"},
    {"&ldots;", "..."},
    {"&cdots;", "---"},
    {"&vdots;", "|"},
    {"&ddots;", "/"},
    {"&dotfill;", "-"},
    {"&laquo;", "\xAB"},
    {"&raquo;", "\xBB"},
    {"&#339;", "oe"},
    {"&deg;", "\xB0"},
    {"&Ucirc;", "\xDB"},
    {"&ucirc;", "\xFB"},
    {"&#8217;", "'"},
}};

} // namespace zorvel
