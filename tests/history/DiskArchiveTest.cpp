/*
 * Runs DiskArchive on a real temporary folder, with scripted web answers and a clock the tests
 * set, and checks the bytes it leaves there. A saved headline gives a page file in a folder named
 * for the month and a line in an HTML index that links to both the local page and the site. The
 * stamp and the empty page file come before the request, the page's text and the index line after
 * it; tests step in between through whileWaiting. The last test checks DateSeparator, which finds
 * the separator in a short date.
 */
#include "history/DiskArchive.h"

#include "base/Cp1252.h"
#include "history/ArchiveText.h"
#include "history/RowDate.h"
#include "platform/fake/FakePlatform.h"
#include "support/RowName.h"
#include "support/ScriptedHttp.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <system_error>

namespace zorvel {
namespace {

Settings PagesArchived() {
    Settings settings;
    settings.archive = Archiving::TitlesAndPages;
    return settings;
}
const Settings kPagesArchived = PagesArchived();

namespace fs = std::filesystem;
using test::ScriptedHttp;
using test::TempFolder;

// Written out here instead of being taken from kArchiveHeader, so that a change to that constant
// shows up as a failure. Tab and line ends count too.
constexpr const char* kHeader =
    "<HTML><HEAD><TITLE>Archives</TITLE><style type=\"text/css\">A {font-family: Arial, sans-serif; "
    "font-size:13px;text-decoration: underline;color: #3030D0;}\r\n"
    "A:hover\t  {text-decoration: underline;color: #FF0000;}\r\n"
    "A:visited {text-decoration: none; color: #a0a0a0;}\r\n"
    "A:visited:hover {text-decoration: none; color: #FF0000;}\r\n"
    "</STYLE><BODY bgcolor=#FFFFFF>";

constexpr const char* kLink = "http://site/news/1.html";

class DiskArchiveTest : public testing::Test {
protected:
    // The archive is already built when this body runs. The date and the answer set here still
    // take effect, because it asks for them at each save.
    DiskArchiveTest() {
        platform.localNow = {2024, 12, 14, 11, 9, 32};
        http.answers[kLink] = {"<html>page</html>"};
    }

    std::string Index() const { return folder.Read(kArchiveFileName); }
    // The saved pages, as paths relative to the folder.
    std::vector<std::string> PageFiles() const {
        std::vector<std::string> files;
        // recursive_directory_iterator throws on a folder that does not exist, which is the state
        // before a first page is saved.
        if (!fs::exists(folder.Path() / kPagesFolderName)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path() / kPagesFolderName))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder.Path()).string());
        // The iterator promises no order, so the paths are sorted before tests compare them with a
        // list.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Members are built in the order of declaration, so archive has to stay last: it is given the
    // others.
    TempFolder folder;
    FakePlatform platform;
    ShellState shell;
    ScriptedHttp http;
    // A test changes the mode here after archive is built and expects the next save to obey, so
    // the archive must look at these settings and not at a copy of its own.
    Settings settings = PagesArchived();
    DiskArchive archive{folder.Path(), platform, shell, http, settings};
};

TEST_F(DiskArchiveTest, TheIndexStartsWithItsHeaderAndStartsAgainWhenDeleted) {
    EXPECT_EQ(kArchiveHeader.size(), 349u);
    EXPECT_EQ(kArchiveHeader, kHeader);

    EXPECT_TRUE(archive.AppendArchiveLine("one"));
    EXPECT_TRUE(archive.AppendArchiveLine("two"));
    // The header has no line end of its own. The CRLF after it comes with the first line, and each
    // line then brings its own.
    EXPECT_EQ(Index(), std::string(kHeader) + "\r\none\r\ntwo\r\n");

    // The same archive object goes on after the deletion, so whether to write the header must
    // depend on the file at each append, not on a note that it was written once.
    fs::remove(folder.Path() / kArchiveFileName);
    EXPECT_TRUE(archive.AppendArchiveLine("three"));
    EXPECT_EQ(Index(), std::string(kHeader) + "\r\nthree\r\n");
}

// One headline saved with its page: the local line, the page's path, and the line the fetch
// cycle would write in titles mode for the same headline.
TEST_F(DiskArchiveTest, LinesAndPageNamesOfHeadlines) {
    struct Case {
        const char* name;
        std::string caption, headline;
        // Goes into both dates of the local line, but into the page's name only where a file name
        // can hold it: "/" gives 20241214, "." gives 2024.12.14.
        std::string separator;
        LocalDateTime now;
        // A headline made up wholly of dropped characters leaves the name ending at its dash, as
        // in "20241214_110932-"; the stamp alone then names the page.
        std::string pagePath;   // under the folder, without ".html"
        // Two times run together with nothing between them: "14/12/2024 11:09:32", then the stamp
        // "2024/12/14 110932". At midnight the first shows the date alone while the second still
        // ends in 000000, which gives "01/01/20252025/01/01 000000".
        std::string localText;  // the visible text of the local line
        std::string titlesText; // the same of the line written when titles alone are archived
    };
    // Behind "Long " this makes 125 characters. The page's name and the local line keep the first
    // 100, so 5 and 95 x; the titles line keeps them all.
    const std::string longHeadline = std::string(120, 'x');
    // The same headline is cleaned to three degrees. From "Q&A: <CAC>" the page's name drops the
    // markup characters and turns the colon into a dash, "QA-_CAC"; the local line also has the
    // dash but keeps the markup as entities; the titles line keeps the colon as well. Four spaces
    // in a row become one "_" in the name, two spaces in the local line, and stay four in the
    // titles line. Accents are lost only in the name.
    const Case cases[] = {
        {"plain",
         "Journal",
         FromUtf8("Élection - résultats à 20h"),
         "/",
         {2024, 12, 14, 11, 9, 32},
         "pages/2024-12/20241214_110932-Journal_Election_-_resultats_a_20h",
         FromUtf8("14/12/2024 11:09:322024/12/14 110932-Journal Élection - résultats à 20h"),
         FromUtf8("14/12/2024 11:09:32-Journal Élection - résultats à 20h")},
        {"markup characters",
         "Bourse",
         "Q&A: <CAC> \"record\"",
         "/",
         {2024, 12, 14, 11, 9, 32},
         "pages/2024-12/20241214_110932-Bourse_QA-_CAC_record",
         "14/12/2024 11:09:322024/12/14 110932-Bourse Q&amp;A- &lt;CAC&gt; &quot;record&quot;",
         "14/12/2024 11:09:32-Bourse Q&amp;A: &lt;CAC&gt; &quot;record&quot;"},
        {"empty caption",
         "",
         "Titre seul",
         "/",
         {2024, 12, 14, 11, 9, 32},
         "pages/2024-12/20241214_110932-Titre_seul",
         "14/12/2024 11:09:322024/12/14 110932-Titre seul",
         "14/12/2024 11:09:32- Titre seul"},
        {"more than 100 characters",
         "Long",
         longHeadline,
         "/",
         {2024, 12, 14, 11, 9, 32},
         "pages/2024-12/20241214_110932-Long_" + std::string(95, 'x'),
         "14/12/2024 11:09:322024/12/14 110932-Long " + std::string(95, 'x'),
         "14/12/2024 11:09:32-Long " + longHeadline},
        {"only dropped characters",
         "",
         "%&*+/;<=>?\\|\"\t",
         "/",
         {2024, 12, 14, 11, 9, 32},
         "pages/2024-12/20241214_110932-",
         "14/12/2024 11:09:322024/12/14 110932-%&amp;*+/;&lt;=&gt;?\\|&quot;\t",
         "14/12/2024 11:09:32- %&amp;*+/;&lt;=&gt;?\\|&quot;\t"},
        {"spaces thinned, then made _",
         "  A",
         "b    c   ",
         "/",
         {2024, 12, 14, 11, 9, 32},
         "pages/2024-12/20241214_110932-A_b_c",
         "14/12/2024 11:09:322024/12/14 110932-A b  c",
         "14/12/2024 11:09:32-  A b    c   "},
        {"dot date separator",
         "Journal",
         "Titre",
         ".",
         {2024, 12, 14, 11, 9, 32},
         "pages/2024-12/2024.12.14_110932-Journal_Titre",
         "14.12.2024 11:09:322024.12.14 110932-Journal Titre",
         "14.12.2024 11:09:32-Journal Titre"},
        {"at midnight, a new month",
         "Journal",
         "Titre",
         "/",
         {2025, 1, 1, 0, 0, 0},
         "pages/2025-01/20250101_000000-Journal_Titre",
         "01/01/20252025/01/01 000000-Journal Titre",
         "01/01/2025-Journal Titre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder, clock and site for each case, so that the index holds the header and just the
        // two lines written below.
        TempFolder run;
        FakePlatform fake;
        fake.localNow = c.now;
        fake.dateSeparator = c.separator;
        ScriptedHttp site;
        site.answers[kLink] = {"<p>page</p>"};
        DiskArchive disk(run.Path(), fake, shell, site, kPagesArchived);
        // The space is there even when the caption is empty: the titles line then reads "- Titre
        // seul", while the local line has it trimmed to "-Titre seul".
        const auto headlineText = c.caption + " " + c.headline;
        EXPECT_TRUE(disk.SavePageToDisk(kLink, headlineText, nullptr));
        // The fetch cycle's own line for the same headline, built from its row's date text.
        EXPECT_TRUE(disk.AppendArchiveLine(ArchiveLine(kLink, RowDateText(fake) + "-" + headlineText)));

        const auto diskPath = c.pagePath + ".html";
        // A CRLF is added to whatever the site answered, which is why a failed request leaves a
        // page of just "\r\n".
        EXPECT_EQ(run.Read(diskPath), "<p>page</p>\r\n");
        // The index is Windows-1252.
        EXPECT_EQ(run.Read(kArchiveFileName),
                  *Utf8ToWindows1252(
                      std::string(kHeader) + "\r\n[<a href=\"" + c.pagePath +
                      ".html\" target=\"_blank\">Local</a>] <a href=\"http://site/news/1.html\" "
                      "target=\"_blank\">" +
                      c.localText + "</A><BR>\r\n<a href=\"http://site/news/1.html\" target=\"_blank\">" +
                      c.titlesText + "</A><BR>\r\n"));
    }
}

// What Windows-1252 lacks goes in the index as references a browser shows as the characters,
// and in the page's file name as it is.
TEST_F(DiskArchiveTest, CharactersBeyondWindows1252) {
    ASSERT_TRUE(archive.SavePageToDisk(kLink, FromUtf8("Journal Erdoğan: CO₂ été"), nullptr));
    EXPECT_EQ(folder.Read(FromUtf8("pages/2024-12/20241214_110932-Journal_Erdoğan-_CO₂_ete.html")),
              "<html>page</html>\r\n");
    // The link holds the UTF-8 bytes of the file's name, the text holds code points: ğ is C4 9F,
    // hence %C4%9F, and U+011F, hence &#287;. In the same way ₂ is E2 82 82 and &#8322;.
    // Windows-1252 does have é, so it stays the single byte E9 in the text, though the file name
    // has a plain e.
    EXPECT_EQ(
        Index(),
        std::string(kHeader) +
            "\r\n[<a href=\"pages/2024-12/20241214_110932-Journal_Erdo%C4%9Fan-_CO%E2%82%82_ete.html\" "
            "target=\"_blank\">Local</a>] <a href=\"http://site/news/1.html\" target=\"_blank\">" +
            "14/12/2024 11:09:322024/12/14 110932-Journal Erdo&#287;an- CO&#8322; \xE9t\xE9</A><BR>\r\n");
}

TEST_F(DiskArchiveTest, NothingWhenPagesAreNotArchived) {
    settings.archive = Archiving::Titles;
    // True here means there was nothing to do, not that a page was saved.
    EXPECT_TRUE(archive.SavePageToDisk(kLink, "Journal Titre", nullptr));
    EXPECT_TRUE(http.requests.empty());
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(DiskArchiveTest, AFailedRequestStillGivesAPageFileAndItsLine) {
    http.answers[kLink].fails = true;
    // A site that does not answer is no failure for the caller; the result tells whether the files
    // could be written.
    EXPECT_TRUE(archive.SavePageToDisk(kLink, "Journal Titre", nullptr));
    EXPECT_EQ(PageFiles(), std::vector<std::string>{"pages/2024-12/20241214_110932-Journal_Titre.html"});
    EXPECT_EQ(folder.Read("pages/2024-12/20241214_110932-Journal_Titre.html"), "\r\n");
    EXPECT_NE(Index().find("[<a href=\"pages/2024-12/20241214_110932-Journal_Titre.html\""),
              std::string::npos);
}

// The local line's time is taken after the request, the stamp before it.
TEST_F(DiskArchiveTest, TheLocalLineTellsWhenThePageArrived) {
    // Moves the clock from 11:09:32 to 11:09:58 while the request is under way. Only the first
    // time in the line may follow it; the stamp after it also names the page file, which exists by
    // then.
    http.answers[kLink].whileWaiting = [this] { platform.localNow.second = 58; };
    EXPECT_TRUE(archive.SavePageToDisk(kLink, "Journal Titre", nullptr));
    EXPECT_NE(Index().find(">14/12/2024 11:09:582024/12/14 110932-Journal Titre</A><BR>"), std::string::npos);
}

TEST_F(DiskArchiveTest, ClosingDuringTheRequestWritesNothingMore) {
    for (bool requestFails : {false, true}) {
        SCOPED_TRACE(requestFails ? "the request fails" : "the request succeeds");
        TempFolder run;
        ScriptedHttp site;
        site.answers[kLink] = {"<p>page</p>"};
        site.answers[kLink].fails = requestFails;
        // A fresh state for each round, so the second starts open again and the fixture's own
        // shell is never closed.
        ShellState closing;
        site.answers[kLink].whileWaiting = [&closing] { closing.closing = true; };
        DiskArchive disk(run.Path(), platform, closing, site, kPagesArchived);
        // Closing counts as success for the caller, whether the request itself went well or not.
        EXPECT_TRUE(disk.SavePageToDisk(kLink, "Journal Titre", nullptr));
        EXPECT_EQ(run.Read("pages/2024-12/20241214_110932-Journal_Titre.html"), "")
            << "made before, left empty";
        EXPECT_FALSE(fs::exists(run.Path() / kArchiveFileName));
    }
}

TEST_F(DiskArchiveTest, TheRequestUsesThePageEntrysCredentialsAndProxy) {
    SearchEntry withProxy;
    withProxy.searchType = PageEntry;
    withProxy.user = "anne";
    withProxy.password = "s3cret";
    withProxy.useProxy = 1;
    withProxy.proxyAddress = "proxy.local";
    withProxy.proxyPort = 3128;
    SearchEntry plain;
    plain.searchType = PageEntry;
    // Given without useProxy. Were it taken all the same, the proxy checked after the second save
    // would no longer be proxy.local:3128.
    plain.proxyAddress = "ignored";

    // The three saves go through the same http object and their order matters: the proxy set by
    // the first must outlast the other two, while its credentials must not.
    EXPECT_TRUE(archive.SavePageToDisk(kLink, "a", &withProxy));
    EXPECT_EQ(http.credentials.back(), "anne/s3cret/on");
    EXPECT_EQ(http.proxies.back(), "proxy.local:3128");

    // Without a user no credentials go; without UseProxy the proxy stays.
    EXPECT_TRUE(archive.SavePageToDisk(kLink, "b", &plain));
    EXPECT_EQ(http.credentials.back(), "//off");
    EXPECT_EQ(http.proxies.back(), "proxy.local:3128");

    // No page entry came before the headline: as a page entry with no settings of its own.
    EXPECT_TRUE(archive.SavePageToDisk(kLink, "c", nullptr));
    EXPECT_EQ(http.credentials.back(), "//off");
    EXPECT_EQ(http.proxies.back(), "proxy.local:3128");
    EXPECT_EQ(http.requests, (std::vector<std::string>{kLink, kLink, kLink}));
}

TEST_F(DiskArchiveTest, AProxyAskingForAuthorizationGetsTheRequestOnceMore) {
    http.answers[kLink].asksProxyAuthorization = true;
    EXPECT_TRUE(archive.SavePageToDisk(kLink, "Journal Titre", nullptr));
    // The first request and a single repeat. Repeating without a limit would go on for as long as
    // a proxy kept asking.
    EXPECT_EQ(http.requests.size(), 2u);
    EXPECT_EQ(folder.Read("pages/2024-12/20241214_110932-Journal_Titre.html"), "<html>page</html>\r\n");
}

TEST_F(DiskArchiveTest, SameNameInTheSameSecondReplacesThePage) {
    EXPECT_TRUE(archive.SavePageToDisk(kLink, "Journal Titre", nullptr));
    // Nothing moves the clock between the two saves, so both arrive at the same stamp and the same
    // file name.
    http.answers[kLink] = {"second"};
    EXPECT_TRUE(archive.SavePageToDisk(kLink, "Journal Titre", nullptr));
    EXPECT_EQ(PageFiles().size(), 1u);
    EXPECT_EQ(folder.Read("pages/2024-12/20241214_110932-Journal_Titre.html"), "second\r\n");
    const auto index = Index();
    const std::string local = "[<a href=\"pages/2024-12/20241214_110932-Journal_Titre.html\"";
    // The first and last match differ only when there are at least two. With one match, or none,
    // the two searches give the same position.
    EXPECT_NE(index.find(local), index.rfind(local)) << "two lines point to it";
}

// Headlines come from strangers' pages: whatever they hold, the page stays inside its month
// folder, under a name the file system takes.
struct HostileHeadline {
    const char* name;
    // A std::string and not a char pointer, because one headline holds a NUL byte: its length, 8,
    // is given explicitly, or the text would end after "nul".
    std::string headline;
};

// The parameter comes in through WithParamInterface, since DiskArchiveTest is already a
// testing::Test and TestWithParam would add a second one.
class HostileHeadlines : public DiskArchiveTest, public testing::WithParamInterface<HostileHeadline> {};

TEST_P(HostileHeadlines, StayInsideTheMonthFolder) {
    EXPECT_TRUE(archive.SavePageToDisk(kLink, GetParam().headline, nullptr));
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder.Path()));
    // The index and the page, wherever they lie under the archive's folder; a page written outside
    // it would leave only one. The walk has no fixed order, so the page is then picked out by not
    // being the index.
    ASSERT_EQ(files.size(), 2u);
    const auto page = files[0] == kArchiveFileName ? files[1] : files[0];
    EXPECT_EQ(page.parent_path(), "pages/2024-12");
    // Counted in bytes, not characters. A hundred euro signs alone would take 300, above the 255
    // that common file systems allow for a name. Stamp, dash and ".html" use 21 of the 205, which
    // leaves room for 61 euro signs at most.
    EXPECT_LE(page.filename().string().size(), 205u);
}

INSTANTIATE_TEST_SUITE_P(DiskArchiveTest, HostileHeadlines,
                         testing::Values(HostileHeadline{"UpwardPath", "../../../../tmp/escape"},
                                         HostileHeadline{"ParentFolder", ".."},
                                         HostileHeadline{"AbsolutePath", "/etc/passwd"},
                                         HostileHeadline{"DrivePath", "C:\\Windows\\win.ini"},
                                         // Euro signs: three bytes each on disk.
                                         HostileHeadline{"HundredEuroSigns", std::string(100, '\x80')},
                                         HostileHeadline{"NulByte", std::string("nul\0byte", 8)}),
                         test::RowName{});

TEST_F(DiskArchiveTest, FilesThatCannotBeWrittenAreTheCallersFailure) {
    // A file where the pages folder should be.
    folder.Write(kPagesFolderName, "");
    // The plain file stands where a folder has to be made. The caller must learn of it as false,
    // not as an exception.
    EXPECT_FALSE(archive.SavePageToDisk(kLink, "Journal Titre", nullptr));
    // A folder where the index should be.
    fs::create_directory(folder.Path() / kArchiveFileName);
    EXPECT_FALSE(archive.AppendArchiveLine("line"));
}

// A user keeps no index by linking it to /dev/null: the lines go there and the hand-off goes on,
// though the device cannot be synced.
TEST_F(DiskArchiveTest, AnIndexLinkedToADeviceTakesItsLines) {
    fs::create_symlink("/dev/null", folder.Path() / kArchiveFileName);
    EXPECT_TRUE(archive.AppendArchiveLine("one"));
    EXPECT_TRUE(archive.SavePageToDisk(kLink, "Journal Titre", nullptr));
    // An index written as a new file and then renamed into place would replace the link, so both
    // the link and the device must still be there afterwards.
    EXPECT_TRUE(fs::is_symlink(folder.Path() / kArchiveFileName));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(PageFiles(), std::vector<std::string>{"pages/2024-12/20241214_110932-Journal_Titre.html"});
}

// The separator is all that stands between the numbers, so "14. 12. 2024" gives ". " with its
// space. A weekday in front is passed over. Where nothing separates the digits, or letters do, the
// answer falls back to "/".
TEST(ArchiveText, DateSeparatorOfAShortDate) {
    // The literal with \xE9 is split in two because a hex escape takes in every hex digit that
    // follows, and the "c" would be one.
    const std::pair<const char*, const char*> cases[] = {
        {"14/12/2024", "/"},
        {"14.12.2024", "."},
        {"2024-12-14", "-"},
        {"14. 12. 2024", ". "},
        {"mardi 14/12/24", "/"},
        {"20241214", "/"},
        {"", "/"},
        {"14 Dec 2024", "/"},
        {"14 d\xE9"
         "c. 2024",
         "/"},
    };
    for (const auto& [shortDate, separator] : cases)
        EXPECT_EQ(DateSeparator(shortDate), separator) << shortDate;
}

} // namespace
} // namespace zorvel
