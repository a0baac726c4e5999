#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Files and directories by DOS path; every call returns a DOS error code (0 = success).
namespace win16 {

// File attributes.
constexpr uint8_t faReadOnly = 0x01;
constexpr uint8_t faHidden = 0x02;
constexpr uint8_t faSysFile = 0x04;
constexpr uint8_t faVolumeID = 0x08;
constexpr uint8_t faDirectory = 0x10;
constexpr uint8_t faArchive = 0x20;
constexpr uint8_t faAnyFile = 0x3F;

// A regular file (or a link to one); a directory is not a file.
bool FileExists(const std::string& dos);
bool DirectoryExists(const std::string& dos);

int CreateDirectory(const std::string& dos); // 5 when it exists, 3 when the parent is missing
int RemoveDirectory(const std::string& dos); // 5 when not empty or a file, 3 when missing
int DeleteFile(const std::string& dos);      // 2 missing, 5 a directory or read-only
// DOS rules: the new name must not exist (5), both on one drive's file system (17).
int RenameFile(const std::string& from, const std::string& to);
// Copies contents (and the date-time stamp); failIfExists: 80 when the target exists.
int CopyFile(const std::string& from, const std::string& to, bool failIfExists);
// Both paths name one existing file, however spelt (letter case, links).
bool IsSameFile(const std::string& a, const std::string& b);

// Packed DOS date-time of a file (or directory), local time.
int GetFileAge(const std::string& dos, uint32_t& stamp);
int SetFileAge(const std::string& dos, uint32_t stamp);
int GetFileAttributes(const std::string& dos, uint8_t& attr);
// Only faReadOnly changes anything on the host (the write permission).
int SetFileAttributes(const std::string& dos, uint8_t attr);
int GetFileSize(const std::string& dos, int64_t& size);

// File handles. Open modes as DOS: access in the low bits, sharing bits (0x00-0x40) are
// accepted and not enforced. At most MaxOpenFiles handles are open at once (then 4).
using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;
constexpr unsigned fmOpenRead = 0x0000;
constexpr unsigned fmOpenWrite = 0x0001;
constexpr unsigned fmOpenReadWrite = 0x0002;
constexpr unsigned fmShareCompat = 0x0000;
constexpr unsigned fmShareExclusive = 0x0010;
constexpr unsigned fmShareDenyWrite = 0x0020;
constexpr unsigned fmShareDenyRead = 0x0030;
constexpr unsigned fmShareDenyNone = 0x0040;
constexpr int MaxOpenFiles = 255;

constexpr int SEEK_FROM_BEGIN = 0;
constexpr int SEEK_FROM_CURRENT = 1;
constexpr int SEEK_FROM_END = 2;

int DosOpen(const std::string& dos, unsigned mode, HFILE& handle);
// Creates the file or empties an existing one, open for reading and writing. EXE, COM and BAT
// files get the host's run permission.
int DosCreate(const std::string& dos, HFILE& handle);
// Creates a new file; 80 when the name exists.
int DosCreateNew(const std::string& dos, HFILE& handle);
int DosRead(HFILE handle, void* buffer, uint32_t count, uint32_t& done);
// A write that cannot complete for lack of space returns 112 with done < count.
int DosWrite(HFILE handle, const void* buffer, uint32_t count, uint32_t& done);
int DosSeek(HFILE handle, int64_t offset, int origin, int64_t& position);
int DosFileSize(HFILE handle, int64_t& size);
// Cuts or extends the file at the current position.
int DosTruncate(HFILE handle);
int DosGetFileTime(HFILE handle, uint32_t& stamp);
int DosSetFileTime(HFILE handle, uint32_t stamp);
// Reports a write failure that the host reports only at closing.
int DosClose(HFILE handle);

// Find-first/next. Plain files (read-only and archive included) are always listed; hidden
// (host names starting with "."), system, directory and volume entries only when attr asks
// for them. "." and ".." come first in a subdirectory when directories are asked for.
struct FindState;
struct SearchRec {
    uint32_t Time = 0; // packed DOS date-time
    int64_t Size = 0;
    uint8_t Attr = 0;
    std::string Name; // ANSI
    std::shared_ptr<FindState> State;
};
// 0 and the first entry; 18 when nothing matches, 3 when the directory does not exist,
// 15 for an unknown drive.
int FindFirst(const std::string& dosPattern, unsigned attr, SearchRec& rec);
int FindNext(SearchRec& rec); // 18 at the end
void FindClose(SearchRec& rec);

} // namespace win16
