#include "config/UserScriptAppend.h"

#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

using test::TempFolder;

// The fragment as the suggestion writes it, with a caption of that text.
std::string Fragment(const std::string& caption) {
    return "SEARCHTYPE=2\r\nSEARCHURL=exemple.fr/\r\nSEARCHTYPE=0\r\nCAPTION=" + caption +
           "\r\nSEARCHITEM=<h1>\r\nSEARCHITEMEND=</h1>\r\nSEARCHTYPE=1\r\nSEARCHITEM=href=\"\r\n"
           "SEARCHITEMEND=\"\r\n";
}
const std::string kFragment = Fragment(FromUtf8("Café"));
// The same in a Windows-1252 file, as the program has always written it.
const std::string kFragmentBytes = Fragment("Caf\xE9");
// The entries the fragment was written for.
SearchScript FragmentEntries(std::string pageAddress = "exemple.fr/",
                             std::string caption = FromUtf8("Café")) {
    SearchScript entries(3);
    entries[0].searchType = PageEntry;
    entries[0].value = std::move(pageAddress);
    entries[1].searchType = TitleEntry;
    entries[1].searchItems = std::vector<SearchMarker>{{"<h1>", false, false}, {"</h1>", false, true}};
    entries[1].caption = std::move(caption);
    entries[2].searchType = LinkEntry;
    entries[2].searchItems = std::vector<SearchMarker>{{"href=\"", false, false}, {"\"", false, true}};
    return entries;
}
const std::string kZorvelIni = "SEARCHTYPE=2\r\nSEARCHURL=a/\r\n";

TEST(AppendToUserScript, AddsTheFragmentAfterWhatTheUserWrote) {
    struct Case {
        const char* name;
        const char* existingName; // null: no file yet
        std::string existing;
        std::string expected;
        int entries; // read from both files afterwards
    };
    const Case cases[] = {
        {"NoFileYet", nullptr, "", kFragmentBytes, 4},
        {"AfterTheLastLine", "monzorvel.ini", "; mes pages\r\n", "; mes pages\r\n" + kFragmentBytes, 4},
        {"ALastLineGetsItsBreak", "monzorvel.ini", "; mes pages", "; mes pages\r\n" + kFragmentBytes, 4},
        {"AfterAnEndOfFileMark", "monzorvel.ini", "; x\r\n\x1A", "; x\r\n\x1A\r\n" + kFragmentBytes, 4},
        {"UnderTheSpellingThere", "MONZORVEL.INI", "SEARCHTYPE=0\n", "SEARCHTYPE=0\n" + kFragmentBytes, 5},
        // A file stays in the encoding it was written in.
        {"AWindows1252File", "monzorvel.ini",
         "; d\xE9p\xEA"
         "ches\r\n",
         "; d\xE9p\xEA"
         "ches\r\n" +
             kFragmentBytes,
         4},
        {"AUtf8File", "monzorvel.ini", "; Łódź\r\n", "; Łódź\r\n" + kFragment, 4},
        {"AFileWithAByteOrderMark", "monzorvel.ini", "\xEF\xBB\xBF; x\r\n", "\xEF\xBB\xBF; x\r\n" + kFragment,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("Zorvel.ini", kZorvelIni);
        const std::string name = c.existingName ? c.existingName : "monzorvel.ini";
        if (c.existingName) folder.Write(name, c.existing);
        ASSERT_TRUE(AppendToUserScript(folder.Path(), kFragment, FragmentEntries()));
        EXPECT_EQ(folder.Read(name), c.expected);
        EXPECT_EQ(folder.Read("Zorvel.ini"), kZorvelIni);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
        SearchScript script;
        EXPECT_EQ(*ReadSearchScript(folder.Path(), script), c.entries);
        EXPECT_EQ(script.back().searchItems->back().text, "\"");
    }
}

TEST(AppendToUserScript, LeavesTheFileAsItWasWhenTheEntriesWouldNotReadBack) {
    std::string cutAddress = kFragment;
    cutAddress.replace(cutAddress.find("exemple.fr/"), 11, "exemple.fr/\r\nX=1");
    struct Case {
        const char* name;
        std::string existing;
        std::string fragment;
        SearchScript entries;
    };
    const Case cases[] = {
        // It would swallow the entries.
        {"ACookieBlockLeftOpen", "SEARCHTYPE=2\r\nSENDCOOKIE=\r\nid=1\r\n", kFragment, FragmentEntries()},
        // As many entries read back, but the address is cut at its line break.
        {"ALineBreakInAValue", "; mes pages\r\n", cutAddress, FragmentEntries("exemple.fr/\r\nX=1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("monzorvel.ini", c.existing);
        EXPECT_FALSE(AppendToUserScript(folder.Path(), c.fragment, c.entries));
        EXPECT_EQ(folder.Read("monzorvel.ini"), c.existing);
    }
}

// A character Windows-1252 lacks goes into a UTF-8 file or a new one, never into a Windows-1252
// one, which it would turn into another encoding.
TEST(AppendToUserScript, WritesOnlyWhatTheFileCanHold) {
    const std::string caption = FromUtf8("Erdoğan");
    TempFolder folder;
    folder.Write("monzorvel.ini", "; d\xE9p\xEA"
                                  "ches\r\n");
    const auto refused =
        AppendToUserScript(folder.Path(), Fragment(caption), FragmentEntries("exemple.fr/", caption));
    ASSERT_FALSE(refused);
    EXPECT_EQ(
        refused.error().message,
        FromUtf8("monzorvel.ini : les entrées ajoutées contiennent un caractère que ce fichier, écrit en "
                 "Windows-1252, ne peut pas enregistrer ; le fichier n'est pas modifié."));
    EXPECT_EQ(folder.Read("monzorvel.ini"), "; d\xE9p\xEA"
                                            "ches\r\n");

    TempFolder fresh;
    ASSERT_TRUE(AppendToUserScript(fresh.Path(), Fragment(caption), FragmentEntries("exemple.fr/", caption)));
    EXPECT_EQ(fresh.Read("monzorvel.ini"), Fragment(caption));
    SearchScript script;
    ASSERT_TRUE(ReadSearchScript(fresh.Path(), script));
    EXPECT_EQ(script[1].caption, caption);
}

TEST(AppendToUserScript, AnErrorInTheFileIsToldUnderItsOwnName) {
    TempFolder folder;
    folder.Write("Zorvel.ini", kZorvelIni);
    folder.Write("MonZorvel.ini", "; mes pages\r\nSEARCHTYPE=deux\r\n");
    const auto added = AppendToUserScript(folder.Path(), kFragment, FragmentEntries());
    ASSERT_FALSE(added) << "the error should have been told";
    EXPECT_EQ(added.error().message,
              FromUtf8("MonZorvel.ini, ligne 2 : SEARCHTYPE attend un nombre entier (« deux »)."));
    EXPECT_EQ(folder.Read("MonZorvel.ini"), "; mes pages\r\nSEARCHTYPE=deux\r\n");
}

TEST(AppendToUserScript, AReadOnlyFolderKeepsTheOldFile) {
    TempFolder folder;
    folder.Write("monzorvel.ini", "; mes pages\r\n");
    test::MakeReadOnlyBut(folder.Path(), "monzorvel.ini");
    const bool failedCleanly = test::RunUnprivileged(
        [&] { return !AppendToUserScript(folder.Path(), kFragment, FragmentEntries()); });
    EXPECT_TRUE(failedCleanly);
    EXPECT_EQ(folder.Read("monzorvel.ini"), "; mes pages\r\n");
    EXPECT_EQ(test::LeftBeside(folder.Path() / "monzorvel.ini"), std::set<std::string>{});
}

} // namespace
} // namespace zorvel
