#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zorvel {

// A character entity and the text it stands for.
struct EntityRow {
    std::string_view entity;
    std::string_view replacement;
};

inline constexpr std::size_t kBandEntityCount = 112;

// The entities headlines are decoded with, in the order they are tried. The order matters:
// "&amp;" comes early so that "&amp;lt;" still reaches "<", and "&Eacute;" comes before
// "&eacute;" so that a differently cased "&EACUTE;" becomes the capital letter.
inline constexpr std::array<EntityRow, kBandEntityCount> kBandEntities = {{
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&amp;", "&"},
    {"&quot;", "\""},

    {"&Aacute;", "Á"},
    {"&aacute;", "á"},
    {"&Agrave;", "À"},
    {"&agrave;", "à"},
    {"&Acirc;", "Â"},
    {"&acirc;", "â"},
    {"&Atilde;", "Ã"},
    {"&atilde;", "ã"},
    {"&Aring;", "Å"},
    {"&aring;", "å"},
    {"&Auml;", "Ä"},
    {"&auml;", "ä"},
    {"&AElig;", "Æ"},
    {"&aelig;", "æ"},
    {"&Ccedil;", "Ç"},
    {"&ccedil;", "ç"},
    {"&Eacute;", "É"},
    {"&eacute;", "é"},
    {"&Egrave;", "È"},
    {"&egrave;", "è"},
    {"&Ecirc;", "Ê"},
    {"&ecirc;", "ê"},
    {"&Euml;", "Ë"},
    {"&euml;", "ë"},
    {"&Iacute;", "Í"},
    {"&iacute;", "í"},
    {"&Igrave;", "Ì"},
    {"&igrave;", "ì"},
    {"&Icirc;", "Î"},
    {"&icirc;", "î"},
    {"&Iuml;", "Ï"},
    {"&iuml;", "ï"},
    {"&ETH;", "Ð"},
    {"&eth;", "ð"},
    {"&Ntilde;", "Ñ"},
    {"&ntilde;", "ñ"},
    {"&Oacute;", "Ó"},
    {"&oacute;", "ó"},
    {"&Ograve;", "Ò"},
    {"&ograve;", "ò"},
    {"&Ocirc;", "Ô"},
    {"&ocirc;", "ô"},
    {"&Otilde;", "Õ"},
    {"&otilde;", "õ"},
    {"&Ouml;", "Ö"},
    {"&ouml;", "ö"},
    {"&Oslash;", "Ø"},
    {"&oslash;", "ø"},
    {"&Uacute;", "Ú"},
    {"&uacute;", "ú"},
    {"&Ugrave;", "Ù"},
    {"&ugrave;", "ù"},
    {"&Uuml;", "Ü"},
    {"&uuml;", "ü"},
    {"&Yacute;", "Ý"},
    {"&yacute;", "ý"},
    {"&yuml;", "ÿ"},
    {"&THORN;", "Þ"},
    {"&thorn;", "þ"},
    {"&szlig;", "ß"},

    {"&#96;", "`"},
    {"&#126;", "~"},
    {"&#161;", "¡"},
    {"&#162;", "¢"},
    {"&#163;", "£"},
    {"&#164;", "¤"},
    {"&#165;", "¥"},
    {"&#166;", "¦"},
    {"&#167;", "§"},
    {"&#168;", "¨"},
    {"&copy;", "©"},
    {"&#170;", "ª"},
    {"&#171;", "«"},
    {"&#172;", "¬"},
    {"&#173;", "\u00AD"},
    {"&reg;", "®"},
    {"&#175;", "¯"},
    {"&#176;", "°"},
    {"&#177;", "±"},
    {"&#178;", "²"},
    {"&#179;", "³"},
    {"&#180;", "´"},
    {"&#181;", "µ"},
    {"&#182;", "¶"},
    {"&#183;", "·"},
    {"&#184;", "¸"},
    {"&#191;", "¿"},
    {"&#156;", "œ"},
    {"&#140;", "Œ"},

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
    {"&laquo;", "«"},
    {"&raquo;", "»"},
    {"&#339;", "oe"},
    {"&deg;", "°"},
    {"&Ucirc;", "Û"},
    {"&ucirc;", "û"},
    {"&#8217;", "'"},
}};

} // namespace zorvel
