#include "config/Autostart.h"

#include "base/Cp1252.h"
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

TEST(ExecArgument, QuotesReservedCharactersAndEscapesAsDesktopEntriesRead) {
    const struct {
        const char* argument;
        const char* written;
    } cases[] = {
        {"/usr/bin/zorvel", "/usr/bin/zorvel"},
        {"/opt/a=b,c+d/zorvel", "/opt/a=b,c+d/zorvel"},
        {"/a b/zorvel", "\"/a b/zorvel\""},
        // "%" is doubled whether quoted or not; it alone needs no quotes.
        {"/100%/zorvel", "/100%%/zorvel"},
        {"/100 %/zorvel", "\"/100 %%/zorvel\""},
        // The quote's backslash is itself escaped as strings are: two in the file.
        {"/il dit \"oui\"", "\"/il dit \\\\\"oui\\\\\"\""},
        {"/$HOME", "\"/\\\\$HOME\""},
        {"/`x`", "\"/\\\\`x\\\\`\""},
        {"/a\\b", "\"/a\\\\\\\\b\""},
        {"/l'été", "\"/l'été\""},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecArgument(c.argument), c.written) << c.argument;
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

TEST_P(AutostartPlaces, TheEntryIsValidAndReadsBackOnForItsFolderOnly) {
    const auto entry = EntryFor(GetParam().program, GetParam().folder);
    EXPECT_FALSE(AutostartIsOn(entry)) << "off by default";
    SetAutostart(entry, true);
    EXPECT_TRUE(AutostartIsOn(entry));
    const auto [valid, said] = Validate(entry.file);
    EXPECT_TRUE(valid) << said;
    EXPECT_EQ(said, "");
    // Its folder is the one written, whatever it holds.
    EXPECT_FALSE(AutostartIsOn({entry.file, entry.program, entry.folder / "autre"}));
    EXPECT_FALSE(AutostartIsOn({entry.file, "/usr/bin/autre", entry.folder}));

    SetAutostart(entry, false);
    EXPECT_FALSE(std::filesystem::exists(entry.file));
    EXPECT_FALSE(AutostartIsOn(entry));
}

INSTANTIATE_TEST_SUITE_P(
    Autostart, AutostartPlaces,
    testing::Values(Place{"Plain", "/usr/bin/zorvel", "/home/u/Zorvel"},
                    Place{"Spaces", "/opt/mes programmes/zorvel", "/home/u/Mes dépêches"},
                    Place{"Percent", "/opt/100 %/zorvel", "/home/u/100 % sûr"},
                    Place{"Quotes", "/opt/\"z\"/l'été/zorvel", "/home/u/il dit \"oui\" l'été"},
                    Place{"Dollar", "/opt/$HOME/`z`/zorvel", "/home/u/$HOME/`date`"},
                    Place{"Backslash", "/opt/a\\b/zorvel", "/home/u/a\\b\\s"}),
    test::RowName{});

TEST_F(Autostart, SwitchingOffLeavesWhatIsNotThisEntry) {
    const auto here = EntryFor("/usr/bin/zorvel", "/home/u/Zorvel");
    const auto there = EntryFor("/usr/bin/zorvel", "/home/u/Travail");
    SetAutostart(here, true);
    SetAutostart(there, true);
    std::ofstream(autostart / "autre.desktop")
        << "[Desktop Entry]\nType=Application\nName=Autre\nExec=autre\n";

    SetAutostart(here, false);
    EXPECT_FALSE(std::filesystem::exists(here.file));
    EXPECT_TRUE(AutostartIsOn(there)) << "the band of another folder still starts";
    EXPECT_TRUE(std::filesystem::exists(autostart / "autre.desktop"));

    // A file under this folder's name that starts elsewhere is not this entry.
    std::filesystem::copy_file(there.file, here.file);
    SetAutostart(here, false);
    EXPECT_TRUE(std::filesystem::exists(here.file));
    EXPECT_EQ(FilesInAutostart(), 3u);
}

TEST_F(Autostart, AnEntryHiddenOrOutsideItsGroupReadsOff) {
    const auto entry = EntryFor("/usr/bin/zorvel", "/home/u/Zorvel");
    SetAutostart(entry, true);
    const auto text = AutostartEntryText(entry);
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
    SetAutostart(entry, true);
    EXPECT_TRUE(AutostartIsOn(entry));
}

TEST_F(Autostart, APathNoEntryCanHoldIsRefusedAndNothingIsWritten) {
    for (const char* folder : {"/home/u/\xE9t\xE9", "/home/u/a\nb", "/home/u/a\tb"}) {
        const auto entry = EntryFor("/usr/bin/zorvel", folder);
        try {
            SetAutostart(entry, true);
            ADD_FAILURE() << folder << " was written";
        } catch (const AutostartError& error) {
            EXPECT_NE(std::string(error.what()).find(FromUtf8("entrée de démarrage")), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(FilesInAutostart(), 0u);
}

TEST_F(Autostart, AFileInPlaceOfTheFolderIsToldInFrench) {
    std::filesystem::create_directories(autostart.parent_path());
    std::ofstream(autostart) << "";
    try {
        SetAutostart(EntryFor("/usr/bin/zorvel", "/home/u/Zorvel"), true);
        FAIL() << "written";
    } catch (const AutostartError& error) {
        EXPECT_NE(std::string(error.what()).find(FromUtf8(" : mise à jour impossible (")), std::string::npos)
            << error.what();
    }
}

TEST(RunningProgram, IsThisTestProgram) {
    EXPECT_EQ(RunningProgram().filename(), "config_tests");
    EXPECT_TRUE(RunningProgram().is_absolute());
}

} // namespace
} // namespace zorvel
