/*
 * Works on host paths beneath the DOS layer: whole-file reads and writes, attribute bits,
 * existence tests and path building. WriteFileAtomic does not alter the target's contents in
 * place: it fills a temporary file beside it, flushes that and renames it over the target, so a
 * reader opening the path finds either the old contents or the new. RemoveAtomicLeftovers
 * recognises abandoned temporaries by the same name marks, so the two must agree on them.
 */
#include "win16/hostfs.h"

#include "win16/errors.h"
#include "win16/files.h"

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win16::host {

namespace {

// A host write may accept only part of the data, so the loop continues from done until everything
// is out.
int WriteAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return DosErrorFromErrno(errno);
        if (n == 0) return ERROR_DISK_FULL;
        done += static_cast<size_t>(n);
    }
    return ERROR_SUCCESS;
}

std::string ParentOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Flushing a file does not cover its directory entry, so this makes the rename itself last through
// a crash. Errors are ignored, because the new contents are already in place by then.
void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// On any failure data comes back empty, even when part of the file had already been read.
int ReadWholeFile(const std::string& path, std::string& data) {
    data.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return DosErrorFromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return ERROR_ACCESS_DENIED;
    }
    std::vector<char> buf(64 * 1024);
    int result = ERROR_SUCCESS;
    for (;;) {
        ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = ERROR_READ_FAULT;
            break;
        }
        if (n == 0) break;
        data.append(buf.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    if (result != ERROR_SUCCESS) data.clear();
    return result;
}

namespace {

const char* const kTempMark = ".~";
const char* const kTempEnd = ".tmp";

} // namespace

int WriteFileAtomic(const std::string& path, std::string_view data,
                    const struct timespec* mtime) {
    static std::atomic<unsigned> counter{0};
    // The temporary sits in the target's directory because a rename cannot cross file systems.
    // Process id and counter keep concurrent writers apart: "/d/a.ini" may become
    // "/d/a.ini.~123-0.tmp".
    const std::string temp = path + kTempMark + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)) + kTempEnd;
    mode_t mode = 0666 & ~0022;
    struct stat st {};
    const bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed) {
        // A read-only file stays as it is, as Windows keeps it (the rename alone would not).
        if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) return ERROR_ACCESS_DENIED;
        mode = st.st_mode & 07777;
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == ENOENT ? ERROR_PATH_NOT_FOUND : DosErrorFromErrno(errno);
    // The mode given to open is narrowed by the umask, so a replaced file's exact permissions are
    // put back here.
    if (existed) ::fchmod(fd, mode);
    int result = WriteAll(fd, data);
    if (result == ERROR_SUCCESS && mtime) {
        const struct timespec times[2] = {*mtime, *mtime};
        if (::futimens(fd, times) != 0) result = DosErrorFromErrno(errno);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file. The close below runs even after an error, and the first error is the
    // one kept.
    if (result == ERROR_SUCCESS && ::fsync(fd) != 0) result = DosErrorFromErrno(errno);
    if (::close(fd) != 0 && result == ERROR_SUCCESS) result = DosErrorFromErrno(errno);
    if (result == ERROR_SUCCESS && ::rename(temp.c_str(), path.c_str()) != 0)
        result = DosErrorFromErrno(errno);
    // Only the temporary is removed, so after a failed write the previous file is still there
    // unchanged.
    if (result != ERROR_SUCCESS) {
        ::unlink(temp.c_str());
        return result;
    }
    SyncDirectory(ParentOf(path));
    return ERROR_SUCCESS;
}

// Call it when no writer is busy with this path: the process id in the name is not looked at, so a
// temporary still in use would be deleted too.
void RemoveAtomicLeftovers(const std::string& path) {
    const std::string dir = ParentOf(path);
    // Without a slash in the path, npos + 1 wraps to 0 and the whole path is the name.
    const std::string prefix = path.substr(path.rfind('/') + 1) + kTempMark;
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return;
    const size_t endLength = std::string_view(kTempEnd).size();
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        // The strict size test asks for at least one character between the marks and keeps the two
        // from overlapping.
        if (name.size() > prefix.size() + endLength && name.substr(0, prefix.size()) == prefix &&
            name.substr(name.size() - endLength) == kTempEnd)
            ::unlink(JoinPath(dir, std::string(name)).c_str());
    }
    ::closedir(listing);
}

// Whatever is neither a directory nor a regular file, such as a device or pipe, counts as a system
// file. Only the owner's write bit decides read-only.
uint8_t DosAttributes(const std::string& name, const struct stat& st) {
    uint8_t attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= faDirectory;
    else if (S_ISREG(st.st_mode))
        attr |= faArchive;
    else
        attr |= faSysFile;
    if (!(st.st_mode & S_IWUSR)) attr |= faReadOnly;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= faHidden;
    return attr;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Uses lstat, so a dangling link counts as existing here although IsRegularFile and IsDirectory
// deny it.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Creates missing parents first; the recursion stops at "/" or ".", which are their own parents.
// The last IsDirectory accepts a directory that someone else made in the meantime.
bool MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (IsDirectory(path)) return true;
    std::string parent = ParentOf(path);
    if (parent != path && !MakeDirectories(parent)) return false;
    return ::mkdir(path.c_str(), 0777) == 0 || IsDirectory(path);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Works on the text alone: links are not followed and nothing has to exist. "/a/./b//../c" becomes
// "/a/c", and a ".." at the root is dropped.
std::string NormalizeAbsolute(const std::string& path) {
    std::string full = path;
    if (full.empty() || full[0] != '/') {
        char cwd[4096];
        full = std::string(::getcwd(cwd, sizeof cwd) ? cwd : "/") + "/" + full;
    }
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= full.size()) {
        size_t j = full.find('/', i);
        if (j == std::string::npos) j = full.size();
        std::string part = full.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const auto& p : parts)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

} // namespace win16::host
