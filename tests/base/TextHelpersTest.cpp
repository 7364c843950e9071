#include "base/TextHelpers.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

TEST(TextHelpers, TrimsOnlyTheSpaceCharacter) {
    EXPECT_EQ(TrimSpaces("  a b  "), "a b");
    EXPECT_EQ(TrimSpaces("\t a \t"), "\t a \t");
    EXPECT_EQ(TrimSpaces("\xA0x\xA0"), "\xA0x\xA0");
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimLeadingSpaces("  a  "), "a  ");
    EXPECT_EQ(TrimTrailingSpaces("  a  "), "  a");
}

TEST(TextHelpers, SplitKeyValueCases) {
    struct Case {
        const char* line;
        bool splits;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"", false, "", ""},
        {"no equals here", false, "", ""},
        {"searchtype = 0", true, "SEARCHTYPE", "0"},
        {"\t\tSEARCHURL=x", true, "SEARCHURL", "x"},
        {"SEARCHITEM=<a href=", true, "SEARCHITEM", "<a href="},
        {"SEARCHITEM=\t<b>\t", true, "SEARCHITEM", "\t<b>\t"},
        {"KEY=", true, "KEY", ""},
        {"=value", true, "", "value"},
        {"caf\xE9=1", true, "CAF\xE9", "1"},
    };
    for (const auto& c : cases) {
        std::string key, value;
        EXPECT_EQ(SplitKeyValue(c.line, key, value), c.splits) << c.line;
        if (!c.splits) continue;
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST(TextHelpers, WholeNumbers) {
    int number = 0;
    EXPECT_TRUE(ParseWholeNumber("42", number));
    EXPECT_EQ(number, 42);
    EXPECT_TRUE(ParseWholeNumber("-7", number));
    EXPECT_EQ(number, -7);
    EXPECT_TRUE(ParseWholeNumber("+3", number));
    EXPECT_EQ(number, 3);
    for (const char* bad : {"", "abc", "1x", " 1", "+-1", "99999999999", "1.5"})
        EXPECT_FALSE(ParseWholeNumber(bad, number)) << bad;
}

} // namespace
} // namespace zorvel
