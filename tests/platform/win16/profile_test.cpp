/*
 * Checks the INI file layer at two levels. The ProfileText tests parse and edit a string in
 * memory. The Profile tests go through the profile functions, which work on a named file, in the
 * Windows directory if the name has no path, and they compare both the values read and the exact
 * bytes on disk. Some reading rules matter again for writing: the first entry of a name counts,
 * one pair of quotes is stripped, and lines that are neither header nor key are kept.
 */
#include "fixture.h"

#include "win16/errors.h"
#include "win16/profile.h"

#include <dirent.h>

using namespace win16;

namespace {

const char* const kSample = "; settings\r\n"
                            "top=before any section\r\n"
                            "[Velkaro]\r\n"
                            "Font=Arial\r\n"
                            "  Spaced Key  =  padded value \t\r\n"
                            "Empty=\r\n"
                            "Quoted=\"  kept blanks  \"\r\n"
                            "Single='x'\r\n"
                            "Half=\"open\r\n"
                            "garbage line without equals\r\n"
                            ";Font=commented\r\n"
                            "Font=second occurrence\r\n"
                            "Eq=a=b\r\n"
                            "\r\n"
                            "[DATABASE]\r\n"
                            "DatabaseName=C:\\VK_DB\r\n"
                            "[velkaro]\r\n"
                            "Late=in a repeated section\r\n";

} // namespace

// Blanks around section names, keys and values are trimmed before the quotes go, so the blanks
// inside "  kept blanks  " survive. A quote without its partner, as in Half, stays in the value,
// and the first "=" splits a line: Eq=a=b gives "a=b".
TEST(ProfileText, ReadsAsWindowsDoes) {
    ProfileText ini(kSample);
    struct Case {
        const char *section, *key;
        const char* value; // nullptr: missing
    } cases[] = {
        {"Velkaro", "Font", "Arial"},
        {"VELKARO", "font", "Arial"},
        {"velkaro", "Spaced Key", "padded value"},
        {" Velkaro ", " spaced key ", "padded value"},
        {"Velkaro", "Empty", ""},
        {"Velkaro", "Quoted", "  kept blanks  "},
        {"Velkaro", "Single", "x"},
        {"Velkaro", "Half", "\"open"},
        {"Velkaro", "Eq", "a=b"},
        {"Velkaro", "garbage line without equals", nullptr},
        {"Velkaro", ";Font", nullptr},
        {"Velkaro", "Late", nullptr}, // the first section of a name wins
        {"Velkaro", "top", nullptr},
        {"", "top", nullptr},
        {"Database", "DatabaseName", "C:\\VK_DB"},
        {"Velkaro", "Missing", nullptr},
        {"Nowhere", "Font", nullptr},
    };
    for (const auto& c : cases) {
        // Find returns a pointer so that a missing key (nullptr) differs from an empty value:
        // "Empty=" gives a pointer to an empty string.
        const std::string* v = ini.Find(c.section, c.key);
        if (c.value) {
            ASSERT_NE(v, nullptr) << c.section << "/" << c.key;
            EXPECT_EQ(*v, c.value) << c.key;
        } else {
            EXPECT_EQ(v, nullptr) << c.section << "/" << c.key;
        }
    }
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Velkaro", "DATABASE"}));
    // Keys lists what Find can reach: Font once, and neither the commented line nor Late from the
    // second [velkaro].
    EXPECT_EQ(ini.Keys("velkaro"), (std::vector<std::string>{"Font", "Spaced Key", "Empty",
                                                             "Quoted", "Single", "Half", "Eq"}));
}

// CR, LF and CR LF each end a line, and a header without "]" runs to the line end. The byte order
// mark puts text before "[S]", so that line is no header and K belongs to no section.
TEST(ProfileText, MalformedInputReadsWithoutHarm) {
    struct Case {
        std::string text;
        const char* value; // of [S] K
    } cases[] = {
        {"[S]\nK=lf only", "lf only"},
        {"[S]\rK=cr only\r", "cr only"},
        {"[S]\r\nK=no final line end", "no final line end"},
        {"[S\r\nK=header without bracket", "header without bracket"},
        {"[ S ] trailing text\r\nK=v", "v"},
        {std::string("[S]\r\nK=bin\0ary\xFF\x1A\r\n", 18), nullptr},
        {"[S]\r\n=no key\r\nK=after", "after"},
        {"[]\r\nK=empty section\r\n[S]\r\nK=s", "s"},
        {"", nullptr},
        {"\xEF\xBB\xBF[S]\r\nK=bom line is garbage", nullptr},
    };
    for (const auto& c : cases) {
        ProfileText ini(c.text);
        const std::string* v = ini.Find("S", "K");
        if (c.value) {
            ASSERT_NE(v, nullptr) << c.text;
            EXPECT_EQ(*v, c.value);
        } else if (c.text.find("bin") != std::string::npos) {
            // This case has nullptr in the table because its value contains a NUL; the 9 bytes are
            // "bin", NUL, "ary", FF and 1A.
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(*v, std::string("bin\0ary\xFF\x1A", 9)); // bytes kept as they are
        } else {
            EXPECT_EQ(v, nullptr) << c.text;
        }
    }
    // The long value is 1 << 20 = 1,048,576 characters, and L after it shows that the following
    // line is still found.
    std::string huge = "[S]\r\nK=" + std::string(1 << 20, 'x') + "\r\nL=after";
    ProfileText big(huge);
    ASSERT_NE(big.Find("S", "K"), nullptr);
    EXPECT_EQ(big.Find("S", "K")->size(), size_t{1} << 20);
    EXPECT_EQ(*big.Find("S", "L"), "after");
}

TEST(ProfileText, EditsKeepTheRestOfTheFile) {
    ProfileText ini("; top comment\n[A]\nx=1\n\n[B]\ny=2\ngarbage\n");
    ini.Set("a", "X", "10");  // existing key: its spelling stays
    ini.Set("A", "new", "n"); // new key: at the end of the section, before the blank
    ini.Set("C", "z", "3");   // new section at the end
    EXPECT_TRUE(ini.Delete("b", "Y"));
    EXPECT_FALSE(ini.Delete("b", "y"));
    // The line ends come out as CR LF although the input used LF, and the new section C gets a
    // blank line before it.
    EXPECT_EQ(ini.Text(), "; top comment\r\n[A]\r\nx=10\r\nnew=n\r\n\r\n[B]\r\ngarbage\r\n\r\n"
                          "[C]\r\nz=3\r\n");
    EXPECT_TRUE(ini.EraseSection("A"));
    EXPECT_FALSE(ini.HasSection("a"));
    // Erasing A takes its trailing blank line too, but the comment above its header stays.
    EXPECT_EQ(ini.Text(), "; top comment\r\n[B]\r\ngarbage\r\n\r\n[C]\r\nz=3\r\n");
}

class Profile : public MachineTest {
protected:
    std::string Ini(const std::string& name) { return C("WINDOWS/" + name); }
};

TEST_F(Profile, MissingKeyYieldsTheDefaultEmptyValueYieldsEmpty) {
    WriteHost(Ini("TEST.INI"), "[S]\r\nEmpty=\r\nFull=v\r\n");
    EXPECT_EQ(GetPrivateProfileString("S", "Empty", "def", "TEST.INI"), "");
    EXPECT_EQ(GetPrivateProfileString("s", "FULL", "def", "test.ini"), "v");
    EXPECT_EQ(GetPrivateProfileString("S", "None", "def", "TEST.INI"), "def");
    EXPECT_EQ(GetPrivateProfileString("T", "Full", "def", "TEST.INI"), "def");
    EXPECT_EQ(GetPrivateProfileString("S", "Full", "def", "NOFILE.INI"), "def");
    EXPECT_EQ(GetLastDosError(), 0); // a missing file is no error
}

TEST_F(Profile, IntegersFollowWindowsLeadingDigitRule) {
    WriteHost(Ini("N.INI"), "[N]\r\nA=42\r\nB=12abc\r\nC=abc\r\nD=0x1F\r\nE=\r\nF=-5\r\n"
                            "G= 7 \r\nH=\"9\"\r\n");
    // The number ends at the first character that is not a digit: "12abc" gives 12 and "0x1F"
    // gives 0. The default 77 applies to a missing key and an empty value, not to text such as
    // "abc", which gives 0; a minus sign is no digit either, so -5 gives 0.
    struct Case {
        const char* key;
        unsigned value;
    } cases[] = {{"A", 42}, {"B", 12}, {"C", 0}, {"D", 0},       {"E", 77},
                 {"F", 0},  {"G", 7},  {"H", 9}, {"Missing", 77}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("N", c.key, 77, "N.INI"), c.value) << c.key;
}

TEST_F(Profile, BareNamesLieInTheWindowsDirectoryPathsWhereTheySay) {
    EXPECT_EQ(ProfileFilePath("VELKARO.INI"), "C:\\WINDOWS\\VELKARO.INI");
    EXPECT_EQ(ProfileFilePath("C:\\VK\\X.INI"), "C:\\VK\\X.INI");
    MakeHostDir(C("VK"));
    // The directory must exist first: a write creates the file but, as the failure test shows, not
    // its directory.
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "v", "C:\\VK\\X.INI"));
    EXPECT_EQ(ReadHost(C("VK/X.INI")), "[S]\r\nK=v\r\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "w", "VELKARO.INI"));
    EXPECT_EQ(ReadHost(Ini("VELKARO.INI")), "[S]\r\nK=w\r\n");
}

TEST_F(Profile, WritesReplaceTheFileAtomicallyAndKeepTheRest) {
    const std::string before = "; mine\r\n[A]\r\nk=1\r\nodd line\r\n\r\n[B]\r\nm=2\r\n";
    WriteHost(Ini("T.INI"), before);
    ::chmod(Ini("T.INI").c_str(), 0640);
    struct stat st1 {
    }, st2{};
    ::stat(Ini("T.INI").c_str(), &st1);
    ASSERT_TRUE(WritePrivateProfileString("a", "K", "one", "T.INI"));
    ::stat(Ini("T.INI").c_str(), &st2);
    EXPECT_EQ(ReadHost(Ini("T.INI")), "; mine\r\n[A]\r\nk=one\r\nodd line\r\n\r\n[B]\r\nm=2\r\n");
    // The old file still exists while the new one is written, so the two must have different inode
    // numbers.
    EXPECT_NE(st1.st_ino, st2.st_ino); // a new file renamed over the old one
    // The new file starts with a mode of its own, so 0640 has to be carried over from the old one.
    EXPECT_EQ(st2.st_mode & 0777, 0640u);
    // Nothing of the temporary file stays behind.
    DIR* d = ::opendir(C("WINDOWS").c_str());
    int entries = 0;
    while (dirent* e = ::readdir(d))
        entries += e->d_name[0] != '.';
    ::closedir(d);
    EXPECT_EQ(entries, 4); // SYSTEM, TEMP, WIN.INI, T.INI
}

TEST_F(Profile, AFailedWriteLeavesNothingHalfWritten) {
    WriteHost(C("blocker"), "a file where a directory should be");
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", "C:\\BLOCKER\\X.INI"));
    EXPECT_EQ(GetLastDosError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", "C:\\NODIR\\X.INI"));
    EXPECT_EQ(GetLastDosError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(HostExists(C("NODIR")));
    MakeHostDir(Ini("DIR.INI"));
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", "DIR.INI"));
    EXPECT_EQ(GetLastDosError(), ERROR_ACCESS_DENIED);
    // A directory in place of the file cannot be read, so the default comes back with an error
    // set; a missing file gives the default with error 0.
    EXPECT_EQ(GetPrivateProfileString("S", "K", "d", "DIR.INI"), "d");
    EXPECT_EQ(GetLastDosError(), ERROR_ACCESS_DENIED);
    WriteHost(Ini("RO.INI"), "[S]\r\nK=old\r\n");
    ::chmod(Ini("RO.INI").c_str(), 0444);
    // A rename needs write permission on the directory, not on the file, so renaming alone would
    // replace a read-only file; the refusal must come from looking at the target itself.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "new", "RO.INI"));
    EXPECT_EQ(GetLastDosError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadHost(Ini("RO.INI")), "[S]\r\nK=old\r\n");
}

// Writing into a malformed file: the new entry reads back, and every line that was there comes
// back byte for byte (only line ends become CR LF).
TEST_F(Profile, WritingIntoMalformedFilesKeepsTheirLines) {
    const std::string bigLine = "Big=" + std::string(1 << 20, 'y');
    struct Case {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"no final line end", "[S]\r\nK=v", "[S]\r\nK=v\r\nNew=n\r\n"},
        {"LF and CR line ends", "[S]\nK=v\rX=1", "[S]\r\nK=v\r\nX=1\r\nNew=n\r\n"},
        {"garbage and binary bytes", std::string("[S]\r\n\x01\xFF garbage\r\nB=\0\x1A\r\n", 23),
         std::string("[S]\r\n\x01\xFF garbage\r\nB=\0\x1A\r\nNew=n\r\n", 30)},
        {"a 1 MB line", "[S]\r\n" + bigLine, "[S]\r\n" + bigLine + "\r\nNew=n\r\n"},
    };
    // The explicit lengths in the table, 23 and 30, keep the embedded NUL; they differ by the 7
    // bytes of "New=n" and its line end.
    for (const auto& c : cases) {
        WriteHost(Ini("M.INI"), c.before);
        ASSERT_TRUE(WritePrivateProfileString("S", "New", "n", "M.INI")) << c.name;
        EXPECT_EQ(ReadHost(Ini("M.INI")), c.after) << c.name;
        EXPECT_EQ(GetPrivateProfileString("S", "New", "", "M.INI"), "n") << c.name;
    }
    EXPECT_EQ(GetPrivateProfileString("S", "Big", "", "M.INI").size(), bigLine.size() - 4);
}

// Written out, these arguments would read back as something else: the line break in the first
// value would start a new [IDAPI] section, "K=1" would split at the wrong "=", and a key beginning
// with "[" or ";" would become a header or a comment. An empty section or key is refused too.
TEST_F(Profile, WhatWouldChangeTheFilesShapeIsRefused) {
    WriteHost(Ini("W.INI"), "[S]\r\nK=old\r\n");
    struct Case {
        const char *section, *key, *value;
    } cases[] = {
        {"S", "K", "x\r\n[IDAPI]\r\nDLLPATH=C:\\EVIL"},
        {"S", "K", "x\ny"},
        {"S", "K=1", "v"},
        {"S]x", "K", "v"},
        {"S", "[T]", "v"},
        {"S", ";K", "v"},
        {"S", "", "v"},
        {"", "K", "v"},
        {"S\r\n[T", "K", "v"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, "W.INI")) << c.value;
        EXPECT_EQ(GetLastDosError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(ReadHost(Ini("W.INI")), "[S]\r\nK=old\r\n");
}

TEST_F(Profile, DeletingKeysAndSectionsAndListingThem) {
    WriteHost(Ini("L.INI"), "[One]\r\na=1\r\nB=2\r\nA=dup\r\n[Two]\r\nc=3\r\n[one]\r\nz=9\r\n");
    EXPECT_EQ(GetPrivateProfileSectionNames("L.INI"), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(GetPrivateProfileSectionKeys("ONE", "L.INI"), (std::vector<std::string>{"a", "B"}));
    EXPECT_TRUE(PrivateProfileSectionExists("two", "L.INI"));
    EXPECT_TRUE(DeletePrivateProfileKey("one", "b", "L.INI"));
    EXPECT_TRUE(ErasePrivateProfileSection("TWO", "L.INI"));
    EXPECT_FALSE(PrivateProfileSectionExists("two", "L.INI"));
    EXPECT_EQ(ReadHost(Ini("L.INI")), "[One]\r\na=1\r\nA=dup\r\n[one]\r\nz=9\r\n");
    // Deleting what is not there succeeds and leaves the file alone.
    EXPECT_TRUE(DeletePrivateProfileKey("None", "x", "L.INI"));
    EXPECT_TRUE(ErasePrivateProfileSection("None", "NOFILE.INI"));
    EXPECT_FALSE(HostExists(Ini("NOFILE.INI")));
}

// A repeated key or section header must not come to light once the first one is gone.
TEST_F(Profile, DeletedRepeatedKeysAndSectionsReadAsMissing) {
    WriteHost(Ini("R.INI"), "[One]\r\na=1\r\nA=dup\r\nb=2\r\n[Two]\r\nc=3\r\n[one]\r\na=9\r\nd=4\r\n");
    // Both "a=1" and "A=dup" go from the first section; the second [one] keeps a=9, because that
    // section cannot be read while the first exists.
    EXPECT_TRUE(DeletePrivateProfileKey("one", "a", "R.INI"));
    EXPECT_EQ(GetPrivateProfileString("One", "a", "none", "R.INI"), "none");
    EXPECT_EQ(ReadHost(Ini("R.INI")), "[One]\r\nb=2\r\n[Two]\r\nc=3\r\n[one]\r\na=9\r\nd=4\r\n");
    // Here the repeated [one] must go as well, or its a and d would now become readable.
    EXPECT_TRUE(ErasePrivateProfileSection("ONE", "R.INI"));
    EXPECT_FALSE(PrivateProfileSectionExists("one", "R.INI"));
    EXPECT_EQ(GetPrivateProfileString("One", "d", "none", "R.INI"), "none");
    EXPECT_EQ(ReadHost(Ini("R.INI")), "[Two]\r\nc=3\r\n");
}

// A value is unchanged only when it reads back the same: the stored "''" (from "''''") is
// not what "''" reads back as.
TEST_F(Profile, AWriteIsSkippedOnlyWhenItWouldReadTheSame) {
    WriteHost(Ini("Q.INI"), "[S]\r\nK=''''\r\nL=x\r\n");
    // The stored '''' reads as '' once one pair of quotes is stripped. Comparing the new value ''
    // with that would find them equal, but K='' reads as empty, so the write must happen.
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "''", "Q.INI"));
    EXPECT_EQ(GetPrivateProfileString("S", "K", "none", "Q.INI"), "");
    // After trimming and unquoting this would read as x, which L already holds, so the file keeps
    // L=x.
    EXPECT_TRUE(WritePrivateProfileString("S", "L", " \"x\" ", "Q.INI"));
    EXPECT_EQ(ReadHost(Ini("Q.INI")), "[S]\r\nK=''\r\nL=x\r\n");
}

TEST_F(Profile, WinIniIsTheWindowsProfile) {
    EXPECT_TRUE(WriteProfileString("IDAPI", "DLLPATH", "C:\\IDAPI"));
    EXPECT_EQ(GetProfileString("idapi", "dllpath", ""), "C:\\IDAPI");
    EXPECT_EQ(GetPrivateProfileString("IDAPI", "DLLPATH", "", "C:\\WINDOWS\\WIN.INI"), "C:\\IDAPI");
    EXPECT_EQ(GetProfileInt("windows", "CursorBlinkRate", 0), 530u);
}
