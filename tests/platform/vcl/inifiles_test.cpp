/*
 * Checks settings files: which default a read falls back on, how numbers and booleans are
 * understood, and what writing and erasing leave behind. Each test starts from the same freshly
 * written file, and reads it through an object that was made before that text existed.
 */
#include "vcl/classes.h"
#include "vcl/inifiles.h"
#include "vcl/testmain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A settings file in the Windows directory with the given text.
void WriteIni(const std::string& text) {
    // Binary mode keeps the line ends as given. The stream is a temporary, so the text is flushed
    // and the file closed when the statement ends.
    std::ofstream(vcl_test::MachineRoot() + "/drive_c/WINDOWS/TEST.INI", std::ios::binary) << text;
}

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        TIniFile("TEST.INI").ReadString("x", "y", ""); // creates the machine root
        // The blanks around the name and value are there on purpose; reading must drop them.
        WriteIni("[Main]\r\nEmpty=\r\nName = Velkaro \r\nHex=0x1F\r\nDollar=$10\r\n"
                 "Neg=-3\r\nBad=12abc\r\nTwo=2\r\nZero=0\r\n[Other]\r\nA=1\r\nB=2\r\n");
    }
    // Constructed before SetUp runs, so its reads have to see text written later.
    TIniFile ini{"TEST.INI"};
};

TEST_F(IniFileTest, MissingKeyGivesDefaultEmptyValueGivesEmpty) {
    EXPECT_EQ(ini.ReadString("Main", "Missing", "def"), "def");
    EXPECT_EQ(ini.ReadString("Nosection", "Name", "def"), "def");
    EXPECT_EQ(ini.ReadString("Main", "Empty", "def"), "");
    // Section and key are found whatever their case.
    EXPECT_EQ(ini.ReadString("MAIN", "name", ""), "Velkaro");
    EXPECT_TRUE(ini.ValueExists("Main", "Empty"));
    EXPECT_FALSE(ini.ValueExists("Main", "Missing"));
}

// The default is 7, so a 7 means the value was rejected. 0x1F gives 16 + 15 = 31 and $10 gives 16,
// while 12abc is refused whole and not read as 12.
TEST_F(IniFileTest, IntegersAcceptDecimalAndHexadecimalElseDefault) {
    struct Case {
        const char* key;
        long value;
    } cases[] = {{"Hex", 31},  {"Dollar", 16}, {"Neg", -3}, {"Bad", 7},
                 {"Empty", 7}, {"Missing", 7}, {"Name", 7}};
    for (auto& c : cases)
        EXPECT_EQ(ini.ReadInteger("Main", c.key, 7), c.value) << c.key;
}

TEST_F(IniFileTest, BooleansAreAnyNonZeroInteger) {
    EXPECT_TRUE(ini.ReadBool("Main", "Two", false));
    EXPECT_TRUE(ini.ReadBool("Main", "Neg", false));
    // A stored zero wins over the default of true.
    EXPECT_FALSE(ini.ReadBool("Main", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("Main", "Missing", true));
    EXPECT_TRUE(ini.ReadBool("Main", "Name", true)); // not a number: the default
}

TEST_F(IniFileTest, WritesReadBackAndSectionsList) {
    ini.WriteInteger("New", "Count", 12);
    ini.WriteBool("New", "Flag", true);
    ini.WriteString("New", "Text", "a b");
    EXPECT_EQ(ini.ReadInteger("New", "Count", 0), 12);
    EXPECT_EQ(ini.ReadString("New", "Flag", ""), "1");
    TStringList keys;
    ini.ReadSection("new", keys);
    // Keys come back in the order they were written, though the section was asked for in small
    // letters.
    EXPECT_EQ(keys.Text(), "Count\r\nFlag\r\nText\r\n");
    TStringList values;
    ini.ReadSectionValues("Other", values);
    EXPECT_EQ(values.Text(), "A=1\r\nB=2\r\n");
    ini.EraseSection("Other");
    ini.DeleteKey("Main", "Name");
    TStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections.Text(), "Main\r\nNew\r\n");
    EXPECT_EQ(ini.ReadString("Main", "Name", "gone"), "gone");
}

TEST_F(IniFileTest, AFailedWriteRaisesInsteadOfLosingTheSetting) {
    // Making the object for a missing directory is no error; the write is what raises.
    TIniFile bad("C:\\NO_SUCH_DIR\\X.INI");
    EXPECT_THROW(bad.WriteString("S", "K", "V"), EInOutError);
}

} // namespace
