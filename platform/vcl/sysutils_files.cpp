// The run time's file functions (FileExists, FindFirst, MkDir...) over the system layer.
#include "vcl/sysutils.h"

#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"

bool FileExists(const std::string& fileName) {
    return win16::FileExists(fileName);
}
bool DirectoryExists(const std::string& dir) {
    return win16::DirectoryExists(dir);
}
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

std::string ExpandFileName(const std::string& fileName) {
    std::string full = win16::FullDosPath(fileName);
    return full.empty() ? fileName : full;
}

void MkDir(const std::string& dir) {
    if (int rc = win16::CreateDirectory(dir)) throw EInOutError(rc);
}
void RmDir(const std::string& dir) {
    if (int rc = win16::RemoveDirectory(dir)) throw EInOutError(rc);
}
void ChDir(const std::string& dir) {
    if (int rc = win16::SetCurrentDirectory(dir)) throw EInOutError(rc);
}

struct TSearchState {
    win16::SearchRec rec;
};

namespace {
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
    f.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    return Fill(f, win16::FindFirst(path, static_cast<unsigned>(attr), f.FindHandle->rec));
}

int FindNext(TSearchRec& f) {
    if (!f.FindHandle) return 18;
    return Fill(f, win16::FindNext(f.FindHandle->rec));
}

void FindClose(TSearchRec& f) {
    if (f.FindHandle) win16::FindClose(f.FindHandle->rec);
    f.FindHandle.reset();
}
