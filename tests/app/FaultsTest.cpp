#include "app/Application.h"
#include "platform/fake/FakePlatform.h"
#include "support/DroppedErrors.h"
#include "support/ScriptedHttp.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = "SEARCHTYPE=2\r\nSEARCHURL=site/news\r\nSEARCHTYPE=0\r\nCAPTION=Une\r\n"
                                "SEARCHITEM=<h1>\r\nSEARCHITEMEND=</h1>\r\n"
                                "SEARCHTYPE=1\r\nSEARCHITEM=href='/\r\nSEARCHITEMEND='\r\n";
constexpr const char* kOldPreferences = "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nRefresh=5\r\n";
constexpr const char* kPagesArchived = "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nSaveOnDisk=2\r\n";

// A whole run of the band in a working folder that fails it: start-up with its fetch cycle, a
// second cycle with a new headline from the refresh command, the way out. However the disk
// fails, each cycle gets its headline into the history, the run ends as usual, and no file is
// left half-written.
class Faults : public testing::Test {
protected:
    void RunAndQuit(const fs::path& folder) {
        http.answers["http://site/news"] = {"<h1>Titre</h1><a href='/a1'>"};
        Application app(platform, folder, {http, http, http});
        ASSERT_TRUE(app.Start());
        EXPECT_EQ(app.Cycle().Board().At(1).text, "Titre");
        EXPECT_FALSE(app.Cycle().State().cycleBusy);

        http.answers["http://site/news"] = {"<h1>Suite</h1><a href='/a2'>"};
        // As the menu delivers it: an error the cycle does not catch stops there.
        platform.Post([&app] { app.RunFetchCycle(); });
        platform.Advance(1);
        EXPECT_EQ(app.Cycle().Board().At(1).text, "Suite") << "the next cycle runs";
        EXPECT_FALSE(app.Cycle().State().cycleBusy);
        EXPECT_EQ(app.History().Rows().Count(), 2u);

        app.Quit();
        EXPECT_TRUE(app.Shell().shutdownDone);
        EXPECT_TRUE(platform.processEnded);
        EXPECT_EQ(test::LeftBeside(folder / "Config.ini"), std::set<std::string>{})
            << "no half-written file left";
    }

    FakePlatform platform;
    test::ScriptedHttp http;
    // A file the disk refuses ends the cycle that writes it, at the dispatch boundary.
    test::ExpectDroppedErrors diskFaults;
};

TEST_F(Faults, ReadOnlyWorkingFolder) {
    test::SmallDisk disk(1024 * 1024);
    if (!disk.Why().empty()) GTEST_SKIP() << disk.Why();
    disk.Folder().Write("Zorvel.ini", kScript);
    disk.Folder().Write("Config.ini", kOldPreferences);
    disk.MakeReadOnly();
    RunAndQuit(disk.Folder().Path());
    EXPECT_EQ(disk.Folder().Read("Config.ini"), kOldPreferences);
    EXPECT_FALSE(fs::exists(disk.Folder().Path() / "archives.html"));
}

TEST_F(Faults, FullDisk) {
    // An index that ends 20 bytes short of a whole block: the next line only partly fits.
    const std::string oldIndex = std::string(4074, 'i') + "\r\n";
    for (const bool hadFiles : {true, false}) {
        SCOPED_TRACE(hadFiles ? "with Config.ini and archives.html" : "first run");
        test::SmallDisk disk(64 * 1024);
        if (!disk.Why().empty()) GTEST_SKIP() << disk.Why();
        disk.Folder().Write("Zorvel.ini", kScript);
        if (hadFiles) {
            disk.Folder().Write("Config.ini", kOldPreferences);
            disk.Folder().Write("archives.html", oldIndex);
        }
        disk.Fill();
        RunAndQuit(disk.Folder().Path());
        if (hadFiles) {
            EXPECT_EQ(disk.Folder().Read("Config.ini"), kOldPreferences);
            const auto index = disk.Folder().Read("archives.html");
            EXPECT_TRUE(index == oldIndex) << "never a cut line: the index grew by "
                                           << static_cast<long>(index.size() - oldIndex.size()) << " bytes";
        } else {
            EXPECT_FALSE(fs::exists(disk.Folder().Path() / "Config.ini")) << "never a cut file";
            EXPECT_FALSE(fs::exists(disk.Folder().Path() / "archives.html")) << "never a cut header";
        }
    }
}

TEST_F(Faults, FilesAndFoldersInTheWay) {
    test::TempFolder folder;
    folder.Write("Zorvel.ini", kScript);
    SCOPED_TRACE("Config.ini and archives.html are folders");
    fs::create_directory(folder.Path() / "Config.ini");
    fs::create_directory(folder.Path() / "archives.html");
    RunAndQuit(folder.Path());
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Config.ini"));
    EXPECT_TRUE(fs::is_empty(folder.Path() / "archives.html"));
}

TEST_F(Faults, PagesFolderIsAFile) {
    test::TempFolder folder;
    folder.Write("Zorvel.ini", kScript);
    folder.Write("Config.ini", kPagesArchived);
    folder.Write("pages", "a file of the user's");
    RunAndQuit(folder.Path());
    EXPECT_EQ(folder.Read("pages"), "a file of the user's");
    EXPECT_FALSE(fs::exists(folder.Path() / "archives.html")) << "the cycle ended before the index line";
}

TEST_F(Faults, SessionEndingDuringTheStartUpErrorKeepsThePreferences) {
    test::TempFolder folder;
    folder.Write("Config.ini", kOldPreferences);
    for (const char* script : {"", "SEARCHTYPE=deux\r\n"}) {
        SCOPED_TRACE(script);
        if (*script) folder.Write("Zorvel.ini", script);
        FakePlatform fake;
        Application app(fake, folder.Path(), {http, http, http});
        EXPECT_FALSE(app.Start());
        // The signal or the log-off comes while the error box is up.
        fake.EndSession();
        EXPECT_EQ(folder.Read("Config.ini"), kOldPreferences);
    }
}

} // namespace
} // namespace zorvel
