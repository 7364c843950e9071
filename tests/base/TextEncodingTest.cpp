#include "base/Characters.h"
#include "base/Cp1252.h"
#include "base/FileEncoding.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

TEST(Cp1252, RoundTripsEveryByte) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
    EXPECT_EQ(Windows1252ToUtf8("\x80\x92\x9C\xE9"), "€’œé");
}

TEST(Cp1252, WhatTheCodePageLacksIsRefusedOrWrittenAsAReference) {
    EXPECT_EQ(Utf8ToWindows1252("日本 é"), std::nullopt);
    EXPECT_EQ(Utf8ToWindows1252("a\xC3"), std::nullopt);
    EXPECT_EQ(Utf8ToWindows1252Html("Erdoğan é CO₂ \xF0\x9F\x98\x80"),
              "Erdo&#287;an \xE9 CO&#8322; &#128512;");
    EXPECT_TRUE(IsValidUtf8("plain é"));
    EXPECT_FALSE(IsValidUtf8("caf\xE9"));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
    EXPECT_EQ(ValidUtf8("caf\xE9 \xF0\x9F\x98\x80"), "caf\uFFFD \xF0\x9F\x98\x80");
}

struct CharacterRow {
    const char* name;
    std::string text;
    std::size_t count;
    std::string firstTwo; // the text's first two characters
};

const CharacterRow kCharacterRows[] = {
    {"Ascii", "abc", 3, "ab"},
    {"TwoByteLetters", "ğüş", 3, "ğü"},
    {"CombiningAccent", "e\u0301a\u0300b", 3, "e\u0301a\u0300"},
    {"TwoAccentsOnOneLetter", "a\u0323\u0302x", 2, "a\u0323\u0302x"},
    {"Japanese", "日本語", 3, "日本"},
    {"Emoji", "\xF0\x9F\x98\x80\xF0\x9F\x8C\x8D", 2, "\xF0\x9F\x98\x80\xF0\x9F\x8C\x8D"},
    {"EmojiWithSkinTone", "\U0001F44D\U0001F3FD!", 2, "\U0001F44D\U0001F3FD!"},
    {"JoinedEmoji", "\U0001F469\u200D\U0001F4BB!?", 3, "\U0001F469\u200D\U0001F4BB!"},
    {"Flags", "\U0001F1EB\U0001F1F7\U0001F1EF\U0001F1F5x", 3, "\U0001F1EB\U0001F1F7\U0001F1EF\U0001F1F5"},
    {"HangulJamo", "\u1100\u1161\u11A8\u1100", 2, "\u1100\u1161\u11A8\u1100"},
    {"CarriageReturnLineFeed", "\r\nx", 2, "\r\nx"},
    {"Empty", "", 0, ""},
};

class Characters : public testing::TestWithParam<CharacterRow> {};

TEST_P(Characters, AreCountedAndCutAsAReaderSeesThem) {
    const CharacterRow& row = GetParam();
    EXPECT_EQ(CharacterCount(row.text), row.count);
    EXPECT_EQ(row.text.substr(0, FirstCharactersSize(row.text, 2)), row.firstTwo);
}

INSTANTIATE_TEST_SUITE_P(Rows, Characters, testing::ValuesIn(kCharacterRows), test::RowName{});

struct FileRow {
    const char* name;
    std::string bytes;
    std::string text;
    FileEncoding encoding;
};

const FileRow kFileRows[] = {
    {"Windows1252", "caf\xE9 \x80", "café €", FileEncoding::Windows1252},
    {"Utf8", "café Łódź", "café Łódź", FileEncoding::Utf8},
    {"Utf8WithMark",
     "\xEF\xBB\xBF"
     "Ğ",
     "Ğ", FileEncoding::Utf8WithMark},
    {"MarkOnAsciiText",
     "\xEF\xBB\xBF"
     "a=b",
     "a=b", FileEncoding::Utf8WithMark},
    {"Ascii", "SEARCHTYPE=1", "SEARCHTYPE=1", FileEncoding::Ascii},
    // Windows-1252 that happens to read as UTF-8 needs two bytes in a row no French text has.
    {"AccentsThatAreNotUtf8", "\xE9t\xE9 \xC3", "été Ã", FileEncoding::Windows1252},
};

class FileEncodings : public testing::TestWithParam<FileRow> {};

TEST_P(FileEncodings, AreReadAndWrittenBackByteForByte) {
    const FileRow& row = GetParam();
    const FileText read = DecodeFileText(row.bytes);
    EXPECT_EQ(read.text, row.text);
    EXPECT_EQ(read.encoding, row.encoding);
    EXPECT_EQ(EncodeFileText(read.text, read.encoding), row.bytes);
}

INSTANTIATE_TEST_SUITE_P(Rows, FileEncodings, testing::ValuesIn(kFileRows), test::RowName{});

TEST(FileEncodings, NewTextGoesAsTheFileCanHoldIt) {
    EXPECT_EQ(EncodeFileText("é", FileEncoding::Ascii), "\xE9");
    EXPECT_EQ(EncodeFileText("Erdoğan", FileEncoding::Ascii), "Erdoğan");
    EXPECT_EQ(EncodeFileText("Erdoğan", FileEncoding::Windows1252), std::nullopt);
    EXPECT_EQ(EncodeFileText("Erdoğan", FileEncoding::Utf8), "Erdoğan");
}

} // namespace
} // namespace zorvel
