/*
 * Carries the run-time library's file, directory, profile and search calls over to the win16 layer
 * and turns its results into the forms callers expect. The functions in vcl_detail mostly hand
 * back the layer's own codes and values, while the global ones turn a code into a bool, a -1 or an
 * EInOutError. A directory search keeps its state in the caller's TSearchRec: FindFirst creates
 * it, FindNext advances it and FindClose drops it.
 */
#include "vcl/sysbridge.h"
#include "vcl/sysutils.h"

#include "win16/errors.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/profile.h"

namespace vcl_detail {

std::string HostPath(const std::string& dos) {
    return win16::HostPath(dos);
}
std::string DosPath(const std::string& host) {
    return win16::DosPath(host);
}

// The result is the win16 code, and the handle comes back through the reference. A mode without a
// case of its own opens for reading.
int SysOpen(const std::string& dos, OpenMode mode, int& handle) {
    switch (mode) {
    case OpenMode::Create:
        return win16::DosCreate(dos, handle);
    case OpenMode::Write:
        return win16::DosOpen(dos, win16::fmOpenWrite, handle);
    case OpenMode::ReadWrite:
        return win16::DosOpen(dos, win16::fmOpenReadWrite, handle);
    default:
        return win16::DosOpen(dos, win16::fmOpenRead, handle);
    }
}

// The count is narrowed to 32 bits for the call. done is set whatever the code says, so a caller
// must look at both: the code for failure, done for how much was moved.
int SysRead(int handle, void* buffer, long count, long& done) {
    uint32_t n = 0;
    int rc = win16::DosRead(handle, buffer, static_cast<uint32_t>(count), n);
    done = static_cast<long>(n);
    return rc;
}

int SysWrite(int handle, const void* buffer, long count, long& done) {
    uint32_t n = 0;
    int rc = win16::DosWrite(handle, buffer, static_cast<uint32_t>(count), n);
    done = static_cast<long>(n);
    return rc;
}

int SysSeek(int handle, long long offset, int origin, long long& position) {
    int64_t pos = 0;
    int rc = win16::DosSeek(handle, offset, origin, pos);
    position = pos;
    return rc;
}

int SysClose(int handle) {
    return win16::DosClose(handle);
}

// The file comes first here but last in the win16 call. All parameters are strings, so the
// compiler would not notice a mix-up.
std::string ProfileRead(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& defaultValue) {
    return win16::GetPrivateProfileString(section, key, defaultValue, file);
}

bool ProfileWrite(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) {
    return win16::WritePrivateProfileString(section, key, value, file);
}

bool ProfileDeleteKey(const std::string& file, const std::string& section, const std::string& key) {
    return win16::DeletePrivateProfileKey(section, key, file);
}

bool ProfileEraseSection(const std::string& file, const std::string& section) {
    return win16::ErasePrivateProfileSection(section, file);
}

std::vector<std::string> ProfileKeys(const std::string& file, const std::string& section) {
    return win16::GetPrivateProfileSectionKeys(section, file);
}

std::vector<std::string> ProfileSections(const std::string& file) {
    return win16::GetPrivateProfileSectionNames(file);
}

int LastError() {
    return win16::GetLastDosError();
}

} // namespace vcl_detail

bool FileExists(const std::string& fileName) {
    return win16::FileExists(fileName);
}
bool DirectoryExists(const std::string& dir) {
    return win16::DirectoryExists(dir);
}
// The win16 call returns 0 for success, hence the comparison; the reason for a failure is not
// passed on.
bool DeleteFile(const std::string& fileName) {
    return win16::DeleteFile(fileName) == 0;
}
bool RenameFile(const std::string& oldName, const std::string& newName) {
    return win16::RenameFile(oldName, newName) == 0;
}
bool CreateDir(const std::string& dir) {
    return win16::CreateDirectory(dir) == 0;
}
bool RemoveDir(const std::string& dir) {
    return win16::RemoveDirectory(dir) == 0;
}

// Gives -1 when the file does not exist or its stamp cannot be read.
long FileAge(const std::string& fileName) {
    uint32_t stamp = 0;
    if (!win16::FileExists(fileName) || win16::GetFileAge(fileName, stamp) != 0) return -1;
    return static_cast<long>(stamp);
}

int FileSetDate(const std::string& fileName, long age) {
    return win16::SetFileAge(fileName, static_cast<uint32_t>(age));
}

std::string GetCurrentDir() {
    return win16::GetCurrentDirectory();
}

// Falls back to the name as given when no full path can be formed, so a non-empty name never turns
// into an empty one.
std::string ExpandFileName(const std::string& fileName) {
    std::string full = win16::FullDosPath(fileName);
    return full.empty() ? fileName : full;
}

// Unlike CreateDir, which reports failure as false, this throws with the win16 code.
void MkDir(const std::string& dir) {
    if (int rc = win16::CreateDirectory(dir)) throw EInOutError(rc);
}
void RmDir(const std::string& dir) {
    if (int rc = win16::RemoveDirectory(dir)) throw EInOutError(rc);
}
void ChDir(const std::string& dir) {
    if (int rc = win16::SetCurrentDirectory(dir)) throw EInOutError(rc);
}

// Held through a shared pointer, so copies of a TSearchRec advance one and the same search.
struct TSearchState {
    win16::SearchRec rec;
};

namespace {
// Takes the code of the search step just made. On a nonzero code the public fields of f keep their
// earlier values; otherwise it moves on to the first entry with no excluded attribute and copies
// that out.
int Fill(TSearchRec& f, int rc) {
    if (rc != 0) return rc;
    // Entries the caller did not ask for are skipped, as the run time does.
    while ((f.FindHandle->rec.Attr & f.ExcludeAttr) != 0) {
        rc = win16::FindNext(f.FindHandle->rec);
        if (rc != 0) return rc;
    }
    const win16::SearchRec& r = f.FindHandle->rec;
    f.Time = static_cast<long>(r.Time);
    f.Size = static_cast<long>(r.Size);
    f.Attr = r.Attr;
    f.Name = r.Name;
    return 0;
}
} // namespace

int FindFirst(const std::string& path, int attr, TSearchRec& f) {
    f.FindHandle = std::make_shared<TSearchState>();
    // Only these four kinds can be excluded, each when the caller left its bit out. With attr =
    // faDirectory, hidden, system and volume entries are skipped, while directories and plain
    // files are returned.
    f.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    return Fill(f, win16::FindFirst(path, static_cast<unsigned>(attr), f.FindHandle->rec));
}

int FindNext(TSearchRec& f) {
    // Without a search the result is nonzero, so a loop that runs while it is 0 ends here.
    if (!f.FindHandle) return 18;
    return Fill(f, win16::FindNext(f.FindHandle->rec));
}

// Dropping the state makes a second call do nothing.
void FindClose(TSearchRec& f) {
    if (f.FindHandle) win16::FindClose(f.FindHandle->rec);
    f.FindHandle.reset();
}
