#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "config/UserScriptAppend.h"
#include "support/RowName.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace zorvel {
namespace {

// Under a French desktop's locale the system words its reasons in French, in UTF-8.
class FrenchLocale {
public:
    // The name must be copied before the switch, because a later setlocale call may overwrite the
    // string it returned.
    FrenchLocale() : old_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    }
    // The locale belongs to the whole process, so later tests would otherwise run in French.
    ~FrenchLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    FrenchLocale(const FrenchLocale&) = delete;
    FrenchLocale& operator=(const FrenchLocale&) = delete;
    bool Active() const { return active_; }

private:
    std::string old_;
    bool active_ = false;
};

struct Row {
    const char* name;
    const char* file; // made unreadable
    const char* told; // UTF-8, before the system's reason
    // The failure the action gives; none when it succeeds.
    std::function<std::optional<ScriptError>(const std::filesystem::path& folder)> action;
};

// googletest finds this by the argument's type and prints the row's name instead of its raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

const Row kRows[] = {
    {"ReadingTheScripts", "Zorvel.ini", "Zorvel.ini : lecture impossible (",
     [](const std::filesystem::path& folder) -> std::optional<ScriptError> {
         SearchScript script;
         if (auto read = ReadSearchScript(folder, script); !read) return read.error();
         return std::nullopt;
     }},
    {"AppendingToTheUserScript", "monzorvel.ini", "monzorvel.ini : mise à jour impossible (",
     [](const std::filesystem::path& folder) -> std::optional<ScriptError> {
         const std::string fragment = "SEARCHTYPE=2\r\n";
         if (auto added = AppendToUserScript(folder, fragment, *ReadSearchEntries(fragment, "monzorvel.ini"));
             !added)
             return added.error();
         return std::nullopt;
     }},
};

class SystemErrorText : public testing::TestWithParam<Row> {};

// The program's texts are UTF-8: the system's reason comes whole, accents included.
TEST_P(SystemErrorText, ComesInTheProgramsEncoding) {
    const Row& row = GetParam();
    FrenchLocale french;
    if (!french.Active()) GTEST_SKIP() << "the fr_FR.UTF-8 locale is not installed (scripts/install-deps)";
    const std::string reason = std::strerror(EACCES);
    ASSERT_NE(reason, Utf8ToWindows1252(reason).value_or(reason)) << reason << ": no accent to show it by";
    const std::string expected = FromUtf8(row.told) + reason + ").";

    test::TempFolder folder;
    folder.Write(row.file, "SEARCHTYPE=2\r\n");
    std::filesystem::permissions(folder.Path() / row.file, std::filesystem::perms::none);
    const bool told = test::RunUnprivileged([&] {
        const auto error = row.action(folder.Path());
        if (error && error->message == expected) return true;
        if (error) std::cerr << "told: " << error->message << "\n";
        return false;
    });
    EXPECT_TRUE(told) << "expected: " << expected;
}

INSTANTIATE_TEST_SUITE_P(Rows, SystemErrorText, testing::ValuesIn(kRows), test::RowName{});

} // namespace
} // namespace zorvel
