#include "config/UserScriptAppend.h"

#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

using test::TempFolder;

const std::string kFragment =
    "SEARCHTYPE=2\r\nSEARCHURL=exemple.fr/\r\nSEARCHTYPE=0\r\nCAPTION=Caf\xE9\r\n"
    "SEARCHITEM=<h1>\r\nSEARCHITEMEND=</h1>\r\nSEARCHTYPE=1\r\nSEARCHITEM=href=\"\r\n"
    "SEARCHITEMEND=\"\r\n";
// The entries the fragment was written for.
SearchScript FragmentEntries(std::string pageAddress = "exemple.fr/") {
    SearchScript entries(3);
    entries[0].SearchType = PageEntry;
    entries[0].Value = std::move(pageAddress);
    entries[1].SearchType = TitleEntry;
    entries[1].SearchItems = std::vector<SearchMarker>{{"<h1>", false, false}, {"</h1>", false, true}};
    entries[1].Caption = FromUtf8("Café");
    entries[2].SearchType = LinkEntry;
    entries[2].SearchItems = std::vector<SearchMarker>{{"href=\"", false, false}, {"\"", false, true}};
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
        {"NoFileYet", nullptr, "", kFragment, 4},
        {"AfterTheLastLine", "monzorvel.ini", "; mes pages\r\n", "; mes pages\r\n" + kFragment, 4},
        {"ALastLineGetsItsBreak", "monzorvel.ini", "; mes pages", "; mes pages\r\n" + kFragment, 4},
        {"AfterAnEndOfFileMark", "monzorvel.ini", "; x\r\n\x1A", "; x\r\n\x1A\r\n" + kFragment, 4},
        {"UnderTheSpellingThere", "MONZORVEL.INI", "SEARCHTYPE=0\n", "SEARCHTYPE=0\n" + kFragment, 5},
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
        EXPECT_EQ(script.back().SearchItems->back().Text, "\"");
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
