#include "config/DesktopEntryValues.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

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
        {"/fin ", "\"/fin \""},
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExecArgument(c.argument), c.written) << c.argument;
        EXPECT_EQ(ExecArguments(c.written), std::vector<std::string>{c.argument}) << c.written;
    }
}

TEST(ExecArguments, SplitsAtSpacesOutOfQuotesAndRefusesAnOpenQuote) {
    using Arguments = std::vector<std::string>;
    const struct {
        const char* value;
        std::optional<Arguments> arguments;
    } cases[] = {
        {"/usr/bin/zorvel", Arguments{"/usr/bin/zorvel"}},
        {"zorvel  /home/u  ", Arguments{"zorvel", "/home/u"}},
        {"\"/a b/zorvel\" \"/home/u/fin \"", Arguments{"/a b/zorvel", "/home/u/fin "}},
        {"z \"\"", Arguments{"z", ""}},
        // A space escaped as strings are is a space still, splitting as any other.
        {"z\\sa", Arguments{"z", "a"}},
        // A backslash that escapes nothing the quotes escape stays.
        {"z \"a\\\\qb\"", Arguments{"z", "a\\qb"}},
        {"z \"a b", std::nullopt},
        {"", Arguments{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecArguments(c.value), c.arguments) << c.value;
}

TEST(UndoQuotedEscapes, UndoesWhatAnArgumentsQuotesEscapedAndTheDoubledPercent) {
    const struct {
        const char* handedOver;
        const char* folder;
    } cases[] = {
        {"/home/u/100 %%", "/home/u/100 %"},
        {"/home/u/\\$HOME/\\`date\\`", "/home/u/$HOME/`date`"},
        {"/home/u/a\\\\b/\\\"q\\\"", "/home/u/a\\b/\"q\""},
        {"/home/u/a\\b%", "/home/u/a\\b%"},
        {"/home/u/Zorvel", "/home/u/Zorvel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UndoQuotedEscapes(c.handedOver), c.folder) << c.handedOver;
}

} // namespace
} // namespace zorvel
