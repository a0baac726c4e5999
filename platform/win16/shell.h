#pragma once
// Starting programs and opening documents the way the Windows shell does, on host processes.

#include <cstdint>
#include <string>
#include <vector>

namespace win16 {

using HINSTANCE16 = std::uint16_t;

// Show commands of ShowWindow / ShellExecute.
enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
};

// ShellExecute's results of 32 or less.
enum : HINSTANCE16 {
    SE_ERR_OOM = 0,
    SE_ERR_FNF = 2, // file not found
    SE_ERR_PNF = 3, // path not found
    SE_ERR_ACCESSDENIED = 5,
    SE_ERR_OOM8 = 8,
    SE_ERR_INVALIDEXE = 11, // not a program the host can run
    SE_ERR_NOASSOC = 31,    // no program associated with the document's type
};

// The environment variable through which a started program receives its show command
// (what WinMain's nCmdShow carries on Windows).
inline constexpr const char* kShowCommandVariable = "VKWIN_CMDSHOW";

// Starts `file` (a DOS path or a bare name) and yields an instance handle above 32, or the
// Windows error code. Programs (the extensions of WIN.INI [windows] Programs=, EXE COM BAT PIF
// by default) run directly with `params` split as a Windows run time splits a command line;
// any other document starts the program that WIN.INI [Extensions] associates with its
// extension, with the document as its only argument. Nothing passes through a shell.
// `op` empty or "open" opens; `parent` is accepted for the caller's shape and not used.
HINSTANCE16 ShellExecute(std::uintptr_t parent, const std::string& op, const std::string& file,
                         const std::string& params, const std::string& dir, int show);
// The same with the program's arguments given one by one, each reaching it whole and unchanged
// (a document's name with blanks or quotes, say); a document still gets itself alone.
HINSTANCE16 ShellExecuteArgs(std::uintptr_t parent, const std::string& op,
                             const std::string& file, const std::vector<std::string>& args,
                             const std::string& dir, int show);

// How many processes of the program that `instance` started are still running, counting only
// those that ShellExecute started. 0 for an unknown instance.
int GetModuleUsage(HINSTANCE16 instance);

// Splits a command line as a Windows C run time does: blanks and tabs separate arguments,
// double quotes group, backslashes are literal except before a quote.
std::vector<std::string> SplitCommandLine(const std::string& line);

// The extension that decides how a file is started: the text after the last "." of its last
// path component, folded to upper case, cut to three characters as in an 8.3 name.
std::string ShellExtension(const std::string& path);

} // namespace win16
