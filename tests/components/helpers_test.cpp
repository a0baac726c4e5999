#include "components/helpers.h"

#include "win16/errors.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/testing.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::string in, out;
};

} // namespace

TEST(Helpers, PickTextYieldsTheEnglishText) {
    EXPECT_EQ(PickText("Dossier existant.", "Folder already exists."), "Folder already exists.");
    EXPECT_EQ(PickText("non vide", ""), "");
}

TEST(Helpers, RemoveTrailingBackslashTakesOneAtMost) {
    const Case cases[] = {
        {"C:\\", "C:"}, {"C:\\DIR\\\\", "C:\\DIR\\"}, {"C:\\DIR", "C:\\DIR"}, {"", ""}, {"\\", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveTrailingBackslash(c.in), c.out) << c.in;
}

TEST(Helpers, TrimBlanksTrimsOnlyBlanks) {
    const Case cases[] = {
        {"     ", ""}, {"\tword ", "\tword"},   {"  two words  ", "two words"}, {"", ""},
        {"x", "x"},    {" a  b \r", "a  b \r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanks(c.in), c.out) << '[' << c.in << ']';
}

TEST(Helpers, PaddingAndSpaces) {
    EXPECT_EQ(PadTo12(""), std::string(12, ' '));
    EXPECT_EQ(PadTo12("ABCDEFGHIJKLMN"), "ABCDEFGHIJKL");
    EXPECT_EQ(PadTo12("ABC"), "ABC         ");
    const std::string hundred(100, 'x');
    EXPECT_EQ(PadTo100(hundred), hundred);
    EXPECT_EQ(PadTo100(hundred + "y"), hundred);
    EXPECT_EQ(PadTo100("a"), "a" + std::string(99, ' '));
    EXPECT_EQ(Spaces(0), "");
    EXPECT_EQ(Spaces(255), std::string(255, ' '));
}

TEST(Helpers, ResultsAreShortStrings) {
    const std::string longText(300, 'a');
    EXPECT_EQ(PickText("", longText).size(), 255u);
    EXPECT_EQ(TrimBlanks(" " + longText + " ").size(), 255u);
    EXPECT_EQ(RemoveTrailingBackslash(longText + "\\").size(), 255u);
}

class HelpersOnAMachine : public ::testing::Test {
protected:
    win16::ScopedMachineRoot root;
};

TEST_F(HelpersOnAMachine, MakeTempFileNameCreatesTwoDistinctEmptyFiles) {
    const std::string a = MakeTempFileName("VKR"), b = MakeTempFileName("VKR");
    EXPECT_NE(a, b);
    for (const auto& name : {a, b}) {
        EXPECT_EQ(name.rfind("C:\\WINDOWS\\TEMP\\~VKR", 0), 0u) << name;
        int64_t size = -1;
        EXPECT_EQ(win16::GetFileSize(name, size), 0) << name;
        EXPECT_EQ(size, 0);
    }
}

TEST_F(HelpersOnAMachine, GetTempDirectoryLeavesNoFileBehind) {
    EXPECT_EQ(GetTempDirectory(), "C:\\WINDOWS\\TEMP\\");
    win16::SearchRec rec;
    EXPECT_EQ(
        win16::FindFirst("C:\\WINDOWS\\TEMP\\*.*", win16::faAnyFile & ~win16::faDirectory, rec),
        win16::ERROR_NO_MORE_FILES);
}

TEST_F(HelpersOnAMachine, WindowsDirectoriesWithoutTrailingBackslash) {
    EXPECT_EQ(GetWindowsDir(), "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDir(), "C:\\WINDOWS\\SYSTEM");
}

TEST_F(HelpersOnAMachine, BeepIsTheDefaultSystemSound) {
    unsigned type = 99;
    win16::SetMessageBeepHandler([&](unsigned t) { type = t; });
    Beep();
    win16::SetMessageBeepHandler(nullptr);
    EXPECT_EQ(type, 0u);
}
