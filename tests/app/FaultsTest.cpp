#include "app/MainForm.h"
#include "platform/fake/FakePlatform.h"
#include "support/ScriptedHttp.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

constexpr const char* kScript = "SEARCHTYPE=2\r\nSEARCHURL=site/news\r\nSEARCHTYPE=0\r\nCAPTION=Une\r\n"
                                "SEARCHITEM=<h1>\r\nSEARCHITEMEND=</h1>\r\n";
constexpr const char* kOldPreferences = "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nRefresh=5\r\n";

// A whole run of the band in a working folder that fails it: start-up, a fetch cycle, a refresh,
// the way out. However the disk fails, the run ends as usual and leaves the old files whole.
class Faults : public testing::Test {
protected:
    void RunAndQuit(const std::filesystem::path& folder) {
        http.answers["http://site/news"] = {"<h1>Titre</h1>"};
        TFRM form(platform, folder, http, http);
        ASSERT_TRUE(form.FormCreate());
        EXPECT_EQ(form.Script()[1].Value, "Titre");
        form.MNU_RefreshClick();
        form.MNU_QuitterClick();
        EXPECT_TRUE(form.State().ShutdownDone);
        EXPECT_TRUE(platform.processEnded);
        EXPECT_FALSE(std::filesystem::exists(folder / "Config.ini.tmp")) << "no half-written file left";
    }

    FakePlatform platform;
    test::ScriptedHttp http;
};

TEST_F(Faults, ReadOnlyWorkingFolder) {
    test::SmallDisk disk(1024 * 1024);
    if (!disk.Why().empty()) GTEST_SKIP() << disk.Why();
    disk.Folder().Write("Zorvel.ini", kScript);
    disk.Folder().Write("Config.ini", kOldPreferences);
    disk.MakeReadOnly();
    RunAndQuit(disk.Folder().Path());
    EXPECT_EQ(disk.Folder().Read("Config.ini"), kOldPreferences);
}

TEST_F(Faults, FullDisk) {
    for (const bool hadPreferences : {true, false}) {
        SCOPED_TRACE(hadPreferences ? "with Config.ini" : "first run");
        test::SmallDisk disk(64 * 1024);
        if (!disk.Why().empty()) GTEST_SKIP() << disk.Why();
        disk.Folder().Write("Zorvel.ini", kScript);
        if (hadPreferences) disk.Folder().Write("Config.ini", kOldPreferences);
        disk.Fill();
        RunAndQuit(disk.Folder().Path());
        if (hadPreferences)
            EXPECT_EQ(disk.Folder().Read("Config.ini"), kOldPreferences);
        else
            EXPECT_FALSE(std::filesystem::exists(disk.Folder().Path() / "Config.ini")) << "never a cut file";
    }
}

TEST_F(Faults, ConfigIniIsAFolder) {
    test::TempFolder folder;
    folder.Write("Zorvel.ini", kScript);
    std::filesystem::create_directory(folder.Path() / "Config.ini");
    RunAndQuit(folder.Path());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Config.ini"));
}

TEST_F(Faults, SessionEndingDuringTheStartUpErrorKeepsThePreferences) {
    test::TempFolder folder;
    folder.Write("Config.ini", kOldPreferences);
    for (const char* script : {"", "SEARCHTYPE=deux\r\n"}) {
        SCOPED_TRACE(script);
        if (*script) folder.Write("Zorvel.ini", script);
        FakePlatform fake;
        TFRM form(fake, folder.Path(), http, http);
        EXPECT_FALSE(form.FormCreate());
        // The signal or the log-off comes while the error box is up.
        fake.EndSession();
        EXPECT_EQ(folder.Read("Config.ini"), kOldPreferences);
    }
}

} // namespace
} // namespace zorvel
