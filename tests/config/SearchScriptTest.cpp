#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "config/SearchScriptWriter.h"
#include "support/RowName.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <ostream>

namespace zorvel {
namespace {

using test::TempFolder;

// A compact picture of a script: one line per entry, only the fields that are set.
std::string Describe(const SearchScript& script) {
    std::string out;
    for (const auto& entry : script) {
        out += "type=" + std::to_string(entry.searchType);
        if (!entry.value.empty()) out += " value=" + entry.value;
        if (!entry.caption.empty()) out += " caption=" + entry.caption;
        if (!entry.user.empty()) out += " user=" + entry.user + "/" + entry.password;
        if (entry.useProxy != 0 || !entry.proxyAddress.empty())
            out += " proxy=" + std::to_string(entry.useProxy) + "," + entry.proxyAddress + ":" +
                   std::to_string(entry.proxyPort) + "," + entry.proxyUser + "/" + entry.proxyPassword;
        if (!entry.cookie.empty()) out += " cookie=[" + entry.cookie + "]";
        if (entry.searchItems) {
            out += " items=[";
            for (const auto& item : *entry.searchItems)
                out += std::string(item.isBegin ? "b:" : item.isEnd ? "e:" : "") + item.text + ";";
            out += "]";
        }
        out += "\n";
    }
    return out;
}

struct ScriptCase {
    const char* name;
    const char* zorvel;    // nullptr: no such file
    const char* monzorvel; // nullptr: no such file
    const char* expected;
};

// A row is shown by its name in test lists and failures.
void PrintTo(const ScriptCase& row, std::ostream* out) {
    *out << row.name;
}

const ScriptCase kCases[] = {
    {"NoFiles", nullptr, nullptr, ""},
    {"OnlyUserFile", nullptr, "SEARCHTYPE=2\r\nSEARCHURL=h/a\r\n", "type=2 value=h/a\n"},
    {"BothFilesMainFirst", "SEARCHTYPE=2\r\nSEARCHURL=main\r\n", "SEARCHTYPE=2\r\nSEARCHURL=mine\r\n",
     "type=2 value=main\ntype=2 value=mine\n"},
    {"CurrentEntryCarriesIntoUserFile", "SEARCHTYPE=0\r\nSEARCHITEM=<h1>\r\n",
     "CAPTION=Une\r\nSEARCHITEMEND=</h1>\r\nSEARCHTYPE=1\r\n",
     "type=0 caption=Une items=[<h1>;e:</h1>;]\ntype=1 items=[]\n"},
    {"LowerCaseKeyAndSpacesAroundEquals", "searchtype = 0\r\n", nullptr, "type=0 items=[]\n"},
    {"CommentEvenWithAKey", "SEARCHTYPE=2\r\n  ;SEARCHURL=x\r\n", nullptr, "type=2\n"},
    {"LeadingTab", "SEARCHTYPE=2\r\n\tSEARCHURL=x\r\n", nullptr, "type=2 value=x\n"},
    {"MarkerLosesSpacesKeepsTabsAndEquals",
     "SEARCHTYPE=1\r\nSEARCHITEM= <b> \r\nSEARCHITEM=<a href=\r\nSEARCHITEMBEGIN=\tx\t\r\nSEARCHITEM=\r\n",
     nullptr, "type=1 items=[<b>;<a href=;b:\tx\t;;]\n"},
    {"PageEntryHasNoMarkerList", "SEARCHTYPE=2\r\nSEARCHITEM=dropped\r\nSEARCHTYPE=0\r\n", nullptr,
     "type=2\ntype=0 items=[]\n"},
    {"CookieBlockAndLineAfterIt",
     "SEARCHTYPE=2\r\nSENDCOOKIE=\r\n a=1 \r\nSEARCHTYPE=9\r\nendcookie\r\nSEARCHURL=after\r\n", nullptr,
     "type=2 value=after cookie=[ a=1 \nSEARCHTYPE=9\n]\n"},
    {"EndCookieMustStandAlone", "SEARCHTYPE=2\r\nSENDCOOKIE\r\n ENDCOOKIE\r\nENDCOOKIE\r\n", nullptr,
     "type=2\n"},
    {"CookieBlockToEndOfFileKeepsLines", "SEARCHTYPE=2\r\nSENDCOOKIE=\r\nk=v\r\n", nullptr,
     "type=2 cookie=[k=v\n]\n"},
    {"LastLineWithoutBreak", "SEARCHTYPE=2\r\nSEARCHURL=last", nullptr, "type=2 value=last\n"},
    {"CtrlZLastLine", "SEARCHTYPE=2\r\nSEARCHURL=x\r\n\x1A", nullptr, "type=2 value=x\n"},
    {"CtrlZLineNeverYieldsKey", "SEARCHTYPE=2\r\n\x1ASEARCHURL=x\r\n", nullptr, "type=2\n"},
    {"StrayCarriageReturnDropped", "SEARCHTYPE=2\r\nSEARCH\rURL=a\rb\r\n", nullptr, "type=2 value=ab\n"},
    {"LineFeedOnly", "SEARCHTYPE=2\nSEARCHURL=x\n", nullptr, "type=2 value=x\n"},
    {"KeysBeforeFirstEntryDropped", "SEARCHURL=lost\r\nSEARCHTYPE=2\r\n", nullptr, "type=2\n"},
    {"LaterKeyWinsAndUnknownKeysSkipped", "SEARCHTYPE=2\r\nSEARCHURL=a\r\nFOO=1\r\nSEARCHURL=b\r\n", nullptr,
     "type=2 value=b\n"},
    {"AuthenticationAndProxy",
     "SEARCHTYPE=2\r\nSETUSER=u\r\nSETPASSWORD=p=w\r\nUSEPROXY=1\r\nPROXYADDRESS=px\r\nPROXYPORT=3128\r\n"
     "PROXYUSER=pu\r\nPROXYPASSWORD=pp\r\n",
     nullptr, "type=2 user=u/p=w proxy=1,px:3128,pu/pp\n"},
    // Escaped, the separators leave no doubt where the password ends; an '@' after the host's end
    // is the page's own.
    {"AddressesWhoseUserInformationEndsWhereWritten",
     "SEARCHTYPE=2\r\nSEARCHURL=moi:se%2Fcret@h/une\r\nSEARCHTYPE=2\r\nSEARCHURL=h/"
     "@redaction?de=moi@x.fr#@haut\r\n"
     "SEARCHTYPE=0\r\nSEARCHURL=moi:se/cret@h\r\n",
     nullptr,
     "type=2 value=moi:se%2Fcret@h/une\ntype=2 value=h/@redaction?de=moi@x.fr#@haut\ntype=0 "
     "value=moi:se/cret@h items=[]\n"},
    {"Windows1252BytesReadAsTheirCharacters", "SEARCHTYPE=0\r\nCAPTION=\x80\xE9\xFF\r\n", nullptr,
     "type=0 caption=€éÿ items=[]\n"},
    {"Utf8FileReadAsUtf8", "SEARCHTYPE=0\r\nCAPTION=Erdoğan\r\nSEARCHITEM=<h1 title=\"日本\">\r\n", nullptr,
     "type=0 caption=Erdoğan items=[<h1 title=\"日本\">;]\n"},
    {"ByteOrderMarkMakesUtf8", "\xEF\xBB\xBFSEARCHTYPE=0\r\nCAPTION=\xC3\xA9\r\n", nullptr,
     "type=0 caption=é items=[]\n"},
};

class SearchScriptFiles : public testing::TestWithParam<ScriptCase> {};

// Reads the row's files as the band does; the count must be the number of entries.
SearchScript ReadRow(const ScriptCase& c) {
    TempFolder folder;
    if (c.zorvel) folder.Write("Zorvel.ini", c.zorvel);
    if (c.monzorvel) folder.Write("monzorvel.ini", c.monzorvel);
    SearchScript script;
    const auto count = ReadSearchScript(folder.Path(), script);
    EXPECT_TRUE(count && *count == static_cast<int>(script.size()));
    return script;
}

TEST_P(SearchScriptFiles, ReadsAsExpected) {
    EXPECT_EQ(Describe(ReadRow(GetParam())), GetParam().expected);
}

// What a script reads as, written out as script text, reads back as the same entries.
TEST_P(SearchScriptFiles, WrittenAsTextReadsBackTheSame) {
    const SearchScript script = ReadRow(GetParam());
    const auto readBack = ReadSearchEntries(SearchScriptText(script), kUserScriptFileName);
    ASSERT_TRUE(readBack);
    EXPECT_EQ(Describe(*readBack), Describe(script));
    EXPECT_EQ(*readBack, script);
}

// GoogleTest accepts only unique names of ASCII letters, digits and underscores for the rows, so
// new names in kCases must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, SearchScriptFiles, testing::ValuesIn(kCases), test::RowName{});

TEST(SearchScriptText, WritesEachEntryKeyByKeyWithCrLf) {
    SearchScript script(3);
    script[0].searchType = PageEntry;
    script[0].value = "exemple.fr/une/";
    script[1].searchType = TitleEntry;
    script[1].caption = "Exemple";
    script[1].searchItems = {{"<h2>", false, false}, {"</h2>", false, true}};
    script[2].searchType = LinkEntry;
    script[2].searchItems = {{"href=\"", true, false}, {"\"", false, true}};
    EXPECT_EQ(SearchScriptText(script),
              "SEARCHTYPE=2\r\nSEARCHURL=exemple.fr/une/\r\n"
              "SEARCHTYPE=0\r\nCAPTION=Exemple\r\nSEARCHITEM=<h2>\r\nSEARCHITEMEND=</h2>\r\n"
              "SEARCHTYPE=1\r\nSEARCHITEMBEGIN=href=\"\r\nSEARCHITEMEND=\"\r\n");
}

TEST(SearchScriptFileNames, FoundWithoutRegardToCaseExactSpellingFirst) {
    TempFolder folder;
    folder.Write("ZORVEL.INI", "SEARCHTYPE=2\r\nSEARCHURL=upper\r\n");
    folder.Write("MonZorvel.INI", "SEARCHTYPE=2\r\nSEARCHURL=mine\r\n");
    SearchScript script;
    ASSERT_EQ(*ReadSearchScript(folder.Path(), script), 2);
    EXPECT_EQ(script[0].value, "upper");

    folder.Write("zorvel.ini", "SEARCHTYPE=2\r\nSEARCHURL=lower\r\n");
    script.clear();
    ASSERT_TRUE(ReadSearchScript(folder.Path(), script));
    EXPECT_EQ(script[0].value, "upper") << "ZORVEL.INI sorts before zorvel.ini";

    folder.Write("Zorvel.ini", "SEARCHTYPE=2\r\nSEARCHURL=exact\r\n");
    script.clear();
    ASSERT_TRUE(ReadSearchScript(folder.Path(), script));
    EXPECT_EQ(script[0].value, "exact");
}

// The error a script of this text gives; empty when it reads.
std::string ErrorOf(const char* text) {
    TempFolder folder;
    folder.Write("Zorvel.ini", text);
    SearchScript script;
    const auto read = ReadSearchScript(folder.Path(), script);
    return read ? std::string() : read.error().message;
}

TEST(SearchScriptErrors, NonNumberNamesFileLineKeyAndValue) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"; x\r\nSEARCHTYPE=abc\r\n", "Zorvel.ini, ligne 2 : SEARCHTYPE attend un nombre entier (« abc »)."},
        {"SEARCHTYPE=2\r\nUSEPROXY=oui\r\n",
         "Zorvel.ini, ligne 2 : USEPROXY attend un nombre entier (« oui »)."},
        {"SEARCHTYPE=2\r\n\r\n\r\nPROXYPORT=80a\r\n",
         "Zorvel.ini, ligne 4 : PROXYPORT attend un nombre entier (« 80a »)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

// libcurl would end the password at its raw separator and take the rest for the host or its
// path: the address is refused, and the message shows it without user name, password or query.
TEST(SearchScriptErrors, PasswordWithARawSeparatorRefusesTheAddress) {
    struct Case {
        const char* address;
        const char* shown;
    };
    const Case cases[] = {
        {"moi:se/cret@exemple.fr/une", "***@exemple.fr/une"},
        {"http://moi:se?cret@exemple.fr/une?jeton=abc", "http://***@exemple.fr/une"},
        {"HTTPS://moi:se#cr@et@exemple.fr", "HTTPS://***@exemple.fr"},
        {"moi:2024/cret@exemple.fr", "***@exemple.fr"},
        {"moi/meme:secret@exemple.fr/une", "***@exemple.fr/une"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("SEARCHTYPE=2\r\nCAPTION=x\r\nSEARCHURL=") + c.address + "\r\n";
        EXPECT_EQ(
            ErrorOf(text.c_str()),
            FromUtf8("Zorvel.ini, ligne 3 : L'adresse « ") + c.shown +
                FromUtf8(" » est refusée : son nom d'utilisateur ou son mot de passe contient un /, un ? "
                         "ou un # tel quel ; écrivez %2F pour /, %3F pour ?, %23 pour #."))
            << c.address;
    }
}

TEST(SearchScriptErrors, UnreadableFileNamesFileAndReason) {
    TempFolder folder;
    // Reading this file fails with an input/output error, even for the superuser.
    std::filesystem::create_symlink("/proc/self/mem", folder.Path() / "Zorvel.ini");
    SearchScript script;
    const auto read = ReadSearchScript(folder.Path(), script);
    ASSERT_FALSE(read) << "no error";
    EXPECT_EQ(read.error().message, "Zorvel.ini : lecture impossible (Input/output error).");
}

} // namespace
} // namespace zorvel
