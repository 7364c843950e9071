/*
 * Runs RewriteMarkers on scripts written to a temporary folder and compares the files afterwards
 * byte for byte. Each case names an entry by index, the markers it should hold now and those to
 * put in their place. The first suite covers where the new lines land, the second the changes that
 * must be refused, the third the encoding of what is written. The last test covers a script
 * reached through a symbolic link. The suites share the marker lists and script fragments defined
 * at the top.
 */
#include "config/MarkerRewrite.h"

#include "base/Cp1252.h"
#include "support/RowName.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace zorvel {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The last flag tells the two kinds of line apart: set, the marker stands on a SEARCHITEMEND line;
// unset, on a SEARCHITEM line.
const std::vector<SearchMarker> kOld = {{"<h2>", false, false}, {"</h2>", false, true}};
// Three markers replace two, so a rewrite that merely swapped values line by line would fail.
const std::vector<SearchMarker> kNew = {
    {"<li class=\"une\">", false, false}, {"\">", false, false}, {"</a>", false, true}};

struct Rewrite {
    const char* name;
    std::string zorvel, user; // the files before; an empty one is absent
    // Entries are counted from zero, one per SEARCHTYPE line, through Zorvel.ini and on into
    // monzorvel.ini. With two entries in the first file, index 3 is the second entry of the user's
    // file.
    std::size_t index;
    std::string zorvelAfter, userAfter;
};

class MarkerRewrite : public testing::TestWithParam<Rewrite> {};

TEST_P(MarkerRewrite, OnlyTheEntrysMarkerLinesChangeInItsOwnFile) {
    const auto& c = GetParam();
    TempFolder folder;
    folder.Write("Zorvel.ini", c.zorvel);
    // An empty text must not create the file: the cases with Zorvel.ini alone run without a user's
    // file at all.
    if (!c.user.empty()) folder.Write("monzorvel.ini", c.user);
    ASSERT_TRUE(RewriteMarkers(folder.Path(), {{c.index, kOld, kNew}}));
    EXPECT_EQ(folder.Read("Zorvel.ini"), c.zorvelAfter);
    EXPECT_EQ(folder.Read("monzorvel.ini"), c.userAfter);
}

// A whole entry of its own. Put before the entry under test it gives that one index 1, and it must
// come out unchanged.
const std::string kPage = "SEARCHTYPE=2\r\nSEARCHURL=a.fr/\r\n";
// kNew as the file holds it: one line per marker, in list order, the quotes in a value written as
// they are.
const std::string kNewLines = "SEARCHITEM=<li class=\"une\">\r\nSEARCHITEM=\">\r\nSEARCHITEMEND=</a>\r\n";

// The new lines go in where the first old marker line stood, so "; fin", once between two markers,
// follows them all. Every other old marker line is dropped. In the line-feed case keys are matched
// whatever their case and surrounding spaces, and the last line, which had no line end, gains one.
// Lines between SENDCOOKIE and ENDCOOKIE belong to the cookie, even one that reads SEARCHITEM=x.
INSTANTIATE_TEST_SUITE_P(
    Config, MarkerRewrite,
    testing::Values(
        Rewrite{"AmongOtherLinesOfTheEntry",
                kPage + "SEARCHTYPE=0\r\nSEARCHITEM=<h2>\r\n; fin\r\nSEARCHITEMEND=</h2>\r\nCAPTION=A\r\n" +
                    kPage,
                "", 1, kPage + "SEARCHTYPE=0\r\n" + kNewLines + "; fin\r\nCAPTION=A\r\n" + kPage, ""},
        Rewrite{"WithTheFilesLineFeeds",
                "SEARCHTYPE=2\nSEARCHURL=a/\nsearchtype = 0\n  searchitem=<h2>\nSEARCHITEMEND=</h2>", "", 1,
                "SEARCHTYPE=2\nSEARCHURL=a/\nsearchtype = 0\nSEARCHITEM=<li class=\"une\">\nSEARCHITEM=\">\n"
                "SEARCHITEMEND=</a>\n",
                ""},
        Rewrite{"InTheUsersOwnFile", kPage + "SEARCHTYPE=0\r\nSEARCHITEM=<h2>\r\nSEARCHITEMEND=</h2>\r\n",
                kPage + "SEARCHTYPE=1\r\nSEARCHITEM=<h2>\r\nSEARCHITEMEND=</h2>\r\n", 3,
                kPage + "SEARCHTYPE=0\r\nSEARCHITEM=<h2>\r\nSEARCHITEMEND=</h2>\r\n",
                kPage + "SEARCHTYPE=1\r\n" + kNewLines},
        Rewrite{"ACookieLineThatLooksLikeAMarkerStays",
                kPage + "SEARCHTYPE=0\r\nSENDCOOKIE=\r\nSEARCHITEM=x\r\nENDCOOKIE\r\nSEARCHITEM=<h2>\r\n"
                        "SEARCHITEMEND=</h2>\r\n",
                "", 1, kPage + "SEARCHTYPE=0\r\nSENDCOOKIE=\r\nSEARCHITEM=x\r\nENDCOOKIE\r\n" + kNewLines,
                ""}),
    test::RowName{});

// Whatever refuses the change leaves both files as they were, and no copy beside them.
struct Refusal {
    const char* name;
    // What the caller believes the entry holds, and what it wants there instead.
    std::vector<SearchMarker> before, after;
};

class MarkerRewriteRefused : public testing::TestWithParam<Refusal> {};

TEST_P(MarkerRewriteRefused, WritesNothing) {
    TempFolder folder;
    const std::string script = kPage + "SEARCHTYPE=0\r\nSEARCHITEM=<h2>\r\nSEARCHITEMEND=</h2>\r\n";
    folder.Write("Zorvel.ini", script);
    const auto rewritten = RewriteMarkers(folder.Path(), {{1, GetParam().before, GetParam().after}});
    ASSERT_FALSE(rewritten);
    // The searched text stops before the accented end of the word, so the check does not depend on
    // how the message is encoded.
    EXPECT_NE(rewritten.error().message.find("rien n'est modifi"), std::string::npos)
        << rewritten.error().message;
    EXPECT_EQ(folder.Read("Zorvel.ini"), script);
    EXPECT_TRUE(test::LeftBeside(folder.Path() / "Zorvel.ini").empty());
}

// "<h3>" is not what the file holds, so the caller worked from an outdated reading. A line break
// inside a marker would add a SEARCHTYPE line and with it a new entry. A leading space would be
// lost at the next reading, leaving a marker other than the one asked for.
INSTANTIATE_TEST_SUITE_P(Config, MarkerRewriteRefused,
                         testing::Values(Refusal{"TheFileChangedSinceItWasRead", {{"<h3>"}}, kNew},
                                         Refusal{"AMarkerWithALineBreak", kOld, {{"<h2>\r\nSEARCHTYPE=2"}}},
                                         Refusal{"AMarkerWithEdgeSpacesTheReaderTrims", kOld, {{" <h2>"}}}),
                         test::RowName{});

// New marker lines go in the encoding the file was written in; a character it cannot hold is
// refused and the file left as it was.
struct Encoded {
    const char* name;
    std::string caption; // the entry's caption as the file holds it, which tells its encoding
    std::string marker;
    // Without a value the rewrite must be refused and the script stay as written.
    std::optional<std::string> written; // the marker line as the file then holds it
};

class MarkerRewriteEncoding : public testing::TestWithParam<Encoded> {};

TEST_P(MarkerRewriteEncoding, NewMarkersGoInTheFilesOwnEncoding) {
    const auto& c = GetParam();
    TempFolder folder;
    const std::string script = kPage + "SEARCHTYPE=0\r\nCAPTION=" + c.caption + "\r\nSEARCHITEM=<h2>\r\n" +
                               "SEARCHITEMEND=</h2>\r\n";
    folder.Write("Zorvel.ini", script);
    // Only the first marker changes; the end marker is given again as it was, since the new list
    // replaces the whole old one.
    const auto rewritten = RewriteMarkers(folder.Path(), {{1, kOld, {{c.marker}, {"</h2>", false, true}}}});
    // Checks both ways: a refusal where a line was expected fails, and so does a success where a
    // refusal was.
    ASSERT_EQ(bool(rewritten), c.written.has_value());
    EXPECT_EQ(folder.Read("Zorvel.ini"), c.written ? kPage + "SEARCHTYPE=0\r\nCAPTION=" + c.caption +
                                                         "\r\nSEARCHITEM=" + *c.written +
                                                         "\r\nSEARCHITEMEND=</h2>\r\n"
                                                   : script);
}

// The literals are split after some escapes because a hexadecimal escape takes in every hex digit
// that follows: "\xEA" run together with "ches" would swallow the "c". The same marker with "ğ" is
// written as the bytes C4 9F in the UTF-8 file and refused in the Windows-1252 one, which has no
// such character.
INSTANTIATE_TEST_SUITE_P(Config, MarkerRewriteEncoding,
                         testing::Values(Encoded{"Windows1252",
                                                 "D\xE9p\xEA"
                                                 "ches",
                                                 FromUtf8("<h2 title=\"Dépêches\">"),
                                                 "<h2 title=\"D\xE9p\xEA"
                                                 "ches\">"},
                                         Encoded{"Utf8",
                                                 "D\xC3\xA9p\xC3\xAA"
                                                 "ches",
                                                 FromUtf8("<h2 title=\"Erdoğan\">"),
                                                 "<h2 title=\"Erdo\xC4\x9F"
                                                 "an\">"},
                                         Encoded{"CharacterWindows1252Lacks",
                                                 "D\xE9p\xEA"
                                                 "ches",
                                                 FromUtf8("<h2 title=\"Erdoğan\">"), std::nullopt}),
                         test::RowName{});

// Replacing a file by a new one under the same name can turn a link into a plain file and reset
// the permissions. The rewrite must reach the link's target and leave both alone.
TEST(MarkerRewriteFile, ALinkStaysALinkAndTheModeIsKept) {
    TempFolder folder;
    const auto target = folder.Path() / "scripts" / "mon.ini";
    fs::create_directories(target.parent_path());
    folder.Write("scripts/mon.ini", kPage + "SEARCHTYPE=0\r\nSEARCHITEM=<h2>\r\nSEARCHITEMEND=</h2>\r\n");
    // Mode 0640, which a newly created file would not get under the common umask of 022.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, folder.Path() / "Zorvel.ini");
    ASSERT_TRUE(RewriteMarkers(folder.Path(), {{1, kOld, kNew}}));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "Zorvel.ini"));
    EXPECT_EQ(folder.Read("scripts/mon.ini"), kPage + "SEARCHTYPE=0\r\n" + kNewLines);
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
} // namespace zorvel
