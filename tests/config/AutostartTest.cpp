#include "config/Autostart.h"

#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "config/DesktopEntryValues.h"
#include "support/RowName.h"
#include "support/TempFolder.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace zorvel {
namespace {

using test::TempFolder;

TEST(AutostartFolder, FollowsTheConfigHomeOnlyWhenItIsAbsolute) {
    const struct {
        const char* name;
        const char* configHome;
        const char* home;
        std::optional<std::filesystem::path> expected;
    } cases[] = {
        {"ConfigHome", "/x/conf", "/home/u", "/x/conf/autostart"},
        {"Unset", nullptr, "/home/u", "/home/u/.config/autostart"},
        {"Empty", "", "/home/u", "/home/u/.config/autostart"},
        {"Relative", "conf", "/home/u", "/home/u/.config/autostart"},
        {"NothingAbsolute", "conf", "u", std::nullopt},
        {"NoHome", nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutostartFolder(c.configHome, c.home), c.expected) << c.name;
}

TEST(AutostartFileName, IsOneForEachFolder) {
    EXPECT_EQ(AutostartFileName("/home/u/Zorvel"), AutostartFileName("/home/u/Zorvel"));
    EXPECT_NE(AutostartFileName("/home/u/Zorvel"), AutostartFileName("/home/u/Zorvel2"));
    EXPECT_TRUE(AutostartFileName("/home/u/Zorvel").starts_with("zorvel-"));
    EXPECT_TRUE(AutostartFileName("/home/u/Zorvel").ends_with(".desktop"));
}

// What desktop-file-validate says of a file, and whether it accepted it.
std::pair<bool, std::string> Validate(const std::filesystem::path& file) {
    const std::string command = "desktop-file-validate '" + file.native() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {false, "desktop-file-validate did not start"};
    std::string output;
    std::array<char, 256> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, output};
}

class Autostart : public testing::Test {
protected:
    AutostartEntry EntryFor(const std::filesystem::path& program, const std::filesystem::path& folder) const {
        return {autostart / AutostartFileName(folder), program, folder};
    }
    std::size_t FilesInAutostart() const {
        if (!std::filesystem::exists(autostart)) return 0;
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(autostart), {}));
    }

    TempFolder home;
    // Made by the first entry written.
    const std::filesystem::path autostart = home.Path() / "config" / "autostart";
};

struct Place {
    const char* name;
    const char* program;
    const char* folder;
};

void PrintTo(const Place& c, std::ostream* out) {
    *out << c.name;
}

class AutostartPlaces : public Autostart, public testing::WithParamInterface<Place> {};

// The value of a key as the entry's file holds it.
std::string ValueIn(const std::filesystem::path& file, std::string_view key) {
    for (const auto& line : SplitLines(*ReadFileBytes(file)))
        if (line.starts_with(std::string(key) + "=")) return line.substr(key.size() + 1);
    return "";
}

TEST_P(AutostartPlaces, TheEntryIsValidAndReadsBackOnForItsFolderOnly) {
    const auto entry = EntryFor(GetParam().program, GetParam().folder);
    EXPECT_FALSE(AutostartIsOn(entry)) << "off by default";
    ASSERT_TRUE(SetAutostart(entry, true).has_value());
    EXPECT_TRUE(AutostartIsOn(entry));
    const auto [valid, said] = Validate(entry.file);
    EXPECT_TRUE(valid) << said;
    EXPECT_EQ(said, "");
    // The command line names the folder, byte for byte, as the reader of any runner decodes it.
    EXPECT_EQ(ExecArguments(ValueIn(entry.file, "Exec")),
              (std::vector<std::string>{GetParam().program, GetParam().folder}));
    EXPECT_EQ(UnescapeDesktopString(ValueIn(entry.file, "Path")), GetParam().folder);
    // Its folder is the one written, whatever it holds.
    EXPECT_FALSE(AutostartIsOn({entry.file, entry.program, entry.folder / "autre"}));
    EXPECT_FALSE(AutostartIsOn({entry.file, entry.program, entry.folder.native() + "x"}));
    EXPECT_FALSE(AutostartIsOn({entry.file, "/usr/bin/autre", entry.folder}));

    ASSERT_TRUE(SetAutostart(entry, false).has_value());
    EXPECT_FALSE(std::filesystem::exists(entry.file));
    EXPECT_FALSE(AutostartIsOn(entry));
}

INSTANTIATE_TEST_SUITE_P(
    Autostart, AutostartPlaces,
    testing::Values(Place{"Plain", "/usr/bin/zorvel", "/home/u/Zorvel"},
                    Place{"Accents", "/opt/mes programmes/zorvel", "/home/u/Mes dépêches"},
                    Place{"Apostrophe", "/opt/l'été/zorvel", "/home/u/l'actu"},
                    Place{"Percent", "/opt/100 %/zorvel", "/home/u/100 %"},
                    Place{"PercentNoSpace", "/opt/100%/zorvel", "/home/u/100%h"},
                    Place{"Backslash", "/opt/a\\b/zorvel", "/home/u/a\\b\\s"},
                    Place{"TrailingSpace", "/usr/bin/zorvel", "/home/u/fin "},
                    Place{"LeadingSpace", "/usr/bin/zorvel", "/home/u/ début"},
                    Place{"Quotes", "/opt/\"z\"/zorvel", "/home/u/\"guillemets\""},
                    Place{"Dollar", "/opt/$HOME/zorvel", "/home/u/$HOME"},
                    Place{"Backtick", "/opt/`z`/zorvel", "/home/u/`date`"},
                    Place{"PercentAndAccent", "/opt/100 %/zorvel", "/home/u/100 % sûr"},
                    Place{"QuotesAndApostrophes", "/opt/\"z\"/l'été/zorvel", "/home/u/il dit \"oui\" l'été"},
                    Place{"DollarAndBacktick", "/opt/$HOME/`z`/zorvel", "/home/u/$HOME/`date`"}),
    test::RowName{});

TEST_F(Autostart, SwitchingOffLeavesWhatIsNotThisEntry) {
    const auto here = EntryFor("/usr/bin/zorvel", "/home/u/Zorvel");
    const auto there = EntryFor("/usr/bin/zorvel", "/home/u/Travail");
    ASSERT_TRUE(SetAutostart(here, true).has_value());
    ASSERT_TRUE(SetAutostart(there, true).has_value());
    std::ofstream(autostart / "autre.desktop")
        << "[Desktop Entry]\nType=Application\nName=Autre\nExec=autre\n";

    ASSERT_TRUE(SetAutostart(here, false).has_value());
    EXPECT_FALSE(std::filesystem::exists(here.file));
    EXPECT_TRUE(AutostartIsOn(there)) << "the band of another folder still starts";
    EXPECT_TRUE(std::filesystem::exists(autostart / "autre.desktop"));

    // A file under this folder's name that starts elsewhere is not this entry.
    std::filesystem::copy_file(there.file, here.file);
    ASSERT_TRUE(SetAutostart(here, false).has_value());
    EXPECT_TRUE(std::filesystem::exists(here.file));
    EXPECT_EQ(FilesInAutostart(), 3u);
}

TEST_F(Autostart, AnEntryHiddenOrOutsideItsGroupReadsOff) {
    const auto entry = EntryFor("/usr/bin/zorvel", "/home/u/Zorvel");
    ASSERT_TRUE(SetAutostart(entry, true).has_value());
    const std::string text = *AutostartEntryText(entry);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Hidden", text + "Hidden=true\n"},
        {"OtherGroup", "[Autre]\n" + text.substr(text.find('\n') + 1)},
        {"NoPath", text.substr(0, text.find("Path="))},
    };
    for (const auto& c : cases) {
        std::ofstream(entry.file, std::ios::trunc) << c.bytes;
        EXPECT_FALSE(AutostartIsOn(entry)) << c.name;
    }
    // Spaces around "=" and CR LF ends are read as desktop entries allow.
    std::string spaced = text;
    for (std::size_t at = 0; (at = spaced.find('=', at)) != std::string::npos; at += 3)
        spaced.replace(at, 1, " = ");
    for (std::size_t at = 0; (at = spaced.find('\n', at)) != std::string::npos; at += 2)
        spaced.replace(at, 1, "\r\n");
    std::ofstream(entry.file, std::ios::trunc) << spaced;
    EXPECT_TRUE(AutostartIsOn(entry));
    // Switched on again, a hidden entry is written whole.
    std::ofstream(entry.file, std::ios::app) << "Hidden=true\n";
    ASSERT_TRUE(SetAutostart(entry, true).has_value());
    EXPECT_TRUE(AutostartIsOn(entry));
}

TEST_F(Autostart, AnEntryThatStartsTheProgramAloneInItsFolderIsThisBandsToo) {
    // As earlier versions wrote it, before the folder was on the command line.
    const auto entry = EntryFor("/opt/l'été/zorvel", "/home/u/100 %");
    const std::string head = "[Desktop Entry]\nType=Application\nName=Zorvel\n";
    const std::string path = "Path=/home/u/100 %\n";
    const struct {
        const char* name;
        std::string bytes;
        bool on;
    } cases[] = {
        {"ProgramAlone", head + "Exec=\"/opt/l'été/zorvel\"\n" + path, true},
        {"ProgramAndFolder", head + "Exec=\"/opt/l'été/zorvel\" \"/home/u/100 %%\"\n" + path, true},
        {"AnotherFolder", head + "Exec=\"/opt/l'été/zorvel\" /home/u\n" + path, false},
        {"OneMoreArgument", head + "Exec=\"/opt/l'été/zorvel\" \"/home/u/100 %%\" -x\n" + path, false},
        {"QuoteLeftOpen", head + "Exec=\"/opt/l'été/zorvel\n" + path, false},
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories(autostart);
        std::ofstream(entry.file, std::ios::trunc) << c.bytes;
        EXPECT_EQ(AutostartIsOn(entry), c.on) << c.name;
        ASSERT_TRUE(SetAutostart(entry, false).has_value());
        EXPECT_EQ(std::filesystem::exists(entry.file), !c.on) << c.name;
    }
}

TEST_F(Autostart, APathNoEntryCanHoldIsRefusedAndNothingIsWritten) {
    for (const char* folder : {"/home/u/\xE9t\xE9", "/home/u/a\nb", "/home/u/a\tb"}) {
        const auto entry = EntryFor("/usr/bin/zorvel", folder);
        const auto refused = SetAutostart(entry, true);
        ASSERT_FALSE(refused) << folder << " was written";
        EXPECT_NE(refused.error().message.find(FromUtf8("entrée de démarrage")), std::string::npos)
            << refused.error().message;
    }
    EXPECT_EQ(FilesInAutostart(), 0u);
}

TEST_F(Autostart, AFileInPlaceOfTheFolderIsToldInFrench) {
    std::filesystem::create_directories(autostart.parent_path());
    std::ofstream(autostart) << "";
    const auto refused = SetAutostart(EntryFor("/usr/bin/zorvel", "/home/u/Zorvel"), true);
    ASSERT_FALSE(refused) << "written";
    EXPECT_NE(refused.error().message.find(FromUtf8(" : mise à jour impossible (")), std::string::npos)
        << refused.error().message;
}

TEST(RunningProgram, IsThisTestProgram) {
    EXPECT_EQ(RunningProgram().filename(), "config_tests");
    EXPECT_TRUE(RunningProgram().is_absolute());
}

} // namespace
} // namespace zorvel
