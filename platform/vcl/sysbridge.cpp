#include "vcl/sysbridge.h"
#include "vcl/sysutils.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace vcl_detail {

namespace {
int DosError(int err) {
    switch (err) {
    case ENOENT:
        return 2;
    case ENOTDIR:
        return 3;
    case EMFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
        return 5;
    case EEXIST:
        return 80;
    case ENOSPC:
        return 112;
    default:
        return 31;
    }
}
} // namespace

std::string HostPath(const std::string& dos) {
    if (dos.size() >= 2 && dos[1] == ':') {
        std::string rest = dos.substr(2);
        for (char& c : rest)
            if (c == '\\') c = '/';
        char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(dos[0])));
        if (drive == 'Z') return rest;
        const char* root = std::getenv("VKWIN_ROOT");
        return std::string(root ? root : "/tmp/velkaro-win") + "/drive_c" + rest;
    }
    std::string r = dos;
    for (char& c : r)
        if (c == '\\') c = '/';
    return r;
}

std::string DosPath(const std::string& host) {
    std::string r = "Z:" + host;
    for (char& c : r)
        if (c == '/') c = '\\';
    return r;
}

int SysOpen(const std::string& dos, OpenMode mode, int& handle) {
    int flags = O_RDONLY;
    if (mode == OpenMode::Write) flags = O_WRONLY;
    if (mode == OpenMode::ReadWrite) flags = O_RDWR;
    if (mode == OpenMode::Create) flags = O_RDWR | O_CREAT | O_TRUNC;
    int fd = ::open(HostPath(dos).c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) return DosError(errno);
    handle = fd;
    return 0;
}

int SysRead(int handle, void* buffer, long count, long& done) {
    ssize_t n = ::read(handle, buffer, static_cast<size_t>(count));
    if (n < 0) return DosError(errno);
    done = static_cast<long>(n);
    return 0;
}

int SysWrite(int handle, const void* buffer, long count, long& done) {
    ssize_t n = ::write(handle, buffer, static_cast<size_t>(count));
    if (n < 0) return DosError(errno);
    done = static_cast<long>(n);
    return n < count ? 112 : 0;
}

int SysSeek(int handle, long long offset, int origin, long long& position) {
    off_t r = ::lseek(handle, offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
    if (r < 0) return DosError(errno);
    position = r;
    return 0;
}

int SysClose(int handle) {
    return ::close(handle) == 0 ? 0 : 6;
}

// Profiles are stubs until the system layer provides them.
std::string ProfileRead(const std::string&, const std::string&, const std::string&,
                        const std::string& defaultValue) {
    return defaultValue;
}
bool ProfileWrite(const std::string&, const std::string&, const std::string&, const std::string&) {
    return false;
}
bool ProfileDeleteKey(const std::string&, const std::string&, const std::string&) {
    return false;
}
bool ProfileEraseSection(const std::string&, const std::string&) {
    return false;
}
std::vector<std::string> ProfileKeys(const std::string&, const std::string&) {
    return {};
}
std::vector<std::string> ProfileSections(const std::string&) {
    return {};
}

} // namespace vcl_detail

using vcl_detail::HostPath;

bool FileExists(const std::string& fileName) {
    std::error_code ec;
    return fs::is_regular_file(HostPath(fileName), ec);
}

bool DirectoryExists(const std::string& dir) {
    std::error_code ec;
    return fs::is_directory(HostPath(dir), ec);
}

bool DeleteFile(const std::string& fileName) {
    return FileExists(fileName) && ::unlink(HostPath(fileName).c_str()) == 0;
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
    if (FileExists(newName) || DirectoryExists(newName)) return false;
    return ::rename(HostPath(oldName).c_str(), HostPath(newName).c_str()) == 0;
}

bool CreateDir(const std::string& dir) {
    return ::mkdir(HostPath(dir).c_str(), 0755) == 0;
}
bool RemoveDir(const std::string& dir) {
    return ::rmdir(HostPath(dir).c_str()) == 0;
}

long FileAge(const std::string&) {
    return -1;
}
int FileSetDate(const std::string&, long) {
    return 5;
}
std::string GetCurrentDir() {
    return "C:\\";
}
std::string ExpandFileName(const std::string& fileName) {
    return fileName;
}

void MkDir(const std::string& dir) {
    if (!CreateDir(dir)) throw EInOutError(vcl_detail::DosError(errno));
}
void RmDir(const std::string& dir) {
    if (!RemoveDir(dir)) throw EInOutError(vcl_detail::DosError(errno));
}
void ChDir(const std::string& dir) {
    if (!DirectoryExists(dir)) throw EInOutError(3);
}

int FindFirst(const std::string&, int, TSearchRec&) {
    return 18;
}
int FindNext(TSearchRec&) {
    return 18;
}
void FindClose(TSearchRec&) {}

#include "vcl/testmain.h"

void vcl_test::ResetSystemLayer() {}
