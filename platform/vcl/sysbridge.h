#pragma once
// The few system services the class library needs, in one place (internal to platform/vcl).

#include <cstdint>
#include <string>
#include <vector>

namespace vcl_detail {

std::string HostPath(const std::string& dos);
std::string DosPath(const std::string& host);

// DOS-style handle I/O; every call returns 0 or a DOS error code.
enum class OpenMode { Read, Write, ReadWrite, Create };
int SysOpen(const std::string& dos, OpenMode mode, int& handle);
int SysRead(int handle, void* buffer, long count, long& done);
int SysWrite(int handle, const void* buffer, long count, long& done);
int SysSeek(int handle, long long offset, int origin, long long& position);
int SysClose(int handle);

std::string ProfileRead(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& defaultValue);
bool ProfileWrite(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value);
bool ProfileDeleteKey(const std::string& file, const std::string& section, const std::string& key);
bool ProfileEraseSection(const std::string& file, const std::string& section);
std::vector<std::string> ProfileKeys(const std::string& file, const std::string& section);
std::vector<std::string> ProfileSections(const std::string& file);
// The system layer's error of its last failing call.
int LastError();

} // namespace vcl_detail
