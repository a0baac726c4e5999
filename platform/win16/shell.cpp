/*
 * Turns DOS-style start requests into host processes and keeps a table of the children.
 * ShellExecute splits its parameter line and hands over to ShellExecuteArgs, which settles the
 * working directory, then lets the file's extension decide between running the file itself and
 * running the program WIN.INI associates with it. The Locate functions deliver a host path through
 * a reference and return a code of 32 or less on failure, which goes straight back to the caller.
 * Spawn enters each child in startedTable under a 16-bit handle; exits are noticed only when Spawn
 * or GetModuleUsage calls ReapLocked.
 */
#include "win16/shell.h"

#include "win16/ansi.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace win16 {
namespace {

// The entry outlives its process, so a handle still names its module after the exit, until
// AllocateInstanceLocked gives the number away again.
struct Started {
    pid_t pid = 0;
    std::string module; // canonical host path of the program
    bool running = true;
};

// Guards startedTable and nextInstance. The functions ending in Locked expect the caller to hold
// it; they do not take it themselves.
std::mutex tableMutex;
std::map<HINSTANCE16, Started> startedTable;
HINSTANCE16 nextInstance = 0x0100;

// What the look-ups below yield when they found what they looked for: above 32, as a result
// of ShellExecute that is no error.
constexpr HINSTANCE16 kLocated = 33;

bool HasPathPart(const std::string& name) {
    return name.find_first_of("\\/:") != std::string::npos;
}

bool IsHostFile(const std::string& host) {
    struct stat st {};
    return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsHostDir(const std::string& host) {
    struct stat st {};
    return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HostParent(const std::string& host) {
    const auto slash = host.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : host.substr(0, slash);
}

// Host path of an existing file named by a DOS path, or the error Windows would give.
HINSTANCE16 LocateFile(const std::string& dos, std::string& host) {
    if (dos.empty()) return SE_ERR_FNF;
    if (HostPath(dos, host) != 0) return SE_ERR_PNF;
    if (IsHostFile(host)) return kLocated;
    // A missing file in an existing directory gives 2, a missing directory gives 3. A name that is
    // itself a directory also ends here and gives 2.
    return IsHostDir(HostParent(host)) ? SE_ERR_FNF : SE_ERR_PNF;
}

std::string ProgramHostDir() {
    char buffer[PATH_MAX];
    // readlink writes no terminating NUL, so the length it returns marks the end of the path.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    return HostParent(std::string(buffer, static_cast<size_t>(n)));
}

// The names a program may have: as written; with ".EXE" when it has no extension (as Windows
// assumes); without ".EXE", the form host programs take.
std::vector<std::string> ProgramNameForms(const std::string& name) {
    // "CALC" gives CALC and CALC.EXE, "CALC.EXE" gives CALC.EXE and CALC, "EDIT.COM" only itself.
    // The size check keeps a bare ".EXE" from yielding an empty name.
    std::vector<std::string> forms{name};
    const std::string ext = ExtractFileExt(name);
    if (ext.empty())
        forms.push_back(name + ".EXE");
    else if (SameTextAscii(ext, ".EXE") && name.size() > ext.size())
        forms.push_back(name.substr(0, name.size() - ext.size()));
    return forms;
}

std::string SearchDosDirectories(const std::vector<std::string>& forms) {
    std::vector<std::string> dirs;
    const std::string programDir = ProgramHostDir();
    if (!programDir.empty()) dirs.push_back(DosPath(programDir));
    dirs.push_back(GetWindowsDirectory());
    dirs.push_back(GetSystemDirectory());
    for (const auto& dir : dirs) {
        if (dir.empty()) continue;
        // All forms are tried in one directory before the next, so the order of the directories
        // outweighs the spelling of the name.
        for (const auto& form : forms) {
            const std::string host = HostPath(dir + "\\" + form);
            if (IsHostFile(host)) return host;
        }
    }
    return {};
}

std::string SearchHostPath(const std::vector<std::string>& forms) {
    const char* path = std::getenv("PATH");
    const std::string list = path ? path : "";
    size_t start = 0;
    // The test is <= so that an empty last element still gets its turn: for "/bin:" the second
    // round has start 5 equal to the size. An empty element means the current directory, and an
    // unset PATH behaves as one empty element.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string dir = end > start ? list.substr(start, end - start) : ".";
        for (const auto& form : forms) {
            const std::string host = dir + "/" + AnsiToUtf8(form);
            if (IsHostFile(host) && ::access(host.c_str(), X_OK) == 0) return host;
        }
        start = end + 1;
    }
    return {};
}

// A program named without a path: the program's directory, the Windows and system
// directories (names matched without regard to case), then the host's PATH (names as written).
std::string SearchProgram(const std::string& name) {
    const auto forms = ProgramNameForms(name);
    const std::string found = SearchDosDirectories(forms);
    return found.empty() ? SearchHostPath(forms) : found;
}

HINSTANCE16 LocateProgram(const std::string& name, std::string& host) {
    if (name.empty()) return SE_ERR_FNF;
    if (HasPathPart(name)) return LocateFile(name, host);
    host = SearchProgram(name);
    if (host.empty()) return SE_ERR_FNF;
    return kLocated;
}

bool IsProgramExtension(const std::string& ext) {
    // The list is folded to upper case because ShellExtension yields upper case and the comparison
    // below is exact. SplitCommandLine serves here merely to cut the list at blanks and TABs.
    const std::string programs =
        UpperAscii(GetProfileString("windows", "Programs", "com exe bat pif"));
    for (const auto& item : SplitCommandLine(programs))
        if (!ext.empty() && item == ext) return true;
    return false;
}

// Takes an errno value, as posix_spawn returns it. Values without a case of their own, such as
// EAGAIN, become 0.
HINSTANCE16 SpawnErrorCode(int err) {
    switch (err) {
    case ENOENT:
        return SE_ERR_FNF;
    case ENOTDIR:
        return SE_ERR_PNF;
    case EACCES:
    case EPERM:
        return SE_ERR_ACCESSDENIED;
    case ENOEXEC:
    case EISDIR:
    case ELIBBAD:
        return SE_ERR_INVALIDEXE;
    case ENOMEM:
    case E2BIG:
        return SE_ERR_OOM8;
    default:
        return SE_ERR_OOM;
    }
}

void ReapLocked() {
    for (auto& [instance, entry] : startedTable) {
        if (!entry.running) continue;
        int status = 0;
        // Waiting for one pid at a time leaves the exit status of children started elsewhere in
        // the process alone. WNOHANG yields 0 while the child runs; ECHILD means there is nothing
        // left to wait for, so the entry counts as ended too.
        const pid_t r = ::waitpid(entry.pid, &status, WNOHANG);
        if (r == entry.pid || (r < 0 && errno == ECHILD)) entry.running = false;
    }
}

// Handles run from 0x0100 to 0xFFFF and then start over. A number whose process still runs is
// skipped; one whose process has ended is freed and reused, so call ReapLocked first to have the
// running flags up to date.
HINSTANCE16 AllocateInstanceLocked() {
    for (;;) {
        HINSTANCE16 candidate = nextInstance++;
        if (nextInstance == 0) nextInstance = 0x0100;
        if (candidate <= 32) continue;
        auto it = startedTable.find(candidate);
        if (it == startedTable.end()) return candidate;
        if (!it->second.running) {
            startedTable.erase(it);
            return candidate;
        }
    }
}

// Resolves symbolic links and "..", so that two spellings of one program compare equal in
// GetModuleUsage. If realpath fails, the path is kept as given.
std::string CanonicalHost(const std::string& host) {
    char buffer[PATH_MAX];
    return ::realpath(host.c_str(), buffer) ? std::string(buffer) : host;
}

std::vector<std::string> ChildEnvironment(int show) {
    std::vector<std::string> env;
    const std::string prefix = std::string(kShowCommandVariable) + "=";
    // An inherited show command is left out before the new one is added; otherwise a program that
    // was itself started this way would pass on two values. With show 7 the child gets
    // VKWIN_CMDSHOW=7 once.
    for (char** e = environ; e && *e; ++e)
        if (std::string(*e).rfind(prefix, 0) != 0) env.emplace_back(*e);
    env.push_back(prefix + std::to_string(show));
    return env;
}

HINSTANCE16 Spawn(const std::string& program, const std::vector<std::string>& args,
                  const std::string& hostDir, int show) {
    std::vector<std::string> argv{program};
    for (const auto& arg : args)
        argv.push_back(AnsiToUtf8(arg));
    // The pointers are collected only once argv is complete: a later push_back could move the
    // strings and leave them dangling. The environment below follows the same order.
    std::vector<char*> argp;
    for (auto& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    auto env = ChildEnvironment(show);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The directory changes in the child alone; the caller's working directory stays as it is.
    if (!hostDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, hostDir.c_str());
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not report through errno.
    const int err =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return SpawnErrorCode(err);

    std::lock_guard lock(tableMutex);
    // Marks finished children first, so that their handles can be given out again.
    ReapLocked();
    const HINSTANCE16 instance = AllocateInstanceLocked();
    startedTable[instance] = Started{pid, CanonicalHost(program), true};
    return instance;
}

// Working directory of the started program: the given one, else the current directory.
HINSTANCE16 LocateDirectory(const std::string& dir, std::string& host) {
    const std::string dos = dir.empty() ? GetCurrentDirectory() : dir;
    // A directory that cannot be mapped and one that does not exist both give 3.
    if (HostPath(dos, host) != 0 || !IsHostDir(host)) return SE_ERR_PNF;
    return kLocated;
}

// The association's program is the value's text before its first blank; the rest is the
// pattern of the file names it takes, which the shell does not need.
std::string AssociatedProgram(const std::string& ext) {
    const std::string value = GetProfileString("Extensions", ext, "");
    // "notepad.exe ^.txt" yields "notepad.exe"; without a blank, find gives npos and the whole
    // value is taken. A missing entry yields the empty string, which ShellExecuteArgs reports as
    // 31.
    return value.substr(0, value.find(' '));
}

} // namespace

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A run of backslashes: literal, unless a quote follows; then each pair is one backslash and
// an odd one out makes the quote literal.
void TakeBackslashes(const std::string& line, size_t& i, std::string& arg) {
    size_t slashes = 0;
    while (i < line.size() && line[i] == '\\') {
        ++slashes;
        ++i;
    }
    if (i >= line.size() || line[i] != '"') {
        arg.append(slashes, '\\');
        return;
    }
    arg.append(slashes / 2, '\\');
    if (slashes % 2 == 1) {
        arg += '"';
        ++i;
    }
}

// Quotes may open and close in the middle of an argument: a"b c"d becomes ab cd. An unclosed quote
// takes the rest of the line. On return i stands on a blank or at the end of the line.
std::string TakeArgument(const std::string& line, size_t& i) {
    std::string arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
        if (line[i] == '\\') {
            TakeBackslashes(line, i, arg);
        } else if (line[i] == '"') {
            // Inside quotes, a doubled quote stands for one.
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                arg += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            ++i;
        } else {
            arg += line[i++];
        }
    }
    return arg;
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> args;
    size_t i = 0;
    for (;;) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size()) return args;
        // The result is stored even when empty, so that a quoted empty string remains an argument.
        args.push_back(TakeArgument(line, i));
    }
}

std::string ShellExtension(const std::string& path) {
    const auto start = path.find_last_of("\\/:");
    const std::string name = start == std::string::npos ? path : path.substr(start + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    // "page.html" gives "HTM". A final dot, or a dot that occurs only in a directory name, gives
    // the empty string.
    return UpperAscii(name.substr(dot + 1, 3));
}

HINSTANCE16 ShellExecute(std::uintptr_t parent, const std::string& op, const std::string& file,
                         const std::string& params, const std::string& dir, int show) {
    return ShellExecuteArgs(parent, op, file, SplitCommandLine(params), dir, show);
}

HINSTANCE16 ShellExecuteArgs(std::uintptr_t /*parent*/, const std::string& op,
                             const std::string& file, const std::vector<std::string>& args,
                             const std::string& dir, int show) {
    if (!op.empty() && !SameTextAscii(op, "open")) return SE_ERR_NOASSOC;
    std::string hostDir;
    // Checked before the file, so a bad directory gives 3 even when the file is missing as well.
    if (const auto r = LocateDirectory(dir, hostDir); r <= 32) return r;
    const std::string ext = ShellExtension(file);
    if (IsProgramExtension(ext)) {
        std::string program;
        if (const auto r = LocateProgram(file, program); r <= 32) return r;
        return Spawn(program, args, hostDir, show);
    }
    std::string document;
    // The host path is needed only to prove that the document exists; the program receives the
    // name as the caller wrote it.
    if (const auto r = LocateFile(file, document); r <= 32) return r;
    const std::string associated = AssociatedProgram(ext);
    // This comes after the file check: a missing document reports 2 or 3, and 31 is left for one
    // that exists but has no association.
    if (ext.empty() || associated.empty()) return SE_ERR_NOASSOC;
    std::string program;
    if (const auto r = LocateProgram(associated, program); r <= 32) return r;
    return Spawn(program, {file}, hostDir, show);
}

int GetModuleUsage(HINSTANCE16 instance) {
    std::lock_guard lock(tableMutex);
    ReapLocked();
    const auto it = startedTable.find(instance);
    if (it == startedTable.end()) return 0;
    int count = 0;
    // Compares modules, not handles: with two copies running, either handle gives 2, and once one
    // has ended, either gives 1, as long as the ended entry is still in the table.
    for (const auto& [other, entry] : startedTable)
        if (entry.running && entry.module == it->second.module) ++count;
    return count;
}

} // namespace win16
