/*
 * Holds the state of one simulated DOS and Windows machine for the whole process: its host root,
 * drive table, current drive and directories, and the beep counter. The state is built on demand:
 * public calls lock the mutex and go through Ready, which picks the root, creates what is absent
 * there and loads the drives, and the result stays cached until ResetMachineRoot drops it. Paths
 * resolved in paths.cpp come back here for drives and current directories, so the two files call
 * each other. GetVersion is different, as it reads its file on each call.
 */
#include "win16/machine.h"

#include "win16/ansi.h"
#include "win16/errors.h"
#include "win16/files.h"
#include "win16/hostfs.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace win16 {

namespace {

const char* const kDefaultDrives = "[Drives]\r\nC=drive_c\r\nZ=/\r\n";
const char* const kDefaultMachine = "[version]\r\nWindows=3.10\r\nDOS=6.22\r\n";

struct Machine {
    bool ready = false;
    std::string root;
    std::array<std::string, 26> drives;      // host directory per letter, empty: no drive
    std::array<std::string, 26> currentDirs; // "\" or "\DIR\SUB" per drive
    char currentDrive = 'C';
};

// Recursive because holders of the lock call functions that lock again: SetCurrentDrive reaches
// DriveHostDir through DriveExists, and Ready reaches Drives through DosPath. A plain mutex would
// deadlock there.
std::recursive_mutex mutex;
Machine machine;
unsigned beepCount = 0;
std::function<void(unsigned)> beepHandler;

// An empty variable counts as unset, and XDG_DATA_HOME also when it is not absolute. VKWIN_ROOT is
// returned as given; Ready makes it absolute.
std::string ChooseRoot() {
    if (const char* r = std::getenv("VKWIN_ROOT"); r && *r) return r;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
        return std::string(x) + "/velkaro-win";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/velkaro-win";
}

// Writes a file only when it does not exist yet: the machine root is never reset by use.
void CreateIfMissing(const std::string& path, const std::string& text) {
    // O_EXCL lets just one of several processes starting together create the file; the others
    // leave at the next line, as on any other failure to open.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return;
    ::close(fd);
    host::WriteFileAtomic(path, text);
}

// Directories come first, since open does not create the parents of a file.
void CreateMachine(const std::string& root) {
    const std::string windows = root + "/drive_c/WINDOWS";
    host::MakeDirectories(windows + "/SYSTEM");
    host::MakeDirectories(windows + "/TEMP");
    CreateIfMissing(windows + "/WIN.INI", DefaultWinIni());
    CreateIfMissing(root + "/drives.ini", kDefaultDrives);
    CreateIfMissing(root + "/machine.ini", kDefaultMachine);
}

// With root /r, "C=drive_c" puts "/r/drive_c" at index 2, while "Z=/" is absolute and stays "/".
// Keys that are not a single letter and empty values are skipped.
void LoadDrives(Machine& m) {
    std::string text;
    host::ReadWholeFile(m.root + "/drives.ini", text);
    ProfileText ini(text);
    for (const std::string& key : ini.Keys("Drives")) {
        if (key.size() != 1) continue;
        const char letter = UpperAscii(key[0]);
        if (letter < 'A' || letter > 'Z') continue;
        // Keys lists only names that Find can look up in the same text, so the pointer is not null
        // here.
        std::string dir = *ini.Find("Drives", key);
        if (dir.empty()) continue;
        if (dir[0] != '/') dir = m.root + "/" + dir;
        m.drives[letter - 'A'] = host::NormalizeAbsolute(dir);
    }
}

// The caller must hold the mutex. The reference stays valid after unlocking, but its contents may
// then change, so callers copy out what they return.
Machine& Ready() {
    if (machine.ready) return machine;
    machine = Machine{};
    machine.root = host::NormalizeAbsolute(ChooseRoot());
    CreateMachine(machine.root);
    LoadDrives(machine);
    for (auto& dir : machine.currentDirs)
        dir.assign(1, '\\');
    // Must be set before DosPath below: that calls Drives, which enters Ready again and would
    // recurse without end while ready is still false. The drive table has to be complete by then
    // too.
    machine.ready = true;

    char cwd[4096];
    const std::string start = ::getcwd(cwd, sizeof cwd) ? DosPath(cwd) : std::string();
    // A DOS path has at least the three characters of "C:\"; an empty start means that no drive
    // reaches the working directory. "C:\GAMES" makes C current and stores "\GAMES" for it.
    if (start.size() >= 3) {
        machine.currentDrive = start[0];
        machine.currentDirs[start[0] - 'A'] = start.substr(2);
    } else if (machine.drives['C' - 'A'].empty()) {
        // Without a C drive the lowest existing letter becomes current; with no drives at all it
        // stays C.
        for (char d = 'A'; d <= 'Z'; ++d)
            if (!machine.drives[d - 'A'].empty()) {
                machine.currentDrive = d;
                break;
            }
    }
    return machine;
}

// 0 to 25 for a letter of either case, -1 for anything else, which callers must test before
// indexing.
int DriveIndex(char drive) {
    const char d = UpperAscii(drive);
    return (d >= 'A' && d <= 'Z') ? d - 'A' : -1;
}

// Copies everything or nothing. "C:\WINDOWS" has 10 characters: size 11 copies it and returns 10,
// size 10 leaves the buffer untouched and returns 11, the size needed.
unsigned CopyToBuffer(const std::string& s, char* buffer, unsigned size) {
    if (!buffer || size <= s.size()) return static_cast<unsigned>(s.size() + 1);
    s.copy(buffer, s.size());
    buffer[s.size()] = '\0';
    return static_cast<unsigned>(s.size());
}

// "3.10" -> {3, 10}; false when it is not "digits.digits".
bool ParseVersion(const std::string& text, unsigned& major, unsigned& minor) {
    const auto dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != dot && (text[i] < '0' || text[i] > '9')) return false;
    // At most three digits a side keeps stoul from throwing on overflow. The last check then
    // limits each number to a byte, as GetVersion packs them; "3.300" fails there with minor
    // already written.
    if (dot > 3 || text.size() - dot - 1 > 3) return false;
    major = static_cast<unsigned>(std::stoul(text.substr(0, dot)));
    minor = static_cast<unsigned>(std::stoul(text.substr(dot + 1)));
    return major < 256 && minor < 256;
}

} // namespace

std::string MachineRoot() {
    std::lock_guard lock(mutex);
    return Ready().root;
}

// The beep count and handler are kept, as they are not part of Machine.
void ResetMachineRoot() {
    std::lock_guard lock(mutex);
    machine = Machine{};
}

bool DriveExists(char drive) {
    return !DriveHostDir(drive).empty();
}

std::string DriveHostDir(char drive) {
    std::lock_guard lock(mutex);
    const int i = DriveIndex(drive);
    return i < 0 ? std::string() : Ready().drives[i];
}

std::vector<char> Drives() {
    std::lock_guard lock(mutex);
    std::vector<char> out;
    Machine& m = Ready();
    for (int i = 0; i < 26; ++i)
        if (!m.drives[i].empty()) out.push_back(static_cast<char>('A' + i));
    return out;
}

char GetCurrentDrive() {
    std::lock_guard lock(mutex);
    return Ready().currentDrive;
}

int SetCurrentDrive(char drive) {
    std::lock_guard lock(mutex);
    if (!DriveExists(drive)) return ERROR_INVALID_DRIVE;
    Ready().currentDrive = UpperAscii(drive);
    return ERROR_SUCCESS;
}

std::string GetCurrentDirectory() {
    return GetCurrentDirectory(GetCurrentDrive());
}

// Only a character that is no letter gives an empty string. A letter without a drive still yields
// its root, such as "Q:\".
std::string GetCurrentDirectory(char drive) {
    std::lock_guard lock(mutex);
    const int i = DriveIndex(drive);
    if (i < 0) return std::string();
    return std::string(1, UpperAscii(drive)) + ":" + Ready().currentDirs[i];
}

int SetCurrentDirectory(const std::string& dos) {
    std::lock_guard lock(mutex);
    const std::string full = FullDosPath(dos);
    // FullDosPath does not say why it failed, so HostPath is run on the same input for its error
    // code.
    if (full.empty()) {
        std::string host;
        return HostPath(dos, host);
    }
    if (!DirectoryExists(full)) return ERROR_PATH_NOT_FOUND;
    Machine& m = Ready();
    std::string dir = full.substr(2);
    m.currentDirs[full[0] - 'A'] = dir;
    m.currentDrive = full[0];
    return ERROR_SUCCESS;
}

std::string GetWindowsDirectory() {
    return "C:\\WINDOWS";
}
std::string GetSystemDirectory() {
    return "C:\\WINDOWS\\SYSTEM";
}
std::string GetTempDirectory() {
    return "C:\\WINDOWS\\TEMP";
}
char GetTempDrive(char) {
    return 'C';
}

unsigned GetWindowsDirectory(char* buffer, unsigned size) {
    return CopyToBuffer(GetWindowsDirectory(), buffer, size);
}

unsigned GetSystemDirectory(char* buffer, unsigned size) {
    return CopyToBuffer(GetSystemDirectory(), buffer, size);
}

// Reads machine.ini each time, so an edit shows without a reset. The defaults 3.10 and 6.22 give
// 0x06160A03.
uint32_t GetVersion() {
    std::string text;
    host::ReadWholeFile(MachineRoot() + "/machine.ini", text);
    ProfileText ini(text);
    unsigned winMajor = 3, winMinor = 10, dosMajor = 6, dosMinor = 22;
    if (const std::string* v = ini.Find("version", "Windows")) {
        // Parsed into temporaries because ParseVersion may write them and still fail; the default
        // then stays whole.
        unsigned a, b;
        if (ParseVersion(*v, a, b)) winMajor = a, winMinor = b;
    }
    if (const std::string* v = ini.Find("version", "DOS")) {
        unsigned a, b;
        if (ParseVersion(*v, a, b)) dosMajor = a, dosMinor = b;
    }
    return (dosMajor << 24) | (dosMinor << 16) | (winMinor << 8) | winMajor;
}

void MessageBeep(unsigned type) {
    std::function<void(unsigned)> handler;
    {
        std::lock_guard lock(mutex);
        ++beepCount;
        // The handler is copied under the lock and called after it is released, so a slow handler
        // does not block other threads' drive and path calls.
        handler = beepHandler;
    }
    if (handler) handler(type);
}

unsigned MessageBeepCount() {
    std::lock_guard lock(mutex);
    return beepCount;
}

void SetMessageBeepHandler(std::function<void(unsigned type)> handler) {
    std::lock_guard lock(mutex);
    beepHandler = std::move(handler);
}

} // namespace win16
