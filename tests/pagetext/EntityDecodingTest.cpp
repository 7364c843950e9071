#include "pagetext/EntityDecoding.h"

#include "base/Cp1252.h"
#include "pagetext/BandEntities.h"
#include "support/RowByRowDecoding.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace zorvel {
namespace {

struct Expected {
    const char* entity;
    std::string replacement;
};

// The character of a code, read as Windows-1252 reads its bytes, as browsers read numbers.
std::string Char(int code) {
    return Windows1252ToUtf8(std::string(1, static_cast<char>(code)));
}
// The expected characters are written as what they look like, away from the bytes in the table.
std::string Looks(const char* utf8) {
    return FromUtf8(utf8);
}

// Every row, in its order, with what it must give.
std::vector<Expected> ExpectedRows() {
    std::vector<Expected> rows = {{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}};
    const std::pair<const char*, const char*> letters[] = {
        {"&Aacute;", "Á"}, {"&aacute;", "á"}, {"&Agrave;", "À"}, {"&agrave;", "à"}, {"&Acirc;", "Â"},
        {"&acirc;", "â"},  {"&Atilde;", "Ã"}, {"&atilde;", "ã"}, {"&Aring;", "Å"},  {"&aring;", "å"},
        {"&Auml;", "Ä"},   {"&auml;", "ä"},   {"&AElig;", "Æ"},  {"&aelig;", "æ"},  {"&Ccedil;", "Ç"},
        {"&ccedil;", "ç"}, {"&Eacute;", "É"}, {"&eacute;", "é"}, {"&Egrave;", "È"}, {"&egrave;", "è"},
        {"&Ecirc;", "Ê"},  {"&ecirc;", "ê"},  {"&Euml;", "Ë"},   {"&euml;", "ë"},   {"&Iacute;", "Í"},
        {"&iacute;", "í"}, {"&Igrave;", "Ì"}, {"&igrave;", "ì"}, {"&Icirc;", "Î"},  {"&icirc;", "î"},
        {"&Iuml;", "Ï"},   {"&iuml;", "ï"},   {"&ETH;", "Ð"},    {"&eth;", "ð"},    {"&Ntilde;", "Ñ"},
        {"&ntilde;", "ñ"}, {"&Oacute;", "Ó"}, {"&oacute;", "ó"}, {"&Ograve;", "Ò"}, {"&ograve;", "ò"},
        {"&Ocirc;", "Ô"},  {"&ocirc;", "ô"},  {"&Otilde;", "Õ"}, {"&otilde;", "õ"}, {"&Ouml;", "Ö"},
        {"&ouml;", "ö"},   {"&Oslash;", "Ø"}, {"&oslash;", "ø"}, {"&Uacute;", "Ú"}, {"&uacute;", "ú"},
        {"&Ugrave;", "Ù"}, {"&ugrave;", "ù"}, {"&Uuml;", "Ü"},   {"&uuml;", "ü"},   {"&Yacute;", "Ý"},
        {"&yacute;", "ý"}, {"&yuml;", "ÿ"},   {"&THORN;", "Þ"},  {"&thorn;", "þ"},  {"&szlig;", "ß"},
    };
    for (const auto& [entity, looks] : letters)
        rows.push_back({entity, Looks(looks)});
    // Numeric rows give the character whose code they write.
    const char* numbered[] = {"&#96;",  "&#126;", "&#161;", "&#162;", "&#163;", "&#164;", "&#165;", "&#166;",
                              "&#167;", "&#168;", "&copy;", "&#170;", "&#171;", "&#172;", "&#173;", "&reg;",
                              "&#175;", "&#176;", "&#177;", "&#178;", "&#179;", "&#180;", "&#181;", "&#182;",
                              "&#183;", "&#184;", "&#191;", "&#156;", "&#140;"};
    for (const char* entity : numbered) {
        const std::string text = entity;
        if (text == "&copy;")
            rows.push_back({entity, Looks("©")});
        else if (text == "&reg;")
            rows.push_back({entity, Looks("®")});
        else
            rows.push_back({entity, Char(std::stoi(text.substr(2)))});
    }
    const std::vector<Expected> others = {
        {"&sp;", " "},           {"&nbsp;", " "},         {"&ensp;", " "},  {"&thinsp;", " "},
        {"&emsp;", "  "},        {"&hugesp;", "   "},     {"&endash", "-"}, {"&ldots;", "..."},
        {"&cdots;", "---"},      {"&vdots;", "|"},        {"&ddots;", "/"}, {"&dotfill;", "-"},
        {"&laquo;", Looks("«")}, {"&raquo;", Looks("»")}, {"&#339;", "oe"}, {"&deg;", Looks("°")},
        {"&Ucirc;", Looks("Û")}, {"&ucirc;", Looks("û")}, {"&#8217;", "'"},
    };
    rows.insert(rows.end(), others.begin(), others.end());
    return rows;
}

TEST(BandEntities, EveryRowInOrderDecodesToItsCharacter) {
    const std::vector<Expected> expected = ExpectedRows();
    ASSERT_EQ(expected.size(), kBandEntities.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1) + " " + expected[i].entity);
        EXPECT_EQ(kBandEntities[i].entity, expected[i].entity);
        EXPECT_EQ(DecodeEntities(expected[i].entity), expected[i].replacement);
        EXPECT_EQ(DecodeEntities(std::string("x") + expected[i].entity + "y"),
                  "x" + expected[i].replacement + "y");
    }
}

TEST(EntityDecoding, OrderCaseAndLeftovers) {
    const std::pair<const char*, std::string> cases[] = {
        {"no entity here", "no entity here"},
        {"&endash;", "-;"},
        {"&AMP;", "&"},
        {"&amp;lt;", "<"},
        {"&lt;b&gt;", "<b>"},
        {"&EACUTE;", Looks("É")}, // first row that matches in either case
        {"&UCIRC;", Looks("Û")},
        {"&Eth;", Looks("Ð")},
        {"&amp;Eacute;", Looks("É")}, // a later row takes what "&amp;" made
        {"&amp;amp;amp;", "&amp;"},   // "&amp;" is undone once a pass
        {"&amp;amp;lt;", "&lt;"},     // "&lt;" comes before "&amp;", too late in the second pass
        {"&&lt;&", "&<&"},
        {"&am&amp;p;", "&am&p;"},
        {"&unknown; &", "&unknown; &"},
        {"&NBSP;&nbsp", " &nbsp"},
        {"&#3390;", FromUtf8("\u0D3E")}, // not a row: the references a browser reads take it
        {"&#339;0", "oe0"},
        {"été &#8217;", FromUtf8("été '")},
    };
    for (const auto& [text, decoded] : cases)
        EXPECT_EQ(DecodeEntities(text), decoded) << text;
}

struct ReferenceCase {
    const char* name;
    std::string text;
    std::string decoded;
};

// What the table leaves, read as a browser reads character references.
TEST(EntityDecoding, ReferencesTheTableLeaves) {
    const ReferenceCase cases[] = {
        {"NumberFrom128To159IsWindows1252", "a&#150;b", FromUtf8("a–b")},
        {"LeadingZeros", "&#039;", "'"},
        {"NameWithWindows1252Character", "&rsquo;&euro;&hellip;", FromUtf8("’€…")},
        {"NameOnlyInExactCase", "&RSQUO;&Rsquo;", "&RSQUO;&Rsquo;"},
        {"Hexadecimal", "&#x24;&#X41;&#xe9;", FromUtf8("$Aé")},
        {"HexadecimalToWindows1252Character", "&#x2019;&#8364;", FromUtf8("’€")},
        {"CharactersBeyondWindows1252", "&hearts;&#x263A;&#128512;&Gbreve;", FromUtf8("♥☺😀Ğ")},
        {"NameGivingTwoCharacters", "&fjlig;&nvlt;", FromUtf8("fj<\u20D2")},
        {"NameGivingMoreBytesThanItHas", "&nGt;", FromUtf8("\u226B\u20D2")},
        {"UnknownNameStays", "&notaname;", "&notaname;"},
        {"ZeroIsQuestionMark", "&#0;", "?"},
        {"SurrogateIsQuestionMark", "&#xD800;&#57343;", "??"},
        {"PastTheLastCharacterIsQuestionMark", "&#x110000;&#99999999999;", "??"},
        {"LastCharacterStillACharacter", "&#x10FFFF;", FromUtf8("\U0010FFFF")},
        {"WithoutSemicolonStays", "&#39 &#x24 &hearts &eacute", "&#39 &#x24 &hearts &eacute"},
        {"NotNumbersStay", "&#; &#x; &#1a; &#xG; &;", "&#; &#x; &#1a; &#xG; &;"},
        {"AmpersandMadeByTheTableIsText", "&amp;#39; &amp;hearts;", "&#39; &hearts;"},
        {"WrittenTextIsNotReadAgain", "&amp;amp;#39; &#38;#39; &#38;amp;", "&#39; &#39; &amp;"},
        {"TableRowsComeFirst", "&#8217;&nbsp;&#339;", "' oe"},
        {"NoBreakSpaceOutsideTheTable", "&NonBreakingSpace;", FromUtf8("\u00A0")},
    };
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeEntities(c.text), c.decoded);
        // Cut in pieces at every place, a reference split anywhere decodes the same.
        for (std::size_t cut = 1; cut < c.text.size(); ++cut) {
            std::string pieces;
            EntityDecoder decoder(pieces);
            decoder.Append(c.text.substr(0, cut));
            decoder.Append(c.text.substr(cut));
            decoder.Finish();
            EXPECT_EQ(pieces, c.decoded) << "cut at " << cut;
        }
    }
}

TEST(EntityDecoding, AgreesWithRowByRowDecodingOnMixedText) {
    // Pieces that make entities, halves of entities and their neighbours in every case.
    std::vector<std::string> pieces = {"&", "amp;", "lt;", "#", "339;", "oe",
                                       ";", "a",    "E",   " ", "<",    FromUtf8("é")};
    for (const EntityRow& row : kBandEntities) {
        pieces.emplace_back(row.entity);
        pieces.emplace_back(row.entity.substr(1));
        std::string upper(row.entity);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        pieces.push_back(upper);
    }
    std::mt19937 random(1234);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 8);
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        ASSERT_EQ(DecodeEntities(text), test::DecodeRowByRow(text)) << text;
    }
}

} // namespace
} // namespace zorvel
