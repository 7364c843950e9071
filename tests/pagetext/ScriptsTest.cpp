// Headlines in the scripts of the world, each written every way a page writes a character: as
// it is in UTF-8, as a numeric or a named reference, or in a legacy encoding the page declares.
// They reach the band exactly, and Windows-1252 pages as they always did.
#include "base/Cp1252.h"
#include "pagetext/PageEncoding.h"
#include "pagetext/TextExtraction.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

struct ScriptRow {
    const char* name;
    std::string headline; // as the page writes it, between <h1> and </h1>
    std::string contentType;
    std::string shown;
};

const std::string kUtf8 = "text/html; charset=utf-8";

const ScriptRow kScriptRows[] = {
    {"TurkishAsIs", "Erdoğan", kUtf8, "Erdoğan"},
    {"TurkishNumeric", "Erdo&#287;an", "", "Erdoğan"},
    {"TurkishNamed", "Erdo&gbreve;an", "", "Erdoğan"},
    {"TurkishWindows1254",
     "Erdo\xF0"
     "an",
     "text/html; charset=windows-1254", "Erdoğan"},
    {"PolishAsIs", "Łukaszenko", kUtf8, "Łukaszenko"},
    {"PolishNamed", "&Lstrok;ukaszenko", "", "Łukaszenko"},
    {"PolishIso88592", "\xA3ukaszenko", "text/html; charset=iso-8859-2", "Łukaszenko"},
    {"SerbianLatinAsIs", "Vučić i Šešelj", kUtf8, "Vučić i Šešelj"},
    {"SerbianLatinNumeric", "Vu&#269;i&#x107;", "", "Vučić"},
    {"SerbianLatinNamed", "Vu&ccaron;i&cacute;", "", "Vučić"},
    {"SerbianLatinIso88592", "Vu\xE8i\xE6", "text/html; charset=latin2", "Vučić"},
    {"SubscriptAsIs", "CO₂ et H₂O", kUtf8, "CO₂ et H₂O"},
    {"SubscriptNumeric", "CO&#8322; et H&#x2082;O", "", "CO₂ et H₂O"},
    {"EmojiAsIs", "Bravo 👏🏽 🇫🇷", kUtf8, "Bravo 👏🏽 🇫🇷"},
    {"EmojiNumeric", "Bravo &#128079;&#x1F3FD;", "", "Bravo 👏🏽"},
    {"JapaneseAsIs", "日本語の見出し", kUtf8, "日本語の見出し"},
    {"JapaneseNumeric", "&#26085;&#26412;&#35486;", "", "日本語"},
    {"JapaneseShiftJis", "\x93\xFA\x96\x7B\x8C\xEA", "text/html; charset=Shift_JIS", "日本語"},
    {"JapaneseEucJp", "\xC6\xFC\xCB\xDC\xB8\xEC", "text/html; charset=euc-jp", "日本語"},
    {"RussianAsIs", "Россия", kUtf8, "Россия"},
    {"RussianNamed", "&Rcy;&ocy;&scy;&scy;&icy;&yacy;", "", "Россия"},
    {"RussianKoi8R", "\xF2\xCF\xD3\xD3\xC9\xD1", "text/html; charset=koi8-r", "Россия"},
    {"RussianWindows1251", "\xD0\xEE\xF1\xF1\xE8\xFF", "text/html; charset=windows-1251", "Россия"},
    {"GreekAsIs", "Αθήνα", kUtf8, "Αθήνα"},
    {"GreekNamed", "&Alpha;&theta;", "", "Αθ"},
    {"GreekIso88597", "\xC1\xE8\xDE\xED\xE1", "text/html; charset=iso-8859-7", "Αθήνα"},
    {"ArabicAsIs", "القاهرة", kUtf8, "القاهرة"},
    {"ArabicNumeric", "&#1575;&#1604;&#1602;&#1575;&#1607;&#1585;&#1577;", "", "القاهرة"},
    {"ArabicWindows1256", "\xC7\xE1\xDE\xC7\xE5\xD1\xC9", "text/html; charset=windows-1256", "القاهرة"},
    {"ArabicIso88596", "\xC7\xE4\xE2\xC7\xE7\xD1\xC9", "text/html; charset=iso-8859-6", "القاهرة"},
    // Windows-1252 pages give what they always gave.
    {"FrenchWindows1252",
     "\xC9t\xE9 \x80 \x93"
     "cit\xE9\x94",
     "text/html; charset=windows-1252", "Été € “cité”"},
    {"FrenchUndeclared", "\xC9t\xE9 &#339;uvre &#8217;", "", "Été oeuvre '"},
};

class Scripts : public testing::TestWithParam<ScriptRow> {};

TEST_P(Scripts, ReachTheBandExactly) {
    const ScriptRow& row = GetParam();
    SearchEntry title;
    title.searchType = TitleEntry;
    title.searchItems = std::vector<SearchMarker>{{"<h1>", false, false}, {"</h1>", false, true}};
    const std::string page =
        PageToText("<html><body><h1>" + row.headline + "</h1></body></html>", row.contentType);
    EXPECT_EQ(TitleFrom(title, page, ""), FromUtf8(row.shown));
}

INSTANTIATE_TEST_SUITE_P(Rows, Scripts, testing::ValuesIn(kScriptRows), test::RowName{});

} // namespace
} // namespace zorvel
