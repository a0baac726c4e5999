/*
 * Carries out DOS-style file calls on the host's POSIX file system. Path calls first turn the DOS
 * name into a host path, then run host calls and translate a failure into a DOS code. Handle calls
 * look their number up in one process-wide table of host descriptors; a mutex guards the table,
 * but not the I/O done on a descriptor afterwards. DosOpen, DosCreate and DosCreateNew fill a slot
 * and DosClose frees it; CopyFile is built on these handle calls.
 */
#include "win16/files.h"

#include "win16/ansi.h"
#include "win16/datetime.h"
#include "win16/errors.h"
#include "win16/hostfs.h"
#include "win16/paths.h"
#include "win16/shell.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win16 {

namespace {

// Handles 0-4 are DOS's standard devices; files get 5 and up.
constexpr int kFirstHandle = 5;
std::mutex handleMutex;
// A slot holding -1 is free. With 255 slots the handles run from 5 to 259.
std::vector<int> handleTable(MaxOpenFiles, -1); // host descriptor per slot

int Resolve(const std::string& dos, std::string& host) {
    return HostPath(dos, host);
}

// Error for a host path that is not there: 3 when its directory is missing too.
int MissingError(const std::string& host) {
    // A slash at index 0 means the parent is the root; cutting there would leave an empty path, so
    // "/A.TXT" needs the special case to give "/".
    const auto slash = host.rfind('/');
    const std::string parent = slash == 0 ? "/" : host.substr(0, slash);
    return host::IsDirectory(parent) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// The host's not-found values do not tell a missing file from a missing directory, so both are
// settled by looking at the parent; the rest go through the general mapping.
int ErrnoFor(const std::string& host, int err) {
    if (err == ENOENT || err == ENOTDIR) return MissingError(host);
    return DosErrorFromErrno(err);
}

// The shell's rule: the first three letters of the extension decide (so "X.EXEC" runs too).
bool IsExecutableName(const std::string& dos) {
    const std::string ext = ShellExtension(dos);
    return ext == "EXE" || ext == "COM" || ext == "BAT";
}

// Gives -1 for a free slot as well as for a handle outside the table, so callers need only test
// for a negative result. Handles 0-4 yield a negative slot and are refused too.
int Descriptor(HFILE handle) {
    std::lock_guard lock(handleMutex);
    const int slot = handle - kFirstHandle;
    if (slot < 0 || slot >= MaxOpenFiles) return -1;
    return handleTable[slot];
}

// Takes ownership of fd: it goes into the lowest free slot, or is closed when the table is full,
// so the caller has nothing to clean up.
int AddHandle(int fd, HFILE& handle) {
    std::lock_guard lock(handleMutex);
    for (int slot = 0; slot < MaxOpenFiles; ++slot)
        if (handleTable[slot] < 0) {
            handleTable[slot] = fd;
            handle = slot + kFirstHandle;
            return ERROR_SUCCESS;
        }
    ::close(fd);
    return ERROR_TOO_MANY_OPEN_FILES;
}

int OpenHost(const std::string& dos, int flags, mode_t perms, HFILE& handle) {
    // Set before anything can fail, so an error return leaves no stale handle with the caller.
    handle = HFILE_ERROR;
    std::string host;
    if (int e = Resolve(dos, host)) return e;
    // A read-only file is never written, even where the host would let this user (root) do
    // it; checked before the open, which would already have emptied it.
    struct stat st {};
    // O_ACCMODE strips flags such as O_CREAT and O_TRUNC and leaves the access mode. A name that
    // does not exist yet fails the stat below and goes on to the open, which may create it.
    const bool writing = (flags & O_ACCMODE) != O_RDONLY;
    if (writing && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        return ERROR_ACCESS_DENIED;
    const int fd = ::open(host.c_str(), flags | O_CLOEXEC, perms);
    if (fd < 0) return ErrnoFor(host, errno);
    // The host lets a directory be opened for reading, so the type is checked on the descriptor
    // itself before it gets a slot.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return ERROR_ACCESS_DENIED;
    }
    return AddHandle(fd, handle);
}

// The permission bits count only when the file is really created, and the process umask narrows
// them; an existing file that is emptied keeps its own.
int CreateHost(const std::string& dos, int extra, HFILE& handle) {
    const mode_t perms = IsExecutableName(dos) ? 0777 : 0666;
    return OpenHost(dos, O_RDWR | O_CREAT | extra, perms, handle);
}

struct timespec TimespecOf(uint32_t stamp) {
    struct timespec ts {};
    ts.tv_sec = TimeFromDosDateTime(stamp);
    return ts;
}

} // namespace

bool FileExists(const std::string& dos) {
    std::string host;
    return Resolve(dos, host) == 0 && host::IsRegularFile(host);
}

bool DirectoryExists(const std::string& dos) {
    std::string host;
    return Resolve(dos, host) == 0 && host::IsDirectory(host);
}

int CreateDirectory(const std::string& dos) {
    std::string host;
    if (int e = Resolve(dos, host)) return e;
    if (::mkdir(host.c_str(), 0777) == 0) return ERROR_SUCCESS;
    // The general mapping would turn EEXIST into 80, while this call answers 5 for a name already
    // taken.
    if (errno == EEXIST) return ERROR_ACCESS_DENIED;
    return errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : DosErrorFromErrno(errno);
}

int RemoveDirectory(const std::string& dos) {
    std::string host;
    if (int e = Resolve(dos, host)) return e;
    if (::rmdir(host.c_str()) == 0) return ERROR_SUCCESS;
    if (errno == ENOENT) return ERROR_PATH_NOT_FOUND;
    // These bypass the general mapping, which would give 145 for ENOTEMPTY and 3 for ENOTDIR.
    // POSIX allows EEXIST as the other answer for a directory that still has entries.
    if (errno == ENOTEMPTY || errno == EEXIST || errno == ENOTDIR) return ERROR_ACCESS_DENIED;
    return DosErrorFromErrno(errno);
}

int DeleteFile(const std::string& dos) {
    std::string host;
    if (int e = Resolve(dos, host)) return e;
    struct stat st {};
    // lstat looks at a link itself, so a link to a directory can be deleted like a file, and
    // unlink removes the link, not its target. The write bit is tested here because the host's
    // unlink goes by the directory's permissions, not the file's.
    if (::lstat(host.c_str(), &st) != 0) return ErrnoFor(host, errno);
    if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) return ERROR_ACCESS_DENIED;
    if (::unlink(host.c_str()) != 0) return ErrnoFor(host, errno);
    return ERROR_SUCCESS;
}

// The target is tested beforehand because the host's rename would silently replace an existing
// file.
int RenameFile(const std::string& from, const std::string& to) {
    std::string src, dst;
    if (int e = Resolve(from, src)) return e;
    if (int e = Resolve(to, dst)) return e;
    if (!host::Exists(src)) return MissingError(src);
    // The same file under another spelling of its name is a rename of its case.
    if (host::Exists(dst) && src != dst) return ERROR_ACCESS_DENIED;
    // Both names led to one host entry although their DOS spellings differ, so renaming
    // "Readme.txt" to "README.TXT" would otherwise be a rename onto itself. The last part of the
    // target is rebuilt from the requested spelling, converted to the host's UTF-8.
    if (src == dst && FullDosPath(from) != FullDosPath(to)) {
        const auto slash = dst.rfind('/');
        dst = dst.substr(0, slash + 1) + AnsiToUtf8(ExtractFileName(FullDosPath(to)));
    }
    if (::rename(src.c_str(), dst.c_str()) != 0) return ErrnoFor(dst, errno);
    return ERROR_SUCCESS;
}

// Once the source is open, each way out has to close it, or its slot in the handle table stays
// taken.
int CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
    HFILE in, out;
    if (int e = DosOpen(from, fmOpenRead, in)) return e;
    if (failIfExists && (FileExists(to) || DirectoryExists(to))) {
        DosClose(in);
        return ERROR_FILE_EXISTS;
    }
    if (int e = DosCreate(to, out)) {
        DosClose(in);
        return e;
    }
    std::vector<char> buf(64 * 1024);
    int result = ERROR_SUCCESS;
    for (;;) {
        uint32_t got = 0, put = 0;
        // The assignment inside the condition keeps the error code for the code after the loop; a
        // successful read of zero bytes is the normal end.
        if ((result = DosRead(in, buf.data(), static_cast<uint32_t>(buf.size()), got))) break;
        if (got == 0) break;
        if ((result = DosWrite(out, buf.data(), got, put))) break;
    }
    uint32_t stamp = 0;
    // The stamp is set after the last write, since a write would renew the modification time.
    // Failing to read or set it does not fail the copy.
    if (result == ERROR_SUCCESS && DosGetFileTime(in, stamp) == 0) DosSetFileTime(out, stamp);
    // Closing the target can report a write failure of its own, so its code is returned when the
    // loop saw no error; an earlier error takes precedence.
    const int closeOut = DosClose(out);
    DosClose(in);
    return result ? result : closeOut;
}

namespace {

// The host entry of a DOS path, with its status.
int StatDos(const std::string& dos, std::string& host, struct stat& st) {
    if (int e = Resolve(dos, host)) return e;
    if (::stat(host.c_str(), &st) != 0) return ErrnoFor(host, errno);
    return ERROR_SUCCESS;
}

} // namespace

// Compares device and inode numbers, so hard links to one file also match. A path that cannot be
// examined gives false, even when both arguments spell the same missing name.
bool IsSameFile(const std::string& a, const std::string& b) {
    std::string hostA, hostB;
    struct stat stA {}, stB {};
    return StatDos(a, hostA, stA) == 0 && StatDos(b, hostB, stB) == 0 &&
           stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino;
}

int GetFileAge(const std::string& dos, uint32_t& stamp) {
    stamp = 0;
    std::string host;
    struct stat st {};
    if (int e = StatDos(dos, host, st)) return e;
    stamp = DosDateTimeFromTime(st.st_mtime);
    return ERROR_SUCCESS;
}

int SetFileAge(const std::string& dos, uint32_t stamp) {
    std::string host;
    if (int e = Resolve(dos, host)) return e;
    // The host takes the access time first and the modification time second; both get the stamp,
    // in whole seconds.
    const struct timespec times[2] = {TimespecOf(stamp), TimespecOf(stamp)};
    if (::utimensat(AT_FDCWD, host.c_str(), times, 0) != 0) return ErrnoFor(host, errno);
    return ERROR_SUCCESS;
}

int GetFileAttributes(const std::string& dos, uint8_t& attr) {
    attr = 0;
    std::string host;
    struct stat st {};
    if (int e = StatDos(dos, host, st)) return e;
    // The hidden attribute depends on a leading dot in the host name, so only the last path
    // component is passed on.
    attr = host::DosAttributes(host.substr(host.rfind('/') + 1), st);
    return ERROR_SUCCESS;
}

int SetFileAttributes(const std::string& dos, uint8_t attr) {
    std::string host;
    struct stat st {};
    if (int e = StatDos(dos, host, st)) return e;
    // The mask drops the file type and keeps the permission bits. Setting read-only clears write
    // for everyone, while clearing it gives write back to the owner alone: 0664 becomes 0444, then
    // 0644.
    mode_t mode = st.st_mode & 07777;
    if (attr & faReadOnly)
        mode &= ~static_cast<mode_t>(0222);
    else
        mode |= S_IWUSR;
    if (::chmod(host.c_str(), mode) != 0) return ErrnoFor(host, errno);
    return ERROR_SUCCESS;
}

int GetFileSize(const std::string& dos, int64_t& size) {
    size = 0;
    std::string host;
    struct stat st {};
    if (int e = StatDos(dos, host, st)) return e;
    if (S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;
    size = st.st_size;
    return ERROR_SUCCESS;
}

int DosOpen(const std::string& dos, unsigned mode, HFILE& handle) {
    static const int flags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    // The lowest three bits pick the access, so mode 0x42 gives 2 and opens for reading and
    // writing; 3 to 7 have no entry in the table and are refused. O_CREAT is not passed, so the
    // permissions of 0 below are never used.
    const unsigned access = mode & 0x07;
    if (access > 2) {
        handle = HFILE_ERROR;
        return ERROR_INVALID_ACCESS;
    }
    return OpenHost(dos, flags[access], 0, handle);
}

int DosCreate(const std::string& dos, HFILE& handle) {
    return CreateHost(dos, O_TRUNC, handle);
}

// With O_EXCL the host tests for the name and creates it in one step, so of two callers racing for
// a new name only one succeeds.
int DosCreateNew(const std::string& dos, HFILE& handle) {
    return CreateHost(dos, O_EXCL, handle);
}

// Repeats the host read, which may return less than asked, until count bytes are in or the file
// ends. Success with done < count therefore means end of file; after an error done still tells how
// much had arrived.
int DosRead(HFILE handle, void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    const int fd = Descriptor(handle);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    auto* p = static_cast<char*>(buffer);
    while (done < count) {
        const ssize_t n = ::read(fd, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // Descriptor has already refused unknown handles, so EBADF here points to a file opened
        // for writing only and becomes 5 instead of 6.
        if (n < 0) return errno == EBADF ? ERROR_ACCESS_DENIED : ERROR_READ_FAULT;
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
    }
    return ERROR_SUCCESS;
}

int DosWrite(HFILE handle, const void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    const int fd = Descriptor(handle);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    const auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        const ssize_t n = ::write(fd, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EBADF) return ERROR_ACCESS_DENIED;
        if (n < 0) return errno == ENOSPC ? ERROR_DISK_FULL : DosErrorFromErrno(errno);
        // A write that takes no bytes counts as a full disk; without this test the loop could spin
        // forever.
        if (n == 0) return ERROR_DISK_FULL;
        done += static_cast<uint32_t>(n);
    }
    return ERROR_SUCCESS;
}

int DosSeek(HFILE handle, int64_t offset, int origin, int64_t& position) {
    position = 0;
    const int fd = Descriptor(handle);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // Has to come before the table lookup, which origin indexes directly.
    if (origin < 0 || origin > 2) return ERROR_INVALID_FUNCTION;
    const off_t r = ::lseek(fd, static_cast<off_t>(offset), whence[origin]);
    if (r < 0) return ERROR_INVALID_PARAMETER;
    position = r;
    return ERROR_SUCCESS;
}

int DosFileSize(HFILE handle, int64_t& size) {
    size = 0;
    const int fd = Descriptor(handle);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return DosErrorFromErrno(errno);
    size = st.st_size;
    return ERROR_SUCCESS;
}

// Seeking by 0 from the current position only reports it. At position 100 a 40-byte file grows to
// 100 bytes, the new part reading as zeros.
int DosTruncate(HFILE handle) {
    const int fd = Descriptor(handle);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    const off_t pos = ::lseek(fd, 0, SEEK_CUR);
    if (pos < 0 || ::ftruncate(fd, pos) != 0) return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

int DosGetFileTime(HFILE handle, uint32_t& stamp) {
    stamp = 0;
    const int fd = Descriptor(handle);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return DosErrorFromErrno(errno);
    stamp = DosDateTimeFromTime(st.st_mtime);
    return ERROR_SUCCESS;
}

// Later writes through the handle renew the modification time, so this belongs after the last one.
int DosSetFileTime(HFILE handle, uint32_t stamp) {
    const int fd = Descriptor(handle);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    const struct timespec times[2] = {TimespecOf(stamp), TimespecOf(stamp)};
    if (::futimens(fd, times) != 0) return DosErrorFromErrno(errno);
    return ERROR_SUCCESS;
}

int DosClose(HFILE handle) {
    int fd;
    {
        // The slot is freed under the lock before the descriptor is closed, so a second close of
        // the same handle finds -1 and cannot hit a descriptor number the host has reused. The
        // close itself may be slow and runs outside the lock.
        std::lock_guard lock(handleMutex);
        const int slot = handle - kFirstHandle;
        if (slot < 0 || slot >= MaxOpenFiles || handleTable[slot] < 0) return ERROR_INVALID_HANDLE;
        fd = handleTable[slot];
        handleTable[slot] = -1;
    }
    if (::close(fd) != 0 && errno != EINTR)
        return errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
    return ERROR_SUCCESS;
}

} // namespace win16
