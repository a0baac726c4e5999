/*
 * Checks the translation between DOS paths and host paths in both directions, and the text helpers
 * beside it. FullDosPath resolves a path against the current drive and directory; HostPath maps a
 * DOS path to the host and looks up existing names without regard to case; DosPath goes back from
 * host to DOS. The path tests need the machine root of the fixture, while the splitting and
 * wildcard tables work on strings alone.
 */
#include "fixture.h"

#include "win16/errors.h"
#include "win16/machine.h"
#include "win16/paths.h"

using namespace win16;

class Paths : public MachineTest {};

TEST_F(Paths, ExistingComponentsMatchWithoutRegardToCaseNewOnesKeepTheirSpelling) {
    MakeHostDir(C("Data"));
    MakeHostDir(C("Data/Sub"));
    EXPECT_EQ(HostPath("c:\\DATA\\sub\\New File.txt"), C("Data/Sub/New File.txt"));
    EXPECT_EQ(HostPath("C:\\data\\NEW\\More"), C("Data/NEW/More"));
}

TEST_F(Paths, AnExactMatchWinsOverOtherCases) {
    MakeHostDir(C("abc"));
    MakeHostDir(C("ABC"));
    MakeHostDir(C("Abc"));
    EXPECT_EQ(HostPath("C:\\Abc"), C("Abc"));
    EXPECT_EQ(HostPath("C:\\abc"), C("abc"));
    // No exact match: one of the others, the same every time.
    EXPECT_EQ(HostPath("C:\\aBC"), HostPath("C:\\aBC"));
    EXPECT_NE(HostPath("C:\\aBC"), C("aBC"));
}

TEST_F(Paths, NoFormReachesOutsideItsDrive) {
    MakeHostDir(C("Dir"));
    // From C:\DIR a relative path can climb one level; further ".." steps stop at the drive root,
    // so "..\..\..\etc\passwd" still becomes etc/passwd under drive C.
    ASSERT_EQ(SetCurrentDirectory("C:\\DIR"), 0);
    const std::string hostile[] = {
        "C:\\..\\..\\etc\\passwd",
        "C:..\\..\\..\\etc\\passwd",
        "..\\..\\..\\etc\\passwd",
        "\\..\\etc\\passwd",
        "C:/../../etc/passwd",
        "C:\\DIR\\..\\..\\..\\etc\\passwd",
        "C:\\.\\..\\.\\..\\etc\\passwd",
        "\\\\..\\..\\etc\\passwd",
        "C:\\DIR\\\\..\\\\..\\etc\\passwd",
    };
    for (const auto& dos : hostile) {
        const std::string host = HostPath(dos);
        EXPECT_EQ(host, C("etc/passwd")) << dos;
    }
}

TEST_F(Paths, RelativeAndDriveRelativeForms) {
    MakeHostDir(C("Work"));
    MakeHostDir(C("Work/Inner"));
    ASSERT_EQ(SetCurrentDirectory("c:\\work"), 0);
    struct Case {
        const char* dos;
        const char* full;
    } cases[] = {
        {"FILE.TXT", "C:\\work\\FILE.TXT"},
        {"C:FILE.TXT", "C:\\work\\FILE.TXT"},
        {"c:inner\\x", "C:\\work\\inner\\x"},
        {"\\ROOT.TXT", "C:\\ROOT.TXT"},
        {"..\\up", "C:\\up"},
        {".", "C:\\work"},
        {"C:", "C:\\work"},
        {"C:\\", "C:\\"},
        {"Z:\\tmp\\.\\x", "Z:\\tmp\\x"},
        {"c:/a/b//c/", "C:\\a\\b\\c"},
    };
    // FullDosPath keeps the spelling it was given, so "c:inner\x" stays lower case; below,
    // HostPath turns the same "inner" into the existing "Inner".
    for (const auto& c : cases)
        EXPECT_EQ(FullDosPath(c.dos), c.full) << c.dos;
    EXPECT_EQ(HostPath("inner\\x"), C("Work/Inner/x"));
}

TEST_F(Paths, UnknownDrivesAndBadNamesMapToNothing) {
    std::string host = "unchanged";
    EXPECT_EQ(HostPath("Q:\\X", host), ERROR_INVALID_DRIVE);
    // The output is cleared on failure, so a caller that ignores the code does not go on with an
    // old path.
    EXPECT_EQ(host, "");
    // The explicit length keeps the NUL after "A" inside the string; built from a bare literal,
    // the string would end there and read as plain "C:\A".
    EXPECT_EQ(HostPath(std::string("C:\\A\0\\..\\..\\B", 12), host), ERROR_INVALID_NAME);
    EXPECT_EQ(HostPath("", host), ERROR_INVALID_NAME);
    EXPECT_FALSE(DriveExists('Q'));
    EXPECT_TRUE(DriveExists('c'));
    EXPECT_TRUE(DriveExists('Z'));
}

TEST_F(Paths, DriveZReachesTheHostRoot) {
    EXPECT_EQ(HostPath("Z:\\"), "/");
    EXPECT_EQ(HostPath("Z:\\..\\etc"), "/etc");
}

TEST_F(Paths, DosPathTakesTheLongestDrivePrefix) {
    // The directory also lies under Z:, which maps "/", so both drives fit and the longer prefix,
    // that of C:, has to win.
    EXPECT_EQ(DosPath(root.DriveC()), "C:\\");
    EXPECT_EQ(DosPath(C("Some/Dir/f.txt")), "C:\\Some\\Dir\\f.txt");
    EXPECT_EQ(DosPath("/usr/bin"), "Z:\\usr\\bin");
    EXPECT_EQ(DosPath("/"), "Z:\\");
    // A sibling whose name starts like drive_c is not inside it.
    EXPECT_EQ(DosPath(root.Path() + "/drive_cx/f"), DosPath(root.Path()) + "\\drive_cx\\f");
    EXPECT_EQ(DosPath(C("a/../b")), "C:\\b");
}

TEST_F(Paths, NonAsciiNamesConvertBetweenAnsiAndUtf8) {
    MakeHostDir(C("Caf\xC3\xA9"));
    // The accented letter is the single byte E9 in ANSI but C3 A9 in UTF-8, so names must be
    // converted before they can be compared.
    EXPECT_EQ(HostPath("C:\\CAF\xE9\\x"), C("Caf\xC3\xA9/x"));
    EXPECT_EQ(DosPath(C("Caf\xC3\xA9")), "C:\\Caf\xE9");
}

TEST(PathPieces, SplitTheWayTheClassLibraryDoes) {
    struct Case {
        const char *path, *drive, *dir, *filePath, *name, *ext;
    } cases[] = {
        {"C:\\A\\B.TXT", "C:", "C:\\A", "C:\\A\\", "B.TXT", ".TXT"},
        {"C:\\B.TXT", "C:", "C:\\", "C:\\", "B.TXT", ".TXT"},
        {"C:B.TXT", "C:", "C:", "C:", "B.TXT", ".TXT"},
        {"NAME", "", "", "", "NAME", ""},
        {"C:\\A.B\\NAME", "C:", "C:\\A.B", "C:\\A.B\\", "NAME", ""},
    };
    // The root keeps its backslash in the directory part: "C:\B.TXT" gives "C:\", while
    // "C:\A\B.TXT" gives "C:\A". A dot in a directory name starts no extension.
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFileDrive(c.path), c.drive) << c.path;
        EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
        EXPECT_EQ(ExtractFilePath(c.path), c.filePath) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
    }
}

TEST(DosWildcard, MatchesWholeNamesWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"~VKR*.TMP", "~VKR1A2F.TMP", true},
        {"~VKR*.TMP", "~vkr1.tmp", true},
        {"~VKR*.TMP", "~VKR.TMP", true},
        {"~VKR*.TMP", "~XXX1A2F.TMP", false},
        {"~VKR*.TMP", "VKR1A2F.TMP", false},
        {"~VKR*.TMP", "~VKR1A2F.TMP.BAK", false},
        {"~VKR*.TMP", "~VKR1A2F.TMPX", false},
        {"~VKR*.TMP", "x~VKR1.TMP", false},
        {"*.*", "README", true},
        {"*.*", "a.b.c", true},
        {"*.*", ".hidden", true},
        {"*", "anything.at.all", true},
        {"*.TXT", "notes.txt", true},
        {"*.TXT", "notes.txt.gz", false},
        {"DB.*", "DB", true},
        {"DB.*", "DB.BIN", true},
        {"DB.*", "DBX", false},
        {"?.TXT", "A.TXT", true},
        {"?.TXT", "AB.TXT", false},
        {"????.TXT", "AB.TXT", true}, // 8.3 padding: a short name part matches
        {"A?C", "ABC", true},
        {"A?C", "AC", false},
        {"_???????.*", "_0000001.PDF", true},
        {"", "", true},
        {"", "A", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchDosWildcard(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}
