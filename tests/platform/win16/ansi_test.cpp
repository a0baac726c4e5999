/*
 * Checks the conversion between Windows-1252 and UTF-8 in both directions, along with the
 * ASCII-only case helpers. Bytes that have a counterpart must survive a round trip, and the rest
 * must turn into question marks and be reported through the lost flag.
 */
#include "win16/ansi.h"

#include <gtest/gtest.h>

using namespace win16;

TEST(Ansi, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    // Starting from true shows that a clean conversion resets the flag and does not merely leave
    // it alone.
    bool lost = true;
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all), &lost), all);
    EXPECT_FALSE(lost);
}

TEST(Ansi, KnownCharactersOfTheUpperHalf) {
    EXPECT_EQ(AnsiToUtf8("\x80"), "\xE2\x82\xAC"); // euro sign
    EXPECT_EQ(AnsiToUtf8("\xE9"), "\xC3\xA9");     // e acute
    EXPECT_EQ(AnsiToUtf8("\x9C"), "\xC5\x93");     // oe
    EXPECT_EQ(Utf8ToAnsi("\xE2\x80\x99"), "\x92"); // right single quote
}

TEST(Ansi, WhatWindows1252CannotHoldBecomesAQuestionMark) {
    // A well-formed character costs one "?" however many bytes it has, while the overlong form and
    // the surrogate cost one per byte.
    struct Case {
        const char* utf8;
        const char* ansi;
    } cases[] = {
        {"a\xE4\xB8\xAD"
         "b",
         "a?b"},                   // CJK character
        {"\xF0\x9F\x98\x80", "?"}, // emoji (4 bytes)
        {"x\xFFy", "x?y"},         // invalid byte
        {"\xC3", "?"},             // truncated sequence
        {"\xC0\xAF", "??"},        // overlong "/"
        {"\xED\xA0\x80", "???"},   // surrogate
    };
    for (const auto& c : cases) {
        bool lost = false;
        EXPECT_EQ(Utf8ToAnsi(c.utf8, &lost), c.ansi) << c.utf8;
        EXPECT_TRUE(lost) << c.utf8;
    }
}

TEST(Ansi, CaseFoldingTouchesOnlyAsciiLetters) {
    // "{" directly follows "z" in ASCII, so it guards the upper edge of the folded range.
    EXPECT_EQ(UpperAscii("abc\xE9z{"), "ABC\xE9Z{");
    EXPECT_TRUE(SameTextAscii("Velkaro.INI", "VELKARO.ini"));
    EXPECT_FALSE(SameTextAscii("\xE9", "\xC9")); // e acute vs E acute stay different
    EXPECT_LT(CompareTextAscii("abc", "ABD"), 0);
    EXPECT_LT(CompareTextAscii("AB", "abc"), 0);
}
