/*
 * Checks the simulated machine as a whole: its directories, drive table, current directories,
 * version and beep. The fixture supplies a fresh root, and the tests change it by writing host
 * files such as drives.ini or machine.ini. ResetMachineRoot makes the layer take up a changed
 * drive table, while GetVersion is expected to notice a rewritten machine.ini without a reset.
 */
#include "fixture.h"

#include "win16/errors.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <cstdlib>

using namespace win16;

class Machine : public MachineTest {};

TEST_F(Machine, AFreshRootHoldsTheWindowsDirectoriesAndDrives) {
    EXPECT_EQ(MachineRoot(), root.Path());
    for (const char* dir : {"C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM", "C:\\WINDOWS\\TEMP"})
        EXPECT_TRUE(DirectoryExists(dir)) << dir;
    EXPECT_TRUE(FileExists("C:\\WINDOWS\\WIN.INI"));
    EXPECT_EQ(Drives(), (std::vector<char>{'C', 'Z'}));
    EXPECT_EQ(DriveHostDir('c'), root.DriveC());
    EXPECT_EQ(DriveHostDir('Z'), "/");
    EXPECT_EQ(GetWindowsDirectory(), "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDirectory(), "C:\\WINDOWS\\SYSTEM");
    EXPECT_EQ(GetTempDirectory(), "C:\\WINDOWS\\TEMP");
}

TEST_F(Machine, TheDefaultWinIniHasItsSectionsButNoEngine) {
    const auto sections = GetPrivateProfileSectionNames("WIN.INI");
    for (const char* s : {"windows", "Desktop", "Extensions", "intl", "fonts", "devices"})
        EXPECT_NE(std::find(sections.begin(), sections.end(), s), sections.end()) << s;
    EXPECT_EQ(GetProfileString("IDAPI", "DLLPATH", "$$$$$"), "$$$$$");
    EXPECT_EQ(ReadHost(C("WINDOWS/WIN.INI")), DefaultWinIni());
    EXPECT_NE(DefaultWinIni().find("\r\n"), std::string::npos);
}

TEST_F(Machine, ExistingFilesOfTheRootAreKept) {
    WriteHost(C("WINDOWS/WIN.INI"), "[IDAPI]\r\nDLLPATH=C:\\IDAPI\r\n");
    ResetMachineRoot();
    EXPECT_EQ(GetProfileString("IDAPI", "DLLPATH", ""), "C:\\IDAPI");
}

TEST_F(Machine, TheDriveTableCanMapMoreDrives) {
    MakeHostDir(root.Path() + "/share");
    // Relative targets are taken from the root, the lower-case "d" becomes drive D, and the
    // two-letter name "XY" yields no drive.
    WriteHost(root.Path() + "/drives.ini", "[Drives]\r\nC=drive_c\r\nd=share\r\nZ=/\r\nXY=/\r\n");
    ResetMachineRoot();
    EXPECT_EQ(Drives(), (std::vector<char>{'C', 'D', 'Z'}));
    EXPECT_EQ(DriveHostDir('D'), root.Path() + "/share");
    WriteHost(root.Path() + "/share/f", "");
    EXPECT_TRUE(FileExists("D:\\F"));
    EXPECT_EQ(DosPath(root.Path() + "/share/f"), "D:\\f");
}

TEST_F(Machine, ResetFollowsANewRoot) {
    {
        ScopedMachineRoot other;
        EXPECT_EQ(MachineRoot(), other.Path());
        EXPECT_NE(other.Path(), root.Path());
    }
    // Leaving the block destroys the inner root, which must hand the machine back to the outer
    // one.
    EXPECT_EQ(MachineRoot(), root.Path());
}

TEST_F(Machine, CurrentDriveAndDirectory) {
    EXPECT_EQ(GetCurrentDrive(), 'C');
    EXPECT_EQ(GetCurrentDirectory(), "C:\\");
    EXPECT_EQ(SetCurrentDirectory("C:\\NONE"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(SetCurrentDirectory("Q:\\"), ERROR_INVALID_DRIVE);
    EXPECT_EQ(SetCurrentDirectory("windows"), 0);
    EXPECT_EQ(GetCurrentDirectory(), "C:\\windows");
    EXPECT_EQ(SetCurrentDrive('z'), 0);
    EXPECT_EQ(GetCurrentDrive(), 'Z');
    EXPECT_EQ(GetCurrentDirectory('C'), "C:\\windows"); // each drive keeps its own
    EXPECT_EQ(SetCurrentDrive('Q'), ERROR_INVALID_DRIVE);
}

TEST_F(Machine, BufferFormsOfTheDirectories) {
    char buf[255];
    EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), 10u);
    EXPECT_STREQ(buf, "C:\\WINDOWS");
    char small[4];
    // "C:\WINDOWS\SYSTEM" has 17 characters, so 18 counts the terminating NUL; on success, as
    // above, the returned 10 leaves it out.
    EXPECT_EQ(GetSystemDirectory(small, sizeof small), 18u); // the size needed
}

TEST_F(Machine, VersionIs310UnlessTheRootSaysOtherwise) {
    // The low byte holds the major version and the next byte the minor one, so 3.10 is 0x0A03 and
    // 3.11 is 0x0B03.
    EXPECT_EQ(GetVersion() & 0xFFFF, 0x0A03u);
    struct Case {
        const char* ini;
        uint32_t low;
    } cases[] = {
        {"[version]\r\nWindows=3.0\r\n", 0x0003},
        {"[VERSION]\r\nwindows=4.0\r\n", 0x0004},
        {"[version]\r\nWindows=3.11\r\n", 0x0B03},
        {"[version]\r\nWindows=garbage\r\n", 0x0A03},
        {"", 0x0A03},
    };
    for (const auto& c : cases) {
        WriteHost(root.Path() + "/machine.ini", c.ini);
        EXPECT_EQ(GetVersion() & 0xFFFF, c.low) << c.ini;
    }
    WriteHost(root.Path() + "/machine.ini", "[version]\r\nDOS=5.0\r\n");
    // In the upper word the order is reversed: DOS 5.0 puts the major 5 in the high byte, giving
    // 0x0500.
    EXPECT_EQ(GetVersion() >> 16, 0x0500u);
}

TEST_F(Machine, BeepsAreCountedAndHandedToTheHandler) {
    unsigned seen = 99;
    const unsigned before = MessageBeepCount();
    SetMessageBeepHandler([&](unsigned type) { seen = type; });
    MessageBeep(0);
    // The handler holds a reference to the local "seen", so it must be removed before the test
    // returns.
    SetMessageBeepHandler(nullptr);
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(MessageBeepCount(), before + 1);
}
