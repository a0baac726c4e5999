#include "fixture.h"

#include "win16/datetime.h"
#include "win16/errors.h"
#include "win16/files.h"

#include <vector>

using namespace win16;

class Files : public MachineTest {};

TEST_F(Files, ADirectoryIsNotAFile) {
    MakeHostDir(C("Dir"));
    WriteHost(C("file.txt"), "x");
    EXPECT_FALSE(FileExists("C:\\DIR"));
    EXPECT_TRUE(DirectoryExists("C:\\dir"));
    EXPECT_TRUE(FileExists("C:\\FILE.TXT"));
    EXPECT_FALSE(DirectoryExists("C:\\FILE.TXT"));
    EXPECT_FALSE(FileExists("C:\\missing"));
    // An unknown drive is simply "not there" for this query, while CreateDirectory reports it as
    // ERROR_INVALID_DRIVE.
    EXPECT_FALSE(FileExists("Q:\\FILE.TXT"));
}

TEST_F(Files, DirectoriesAreCreatedAndRemovedWithDosErrors) {
    EXPECT_EQ(CreateDirectory("C:\\NEW"), 0);
    EXPECT_TRUE(HostExists(C("NEW")));
    EXPECT_EQ(CreateDirectory("C:\\new"), ERROR_ACCESS_DENIED); // exists
    EXPECT_EQ(CreateDirectory("C:\\NO\\SUCH"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(CreateDirectory("Q:\\X"), ERROR_INVALID_DRIVE);
    WriteHost(C("NEW/f"), "");
    EXPECT_EQ(RemoveDirectory("C:\\NEW"), ERROR_ACCESS_DENIED); // not empty
    // The host file is a lower-case "f"; the lookup ignores case, and removing the file empties
    // the directory so that the next call succeeds.
    EXPECT_EQ(DeleteFile("C:\\NEW\\F"), 0);
    EXPECT_EQ(RemoveDirectory("C:\\NEW"), 0);
    EXPECT_EQ(RemoveDirectory("C:\\NEW"), ERROR_PATH_NOT_FOUND);
}

TEST_F(Files, DeleteRefusesDirectoriesAndReadOnlyFiles) {
    MakeHostDir(C("Dir"));
    WriteHost(C("ro.txt"), "x");
    ASSERT_EQ(SetFileAttributes("C:\\RO.TXT", faReadOnly), 0);
    EXPECT_EQ(DeleteFile("C:\\DIR"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DeleteFile("C:\\RO.TXT"), ERROR_ACCESS_DENIED);
    // The two errors tell which part is missing: here only the last name, in the next line the
    // directory that should hold it.
    EXPECT_EQ(DeleteFile("C:\\GONE.TXT"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DeleteFile("C:\\NODIR\\GONE.TXT"), ERROR_PATH_NOT_FOUND);
    uint8_t attr = 0;
    ASSERT_EQ(GetFileAttributes("C:\\RO.TXT", attr), 0);
    // The archive bit is reported although only faReadOnly was set.
    EXPECT_EQ(attr, faReadOnly | faArchive);
    // Clearing the attribute is what makes the delete below succeed.
    ASSERT_EQ(SetFileAttributes("C:\\RO.TXT", 0), 0);
    EXPECT_EQ(DeleteFile("C:\\RO.TXT"), 0);
}

TEST_F(Files, RenameNeverOverwrites) {
    WriteHost(C("a.txt"), "A");
    WriteHost(C("b.txt"), "B");
    EXPECT_EQ(RenameFile("C:\\A.TXT", "C:\\B.TXT"), ERROR_ACCESS_DENIED);
    // The refused rename must leave both files intact: B keeps its contents, and A can still be
    // renamed further down.
    EXPECT_EQ(ReadHost(C("b.txt")), "B");
    EXPECT_EQ(RenameFile("C:\\MISSING", "C:\\X"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RenameFile("C:\\A.TXT", "C:\\C.TXT"), 0);
    EXPECT_EQ(ReadHost(C("C.TXT")), "A");
    // Another spelling of the same name changes its case.
    EXPECT_EQ(RenameFile("C:\\c.txt", "C:\\Cee.txt"), 0);
    // The target resolves to the source itself, so the rule against overwriting must not apply.
    // The host entry then has to carry the new spelling and no longer the old one.
    EXPECT_EQ(RenameFile("C:\\CEE.TXT", "C:\\cee.TXT"), 0);
    EXPECT_TRUE(HostExists(C("cee.TXT")));
    EXPECT_FALSE(HostExists(C("Cee.txt")));
}

TEST_F(Files, CopyKeepsContentsAndStampAndRespectsFailIfExists) {
    // The explicit length of 7 keeps the embedded zero byte, and the split keeps "c" out of the
    // hex escape. A copy that treated the data as text could stop at the zero or at Ctrl-Z, or
    // alter the line end.
    WriteHost(C("src.bin"), std::string("a\0b\r\n\x1A"
                                        "c",
                                        7));
    const uint32_t stamp = PackDosDateTime({1995, 6, 1, 12, 0, 0});
    ASSERT_EQ(SetFileAge("C:\\SRC.BIN", stamp), 0);
    // The old contents are longer than the 7 new bytes, so a copy that failed to shorten the
    // target would show.
    WriteHost(C("dst.bin"), "much longer old contents");
    EXPECT_EQ(CopyFile("C:\\SRC.BIN", "C:\\DST.BIN", true), ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadHost(C("dst.bin")), "much longer old contents");
    EXPECT_EQ(CopyFile("C:\\SRC.BIN", "C:\\DST.BIN", false), 0);
    EXPECT_EQ(ReadHost(C("dst.bin")), ReadHost(C("src.bin")));
    uint32_t got = 0;
    EXPECT_EQ(GetFileAge("C:\\DST.BIN", got), 0);
    EXPECT_EQ(got, stamp);
    EXPECT_EQ(CopyFile("C:\\NONE", "C:\\NEW", false), ERROR_FILE_NOT_FOUND);
    // A missing source must be noticed before the target is created, or an empty NEW would stay
    // behind.
    EXPECT_FALSE(HostExists(C("NEW")));
}

TEST_F(Files, FileAgeIsThePackedLocalStampAtTwoSeconds) {
    WriteHost(C("f"), "");
    // The seconds are even, so the two-second resolution loses nothing and the stamps can be
    // compared exactly.
    const uint32_t stamp = PackDosDateTime({2001, 9, 8, 7, 6, 4});
    ASSERT_EQ(SetFileAge("C:\\F", stamp), 0);
    uint32_t got = 0;
    ASSERT_EQ(GetFileAge("C:\\F", got), 0);
    EXPECT_EQ(got, stamp);
    EXPECT_EQ(GetFileAge("C:\\NONE", got), ERROR_FILE_NOT_FOUND);
}

TEST_F(Files, HandlesReadWriteSeekAndSize) {
    HFILE h;
    ASSERT_EQ(DosCreate("C:\\DATA.BIN", h), 0);
    uint32_t done = 0;
    ASSERT_EQ(DosWrite(h, "hello world", 11, done), 0);
    EXPECT_EQ(done, 11u);
    int64_t pos = 0, size = 0;
    ASSERT_EQ(DosSeek(h, 6, SEEK_FROM_BEGIN, pos), 0);
    char buf[16] = {};
    // The request is for 16 bytes but only 5 remain after offset 6, so done, not the size asked
    // for, gives the length of the data.
    ASSERT_EQ(DosRead(h, buf, sizeof buf, done), 0);
    EXPECT_EQ(std::string(buf, done), "world");
    ASSERT_EQ(DosRead(h, buf, sizeof buf, done), 0);
    EXPECT_EQ(done, 0u); // end of file is no error
    // Five bytes back from the end of 11 gives position 6.
    ASSERT_EQ(DosSeek(h, -5, SEEK_FROM_END, pos), 0);
    EXPECT_EQ(pos, 6);
    // 6 - 100 would fall before the start of the file, which is an error and not a clamp to 0.
    EXPECT_EQ(DosSeek(h, -100, SEEK_FROM_CURRENT, pos), ERROR_INVALID_PARAMETER);
    ASSERT_EQ(DosSeek(h, 5, SEEK_FROM_BEGIN, pos), 0);
    // Truncation cuts at the current position, so the seek to 5 decides that "hello" is what
    // remains.
    ASSERT_EQ(DosTruncate(h), 0);
    ASSERT_EQ(DosFileSize(h, size), 0);
    EXPECT_EQ(size, 5);
    EXPECT_EQ(DosClose(h), 0);
    EXPECT_EQ(DosClose(h), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosRead(h, buf, 1, done), ERROR_INVALID_HANDLE);
    EXPECT_EQ(ReadHost(C("DATA.BIN")), "hello");
}

TEST_F(Files, OpenModesAndTheirErrors) {
    WriteHost(C("f.txt"), "abc");
    MakeHostDir(C("Dir"));
    // HFILE_ERROR must be written on failure; the 0 set here makes the first case prove that the
    // call does so.
    HFILE h = 0;
    struct Case {
        const char* path;
        unsigned mode;
        int error;
    } cases[] = {
        {"C:\\NONE.TXT", fmOpenRead, ERROR_FILE_NOT_FOUND},
        {"C:\\NODIR\\F.TXT", fmOpenRead, ERROR_PATH_NOT_FOUND},
        {"C:\\F.TXT\\X", fmOpenRead, ERROR_PATH_NOT_FOUND},
        {"C:\\DIR", fmOpenRead, ERROR_ACCESS_DENIED},
        {"Q:\\F.TXT", fmOpenRead, ERROR_INVALID_DRIVE},
        {"C:\\F.TXT", 7, ERROR_INVALID_ACCESS},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DosOpen(c.path, c.mode, h), c.error) << c.path;
        EXPECT_EQ(h, HFILE_ERROR) << c.path;
    }
    // A sharing flag is combined with the access mode in one argument, and the access part still
    // limits what the handle may do.
    ASSERT_EQ(DosOpen("C:\\f.TXT", fmOpenRead | fmShareDenyWrite, h), 0);
    uint32_t done = 0;
    EXPECT_NE(DosWrite(h, "x", 1, done), 0); // opened for reading only
    DosClose(h);
    ASSERT_EQ(DosOpen("C:\\F.TXT", fmOpenWrite, h), 0);
    char c;
    EXPECT_NE(DosRead(h, &c, 1, done), 0);
    DosClose(h);
    // DosCreateNew refuses an existing file, whereas DosCreate is refused here for a directory and
    // for a missing parent.
    EXPECT_EQ(DosCreateNew("C:\\F.TXT", h), ERROR_FILE_EXISTS);
    EXPECT_EQ(DosCreate("C:\\DIR", h), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosCreate("C:\\NODIR\\X", h), ERROR_PATH_NOT_FOUND);
}

TEST_F(Files, TooManyOpenFiles) {
    WriteHost(C("f"), "");
    std::vector<HFILE> open;
    HFILE h;
    // The size test bounds the loop even if opening never fails. Each pass opens the same file
    // again, so the limit counts handles and not distinct files.
    while (open.size() < static_cast<size_t>(MaxOpenFiles) && DosOpen("C:\\F", fmOpenRead, h) == 0)
        open.push_back(h);
    EXPECT_EQ(open.size(), static_cast<size_t>(MaxOpenFiles));
    EXPECT_EQ(DosOpen("C:\\F", fmOpenRead, h), ERROR_TOO_MANY_OPEN_FILES);
    // Closing one handle must free its slot, which the next open then takes.
    DosClose(open.back());
    open.pop_back();
    EXPECT_EQ(DosOpen("C:\\F", fmOpenRead, h), 0);
    open.push_back(h);
    for (HFILE x : open)
        DosClose(x);
}

TEST_F(Files, ExecutablesGetTheRunPermission) {
    // The names mix upper and lower case because the extension has to be recognised in either;
    // DOC.TXT is the counterexample that must stay without the owner's execute bit.
    for (const char* name : {"RUN.EXE", "run.com", "Go.Bat", "DOC.TXT"}) {
        HFILE h;
        ASSERT_EQ(DosCreate(std::string("C:\\") + name, h), 0);
        DosClose(h);
        struct stat st {};
        ASSERT_EQ(::stat(C(name).c_str(), &st), 0);
        const bool exec = std::string(name) != "DOC.TXT";
        EXPECT_EQ((st.st_mode & S_IXUSR) != 0, exec) << name;
    }
}
