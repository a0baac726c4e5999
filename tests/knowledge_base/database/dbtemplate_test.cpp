/*
 * Checks the reader that takes a packed string apart, and the test for acceptable file names.
 * ReadLine and ReadBytes advance one shared position, so calls must follow the layout: a name
 * line, a length line, then that many raw bytes.
 */
#include "knowledge_base/database/dbtemplate.h"

#include <gtest/gtest.h>

// A line keeps at most 255 characters. The other 45 of the 300 are dropped, and the next read
// starts at the following line.
TEST(TemplatePackReader, LineEndsAndLimits) {
    struct Case {
        std::string pack;
        std::vector<std::string> lines;
    } cases[] = {
        {"A\r\nB\rC", {"A", "B", "C", ""}},
        {"with\nLF\r\n", {"with\nLF", ""}}, // a lone LF is text
        {"A\r\r\nB\r\n", {"A", "", "B"}},   // CR CR LF: an empty second line
        {"ab\x1a"
         "cd\r\n",
         {"ab", "", ""}}, // Ctrl-Z ends what can be read
        {std::string(300, 'x') + "\r\nnext\r\n", {std::string(255, 'x'), "next"}},
    };
    for (const Case& c : cases) {
        TemplatePackReader reader(c.pack);
        for (const std::string& expected : c.lines)
            EXPECT_EQ(reader.ReadLine(), expected);
    }
}

TEST(TemplatePackReader, ContentIsCopiedUnchangedAndPaddedPastTheEnd) {
    // The length is given because the content holds a zero byte, which would otherwise end the
    // string.
    std::string content("\r\n\x1a\0\xff", 5);
    TemplatePackReader reader("F.DB\r\n5\r\n" + content + "G.DB\r\n");
    EXPECT_EQ(reader.ReadLine(), "F.DB");
    EXPECT_EQ(reader.ReadLine(), "5");
    EXPECT_EQ(reader.ReadBytes(5), content);
    EXPECT_EQ(reader.ReadLine(), "G.DB");
    // Nothing is left to read, so every missing byte comes back as 0x1A.
    EXPECT_EQ(reader.ReadBytes(3), "\x1a\x1a\x1a");
    EXPECT_EQ(reader.ReadBytes(0), "");
    EXPECT_EQ(reader.ReadBytes(-4), "");
}

TEST(TemplatePackReader, ALengthBeyondThePackCannotBeHeld) {
    const std::string pack = "F.DB\r\n9\r\nabc"; // 12 bytes in all
    TemplatePackReader reader(pack);
    // The pack is 6 + 3 + 3 bytes, so 12 fits and 13 does not.
    const struct {
        int32_t length;
        bool held;
    } cases[] = {{0, true}, {-5, true}, {9, true}, {12, true}, {13, false}, {INT32_MAX, false}};
    for (const auto& c : cases)
        EXPECT_EQ(reader.CanHold(c.length), c.held) << c.length;
}

// Dots inside a name are fine, but separators and colons are not.
TEST(TemplateNames, OnlyPlainFileNamesAreAccepted) {
    for (const char* ok : {"FOLDER.DB", "ENVIRNMT.DB", "a b.x", "x..y"})
        EXPECT_TRUE(IsPlainFileName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "..\\X.DB", "SUB\\X.DB", "C:X.DB", "C:\\X.DB", "\\X.DB",
                            "/etc/passwd", "a/b"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}
