#pragma once
// The help viewer: WinHelp's commands on the program's help file.

#include <cstdint>
#include <functional>
#include <string>

namespace help {

inline constexpr unsigned HELP_CONTEXT = 0x0001;
inline constexpr unsigned HELP_QUIT = 0x0002;
inline constexpr unsigned HELP_CONTENTS = 0x0003;

// Opens the viewer on `helpFile` at a context (HELP_CONTEXT), at the contents topic
// (HELP_CONTENTS) or closes it (HELP_QUIT). `helpFile` is a bare name (looked for beside the
// running program), a DOS path or a host path. The viewer is a window of its own: the call
// returns at once. A file or context that cannot be shown gives the viewer's own message and
// false.
bool WinHelp(const std::string& helpFile, unsigned command, std::uint32_t data);

// While a hook is installed, WinHelp hands every request to it instead of showing anything
// (the scripted user records help requests this way). Yields the hook it replaces.
using HelpHook =
    std::function<bool(const std::string& helpFile, unsigned command, std::uint32_t data)>;
HelpHook SetHelpHook(HelpHook hook);

// What the viewer shows now, for tests and for the program's own checks.
struct ViewerState {
    bool visible = false;
    std::uint32_t context = 0; // 0: no topic shown
    std::string topicTitle;
    std::string message; // the last message the viewer gave, empty when none
};
ViewerState CurrentViewerState();

// Back to no viewer at all (closes its window and its message).
void ResetViewer();

// Where a help file name leads on the host; empty when it leads nowhere.
std::string ResolveHelpFile(const std::string& helpFile);

} // namespace help
