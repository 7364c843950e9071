/*
 * Checks what a fetch cycle leaves on disk for new headlines: a title line in the archive index,
 * or a saved copy of the article with a line linking to it. A test writes its settings and
 * scripted answers first, then calls Start, whose first cycle already fills the archive. It then
 * compares the index without its header, the page files and the requests archiveHttp recorded.
 */
#include "app/AppFixture.h"
#include "history/DiskArchive.h"
#include "support/DroppedErrors.h"

#include <filesystem>

namespace zorvel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeaderEnd = "</STYLE><BODY bgcolor=#FFFFFF>\r\n";

// The fake's clock reads 15/12/2026 09:30:05.
constexpr const char* kTitleLineA =
    "<a href=\"http://site/a/1.html\" target=\"_blank\">15/12/2026 09:30:05-a Premier</A><BR>\r\n";
constexpr const char* kTitleLineB =
    "<a href=\"http://site/b/2.html\" target=\"_blank\">15/12/2026 09:30:05-b Second</A><BR>\r\n";
// Relative to the application's folder and without ".html", which the file and its local line both
// add. 15/12/2026 09:30:05 gives the month folder 2026-12 and the stamp 20261215_093005; the space
// in "a Premier" becomes an underscore.
constexpr const char* kPageA = "pages/2026-12/20261215_093005-a_Premier";
constexpr const char* kPageB = "pages/2026-12/20261215_093005-b_Second";

std::string LocalLine(const std::string& page, const std::string& link, const std::string& text) {
    // The two forms of the date meet with nothing between them, "09:30:05" running straight into
    // "2026/12/15".
    return "[<a href=\"" + page + ".html\" target=\"_blank\">Local</a>] <a href=\"" + link +
           "\" target=\"_blank\">15/12/2026 09:30:052026/12/15 093005-" + text + "</A><BR>\r\n";
}

class ArchiveHandOff : public test::AppFixture {
protected:
    // What follows the header of archives.html; empty when there is no file.
    std::string IndexLines() const {
        const auto index = folder.Read(kArchiveFileName);
        const auto end = index.find(kHeaderEnd);
        // An index without the header end comes back whole, so a damaged header fails the
        // comparison instead of passing for an empty index.
        return end == std::string::npos ? index : index.substr(end + std::string(kHeaderEnd).size());
    }
    // Call it before Start, whose first cycle already archives.
    void ArchivePages() {
        folder.Write("Config.ini", "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nSaveOnDisk=2\r\n");
    }
};

TEST_F(ArchiveHandOff, TitlesAloneGetTheCyclesOwnLines) {
    Start();
    EXPECT_EQ(IndexLines(), std::string(kTitleLineA) + kTitleLineB);
    EXPECT_FALSE(fs::exists(folder.Path() / kPagesFolderName));
    EXPECT_TRUE(archiveHttp.requests.empty());
}

TEST_F(ArchiveHandOff, PagesGetTheirFilesAndLocalLinesOnly) {
    folder.Write("Zorvel.ini", Script("SETUSER=anne\r\nSETPASSWORD=s3cret\r\n"));
    ArchivePages();
    Start();
    EXPECT_EQ(IndexLines(), LocalLine(kPageA, kLinkA, "a Premier") + LocalLine(kPageB, kLinkB, "b Second"));
    EXPECT_EQ(folder.Read(std::string(kPageA) + ".html"), "<p>A</p>\r\n");
    EXPECT_EQ(folder.Read(std::string(kPageB) + ".html"), "<p>B</p>\r\n");
    EXPECT_EQ(archiveHttp.requests, (std::vector<std::string>{kLinkA, kLinkB}));
    EXPECT_EQ(archiveHttp.credentials, (std::vector<std::string>{"anne/s3cret/on", "anne/s3cret/on"}));
}

TEST_F(ArchiveHandOff, ChosenFromTheMenuTheNextHeadlinesArePaged) {
    Start();
    BandMenu().Choose("archivePages");
    // Only the second headline changes. "Premier" is known from the first cycle, so it gets
    // neither a second line nor a page.
    SetFront("Premier", "Nouveau");
    application->RunFetchCycle();
    const auto page = "pages/2026-12/20261215_093005-b_Nouveau";
    EXPECT_EQ(IndexLines(), std::string(kTitleLineA) + kTitleLineB + LocalLine(page, kLinkB, "b Nouveau"));
    EXPECT_EQ(folder.Read(std::string(page) + ".html"), "<p>B</p>\r\n");
}

TEST_F(ArchiveHandOff, AFailedPageRequestStillGetsItsLine) {
    ArchivePages();
    archiveHttp.answers[kLinkA].fails = true;
    auto& app = Start();
    // The failed request leaves a file holding only the line end that follows a saved page's text.
    EXPECT_EQ(folder.Read(std::string(kPageA) + ".html"), "\r\n");
    EXPECT_EQ(IndexLines(), LocalLine(kPageA, kLinkA, "a Premier") + LocalLine(kPageB, kLinkB, "b Second"));
    EXPECT_EQ(app.Lamp().State(), TrayState::Blue) << "a page copy that fails is not reported";
}

TEST_F(ArchiveHandOff, QuittingWhileAPageIsSavedWritesNoMoreArchive) {
    ArchivePages();
    // Runs inside Start's first cycle; the fixture has filled the optional by then, so application
    // can be used here.
    archiveHttp.answers[kLinkA].whileWaiting = [&] { application->Quit(); };
    auto& app = Start();
    EXPECT_TRUE(app.Shell().shutdownDone);
    EXPECT_EQ(archiveHttp.aborts, 1) << "the page request is broken off, not waited for";
    EXPECT_EQ(folder.Read(std::string(kPageA) + ".html"), "");
    EXPECT_FALSE(fs::exists(folder.Path() / kArchiveFileName));
    EXPECT_EQ(archiveHttp.requests, std::vector<std::string>{kLinkA});
    EXPECT_NE(folder.Read("Config.ini").find("SaveOnDisk=2\r\n"), std::string::npos);
}

// A file that cannot be written ends the cycle, not the program.
TEST_F(ArchiveHandOff, AnIndexThatCannotBeWrittenEndsOnlyTheCycle) {
    // A folder under the index's name makes opening the file fail.
    fs::create_directory(folder.Path() / kArchiveFileName);
    test::ExpectDroppedErrors indexFault;
    auto& app = Start();
    EXPECT_TRUE(platform.band.visible);
    EXPECT_FALSE(app.Cycle().State().cycleBusy);
    EXPECT_EQ(app.History().Rows().Count(), 1u) << "the cycle stopped at its first line";

    fs::remove(folder.Path() / kArchiveFileName);
    app.RunFetchCycle();
    // "Premier" became known in the cycle that failed, so only "Second" is still new here.
    EXPECT_EQ(IndexLines(), kTitleLineB) << "the next cycle runs as usual";
}

} // namespace
} // namespace zorvel
