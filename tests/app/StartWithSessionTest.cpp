#include "app/AppFixture.h"
#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "config/Autostart.h"
#include "config/DesktopEntryValues.h"

#include <cstdlib>
#include <fstream>

namespace zorvel {
namespace {

// "Démarrer avec la session" with the user's configuration folder in a folder of the test's own.
class StartWithSession : public test::AppFixture {
protected:
    StartWithSession() {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    }
    ~StartWithSession() override {
        if (saved_)
            ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    AutostartEntry Entry(const std::filesystem::path& workingFolder) const {
        return {config.Path() / "autostart" / AutostartFileName(workingFolder), RunningProgram(),
                workingFolder};
    }
    // The tick as the menu shows it once opened.
    bool Ticked() {
        BandMenu().Popup({0, 0});
        const bool ticked =
            application->Menu().Model().Item(application->Menu().Find("startWithSession")).checked;
        BandMenu().Dismiss();
        return ticked;
    }

    test::TempFolder config;

private:
    std::optional<std::string> saved_;
};

TEST_F(StartWithSession, TheSwitchFollowsThisFoldersEntryAndLeavesTheOthers) {
    Start();
    const auto here = Entry(folder.Path());
    EXPECT_FALSE(Ticked()) << "off by default";

    BandMenu().Choose("startWithSession");
    EXPECT_TRUE(AutostartIsOn(here));
    EXPECT_TRUE(Ticked());
    // Removed by something else, the entry is missed at the next opening.
    std::filesystem::remove(here.file);
    EXPECT_FALSE(Ticked());

    const auto there = Entry(folder.Path() / "autre");
    ASSERT_TRUE(SetAutostart(there, true));
    std::ofstream(config.Path() / "autostart" / "autre.desktop") << "[Desktop Entry]\nType=Application\n";
    BandMenu().Choose("startWithSession");
    EXPECT_TRUE(Ticked());
    BandMenu().Choose("startWithSession");
    EXPECT_FALSE(Ticked());
    EXPECT_FALSE(std::filesystem::exists(here.file));
    EXPECT_TRUE(AutostartIsOn(there));
    EXPECT_TRUE(std::filesystem::exists(config.Path() / "autostart" / "autre.desktop"));
    EXPECT_TRUE(platform.errors.empty());
}

TEST_F(StartWithSession, AnEntryOfAnEarlierVersionIsBroughtUpToDateOnceTheBandRuns) {
    // As earlier versions wrote it: the program alone on the command line, the folder in Path=.
    const auto earlier = [](const AutostartEntry& entry) {
        return "[Desktop Entry]\nType=Application\nName=Zorvel\nExec=" +
               ExecArgument(entry.program.native()) + "\nPath=" + EscapeDesktopString(entry.folder.native()) +
               "\n";
    };
    const auto here = Entry(folder.Path());
    const auto there = Entry(folder.Path() / "autre");
    std::filesystem::create_directories(here.file.parent_path());
    std::ofstream(here.file) << earlier(here);
    // The entry of a band in another folder is that band's to renew.
    const auto elsewhere = earlier(there);
    std::ofstream(there.file) << elsewhere;

    Start();
    EXPECT_EQ(*ReadFileBytes(here.file), *AutostartEntryText(here));
    EXPECT_TRUE(Ticked());
    EXPECT_EQ(*ReadFileBytes(there.file), elsewhere);
    // One that is up to date is not written again, whatever the user added to it.
    const auto now = *AutostartEntryText(here) + "X-GNOME-Autostart-Delay=5\n";
    std::ofstream(here.file, std::ios::trunc) << now;
    application.reset();
    Start();
    EXPECT_EQ(*ReadFileBytes(here.file), now);
    EXPECT_TRUE(platform.errors.empty());
}

TEST_F(StartWithSession, AnEntryThatCannotBeWrittenIsToldAndTheSwitchStaysOff) {
    // An empty file where the autostart folder should be, so no entry can be created under it,
    // whatever the user's rights.
    std::ofstream(config.Path() / "autostart") << "";
    Start();
    BandMenu().Choose("startWithSession");
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_NE(platform.errors[0].find(FromUtf8(" : mise à jour impossible (")), std::string::npos)
        << platform.errors[0];
    EXPECT_FALSE(Ticked());
}

} // namespace
} // namespace zorvel
