#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The machine root: one host directory holding the drives and the Windows directory.
//
//   $VKWIN_ROOT (default $XDG_DATA_HOME/velkaro-win, else ~/.local/share/velkaro-win)
//     drives.ini     [Drives] C=drive_c  Z=/   (relative host paths lie below the root)
//     machine.ini    [version] Windows=3.10 DOS=6.22   (what GetVersion reports)
//     drive_c/WINDOWS/WIN.INI, drive_c/WINDOWS/SYSTEM, drive_c/WINDOWS/TEMP
//
// Everything is created on first use; existing files are never overwritten.
namespace win16 {

// Host directory of the machine root (created on first use), without a trailing "/".
std::string MachineRoot();
// Forgets the cached root, drive table and current directories, so that the next call reads
// VKWIN_ROOT again (tests point it at a fresh directory and call this).
void ResetMachineRoot();

// Text of WIN.INI as a fresh machine root gets it (CR LF line ends).
std::string DefaultWinIni();

// Drives. Letters are A..Z, either case.
bool DriveExists(char drive);
// Host directory of a drive (no trailing "/" except for "/"), empty when it does not exist.
std::string DriveHostDir(char drive);
// The letters of the drive table, in order.
std::vector<char> Drives();

// Current drive and directories (per drive, DOS-style; the layer never changes the host's
// working directory). At start the current directory is the host's working directory as a
// DOS path when a drive reaches it, else C:\.
char GetCurrentDrive();
int SetCurrentDrive(char drive);
// "C:\" or "C:\DIR\SUB" of the current drive, or of the given drive.
std::string GetCurrentDirectory();
std::string GetCurrentDirectory(char drive);
// Makes dos (relative forms allowed) the current directory of its drive and that drive the
// current drive. 3 when the directory does not exist, 15 for an unknown drive.
int SetCurrentDirectory(const std::string& dos);

// Windows directories, without a trailing backslash: "C:\WINDOWS", "C:\WINDOWS\SYSTEM".
std::string GetWindowsDirectory();
std::string GetSystemDirectory();
// Buffer forms, as Windows has them: copy at most size-1 characters plus a terminator and
// return the full length (or the size needed when the buffer is too small).
unsigned GetWindowsDirectory(char* buffer, unsigned size);
unsigned GetSystemDirectory(char* buffer, unsigned size);
// The temporary directory "C:\WINDOWS\TEMP" (as TEMP points there) and its drive letter.
std::string GetTempDirectory();
char GetTempDrive(char drive = 0);

// Windows version value: low word = Windows (low byte major, high byte minor: 3.10 ->
// 0x0A03), high word = DOS (high byte major, low byte minor). Read from machine.ini
// [version] Windows= and DOS=, "major.minor" with the minor as the number written ("3.10"
// -> minor 10, as Windows 3.1 reports itself); 3.10 and 6.22 when absent or unreadable.
uint32_t GetVersion();

// MessageBeep: every call counts; a handler (the class library installs the host's beep)
// is called when set.
void MessageBeep(unsigned type);
unsigned MessageBeepCount();
void SetMessageBeepHandler(std::function<void(unsigned type)> handler);

} // namespace win16
