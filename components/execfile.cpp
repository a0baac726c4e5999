#include "components/execfile.h"

#include "vcl/forms.h"
#include "win16/shell.h"

#include <chrono>
#include <thread>

namespace {
std::uintptr_t MainWindowHandle() {
    if (Application != nullptr && Application->MainForm() != nullptr)
        return reinterpret_cast<std::uintptr_t>(Application->MainForm());
    return 0;
}
} // namespace

std::uint16_t RunProgram(const std::string& fileName, const std::string& params,
                         const std::string& dir, std::int16_t showCmd) {
    return win16::ShellExecute(MainWindowHandle(), "", fileName, params, dir, showCmd);
}

std::uint16_t RunProgram(const std::string& fileName, const std::vector<std::string>& args,
                         const std::string& dir, std::int16_t showCmd) {
    return win16::ShellExecuteArgs(MainWindowHandle(), "", fileName, args, dir, showCmd);
}

std::int16_t ShowCommandOf(TWindowStyle style) {
    switch (style) {
    case TWindowStyle::wsNormal:
        return win16::SW_SHOWNORMAL;
    case TWindowStyle::wsMinimize:
        return win16::SW_SHOWMINIMIZED;
    case TWindowStyle::wsMaximize:
        return win16::SW_SHOWMAXIMIZED;
    case TWindowStyle::wsHide:
        return win16::SW_HIDE;
    case TWindowStyle::wsMinNoActivate:
        return win16::SW_SHOWMINNOACTIVE;
    case TWindowStyle::wsShowNoActivate:
        return win16::SW_SHOWNA;
    }
    return win16::SW_SHOWNORMAL;
}

bool TExecFile::Execute() {
    const std::int16_t show = ShowCommandOf(windowStyle_);
    if (oneArgument_) {
        std::vector<std::string> args;
        if (!parameters_.empty()) args.push_back(parameters_);
        Instance = RunProgram(fileName_, args, filePath_, show);
    } else {
        Instance = RunProgram(fileName_, parameters_, filePath_, show);
    }
    if (Instance <= 32) {
        if (OnFail) OnFail(this);
        return false;
    }
    if (wait_) WaitForEnd();
    return true;
}

// Every waiting message is handled between two looks at the module's usage, so the program's
// windows keep painting and its timers and controls keep running. A pause between passes keeps
// the wait from spinning the processor; the end is still noticed within a few milliseconds.
void TExecFile::WaitForEnd() {
    for (;;) {
        Application->ProcessMessages();
        if (Application->Terminated()) Halt(Application->ExitCode());
        if (win16::GetModuleUsage(Instance) == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Application->ProcessMessages();
}
