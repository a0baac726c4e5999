#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Host file helpers of this layer (not for the program: it speaks DOS paths).
struct stat;
struct timespec;

namespace win16::host {

// DOS attributes of a host entry: directory, archive (regular file) or system (anything
// else), read-only without the owner's write permission, hidden for names starting with ".".
uint8_t DosAttributes(const std::string& name, const struct stat& st);

// 0 or a DOS error code. A missing file is 2.
int ReadWholeFile(const std::string& path, std::string& data);
// Writes data to a temporary file beside path, flushes it to the disk and renames it over
// path, so that readers see the old or the new file and never a part. A read-only or
// directory path is refused (5). With mtime, the new file bears that last-write time from the
// moment it appears under path.
int WriteFileAtomic(const std::string& path, std::string_view data,
                    const struct timespec* mtime = nullptr);
// The temporary files that WriteFileAtomic of path left behind when its process died.
void RemoveAtomicLeftovers(const std::string& path);
// mkdir -p; true when the directory exists afterwards.
bool MakeDirectories(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
bool Exists(const std::string& path); // anything, links included (even dangling)
std::string JoinPath(const std::string& dir, const std::string& name);
// Lexically normalised absolute path ("." and ".." resolved, no repeated or final "/").
std::string NormalizeAbsolute(const std::string& path);

} // namespace win16::host
