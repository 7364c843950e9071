#include "config/StartFolder.h"

#include "base/Cp1252.h"
#include "support/RowName.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorvel {
namespace {

TEST(TakeStartFolder, TakesTheFirstArgumentUnlessItIsAnOption) {
    using Words = std::vector<std::string>;
    const struct {
        const char* name;
        Words given;
        std::optional<std::string> folder;
        Words left;
    } cases[] = {
        {"None", {"zorvel"}, std::nullopt, {"zorvel"}},
        {"Folder", {"zorvel", "/home/u/fin "}, "/home/u/fin ", {"zorvel"}},
        {"FolderThenOptions", {"zorvel", "/x", "-platform", "xcb"}, "/x", {"zorvel", "-platform", "xcb"}},
        {"OptionsOnly", {"zorvel", "-platform", "xcb"}, std::nullopt, {"zorvel", "-platform", "xcb"}},
        {"DashFolderByItsPath", {"zorvel", "./-x"}, "./-x", {"zorvel"}},
    };
    for (const auto& c : cases) {
        Words words = c.given;
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(words.size());
        EXPECT_EQ(TakeStartFolder(argc, argv.data()), c.folder) << c.name;
        ASSERT_EQ(argc, static_cast<int>(c.left.size())) << c.name;
        EXPECT_EQ(Words(argv.begin(), argv.begin() + argc), c.left) << c.name;
        EXPECT_EQ(argv[argc], nullptr) << c.name;
    }
}

// Each test changes the process's folder; it is given back after.
class EnterStartFolderTest : public testing::Test {
protected:
    ~EnterStartFolderTest() override { std::filesystem::current_path(saved_); }
    std::filesystem::path Make(const std::string& name) const {
        std::filesystem::create_directory(root.Path() / name);
        return std::filesystem::canonical(root.Path() / name);
    }

    test::TempFolder root;

private:
    const std::filesystem::path saved_ = std::filesystem::current_path();
};

struct Entered {
    const char* name;
    const char* made;   // folders made
    const char* given;  // the argument, under the test's folder
    const char* landed; // where the band starts
};

void PrintTo(const Entered& c, std::ostream* out) {
    *out << c.name;
}

class EnterStartFolderRows : public EnterStartFolderTest, public testing::WithParamInterface<Entered> {};

TEST_P(EnterStartFolderRows, StartsInTheFolderGivenOrTheOneItsEscapesName) {
    for (std::string_view made = GetParam().made; !made.empty();) {
        const auto end = std::min(made.find('|'), made.size());
        Make(std::string(made.substr(0, end)));
        made.remove_prefix(std::min(end + 1, made.size()));
    }
    const auto base = std::filesystem::canonical(root.Path()).native() + "/";
    EXPECT_EQ(EnterStartFolder(base + GetParam().given), std::nullopt);
    EXPECT_EQ(std::filesystem::current_path(), base + GetParam().landed);
}

INSTANTIATE_TEST_SUITE_P(
    StartFolder, EnterStartFolderRows,
    testing::Values(Entered{"Plain", "Mes dépêches", "Mes dépêches", "Mes dépêches"},
                    Entered{"TrailingSpace", "fin |fin", "fin ", "fin "},
                    Entered{"Backslash", "a\\b", "a\\b", "a\\b"},
                    // As a runner hands over an argument whose quotes it has not decoded.
                    Entered{"PercentLeftDoubled", "100 %", "100 %%", "100 %"},
                    Entered{"EscapesLeftIn", "$HOME `x` \"q\" a\\b", "\\$HOME \\`x\\` \\\"q\\\" a\\\\b",
                            "$HOME `x` \"q\" a\\b"},
                    // A folder that is there under the name given is that folder.
                    Entered{"GivenNameFirst", "100 %|100 %%", "100 %%", "100 %%"}),
    test::RowName{});

TEST_F(EnterStartFolderTest, AFolderThatCannotBeEnteredIsToldInFrenchAndTheBandStaysWhereItWas) {
    root.Write("fichier", "");
    const auto before = std::filesystem::current_path();
    for (const std::string name : {"absent", "fichier", "100 %%"}) {
        const auto folder = root.Path().native() + "/" + name;
        const auto message = EnterStartFolder(folder);
        ASSERT_TRUE(message) << name;
        EXPECT_EQ(message->find(FromUtf8("Zorvel : impossible de démarrer dans le dossier ") + folder + " ("),
                  0u)
            << *message;
        EXPECT_EQ(std::filesystem::current_path(), before) << name;
    }
}

} // namespace
} // namespace zorvel
