#pragma once
// Program Manager items mirrored as freedesktop desktop entries, so that what a setup program
// puts into a group shows in the host's application menu.

#include <string>
#include <vector>

namespace progman {

// $XDG_DATA_HOME/applications (default ~/.local/share/applications), without a trailing "/".
std::string DesktopEntryDirectory();
// "vkwin-<group>-<caption>.desktop", both folded to lower-case letters, digits and "-".
std::string DesktopEntryFileName(const std::string& group, const std::string& caption);

// The host command an item's DOS command line stands for: a program (EXE, COM, BAT) runs by
// its host path with the line's arguments, any other file opens with the desktop's opener.
// A machine root chosen through VKWIN_ROOT travels with the command. Empty when the program's
// drive does not exist.
std::vector<std::string> ItemCommand(const std::string& dosCommandLine);

// The Exec value of an argument vector (UTF-8), as it is written in the file: each argument
// with a reserved character in double quotes (", `, $ and \ escaped), "%" doubled, and the
// string escapes of the value applied last.
std::string ExecValue(const std::vector<std::string>& argv);

// Writes (replacing) or removes the entry of an item; false when the file cannot be written.
// The caption and the group are ANSI.
bool WriteDesktopEntry(const std::string& group, const std::string& caption,
                       const std::vector<std::string>& command);
void RemoveDesktopEntry(const std::string& group, const std::string& caption);

} // namespace progman
