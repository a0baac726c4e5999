#pragma once
// The program launcher: RunProgram and the TExecFile component.

#include "vcl/classes.h"

#include <cstdint>
#include <string>
#include <vector>

// Starts a program or opens a document through the shell, with the main form as parent;
// yields the shell's result unchanged: an instance handle above 32, else the error code.
// Each string is handed over whole: the host has no 80-byte buffers to fit.
std::uint16_t RunProgram(const std::string& fileName, const std::string& params,
                         const std::string& dir, std::int16_t showCmd);
// The same with the parameters given as the program's arguments, each handed over whole.
std::uint16_t RunProgram(const std::string& fileName, const std::vector<std::string>& args,
                         const std::string& dir, std::int16_t showCmd);

// Scoped, because the form's window state has a wsNormal of its own.
enum class TWindowStyle {
    wsNormal,
    wsMinimize,
    wsMaximize,
    wsHide,
    wsMinNoActivate,
    wsShowNoActivate
};

// The show command that each window style gives the started program.
std::int16_t ShowCommandOf(TWindowStyle style);

class TExecFile : public TComponent {
public:
    using TComponent::TComponent;

    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& s) { fileName_ = s; }
    const std::string& FilePath() const { return filePath_; }
    void SetFilePath(const std::string& s) { filePath_ = s; }
    const std::string& Parameters() const { return parameters_; }
    void SetParameters(const std::string& s) { parameters_ = s; }
    // Parameters handed to the program as its one argument, exactly as written (a file name
    // holding blanks or quotes), instead of a command line that the program splits.
    bool ParametersAsOneArgument() const { return oneArgument_; }
    void SetParametersAsOneArgument(bool one) { oneArgument_ = one; }
    bool Wait() const { return wait_; }
    void SetWait(bool wait) { wait_ = wait; }
    TWindowStyle WindowStyle() const { return windowStyle_; }
    void SetWindowStyle(TWindowStyle style) { windowStyle_ = style; }
    TNotifyEvent OnFail;

    // Starts FileName; with Wait, returns only once no copy of the started program is left
    // running, keeping the program's messages flowing meanwhile. False when the start failed.
    bool Execute();
    // The shell's result of the last Execute, widened without sign (0 before the first one).
    std::int32_t GetInstance() const { return Instance; }

private:
    std::string fileName_;
    std::string filePath_;
    std::string parameters_;
    bool wait_ = false;
    bool oneArgument_ = false;
    TWindowStyle windowStyle_ = TWindowStyle::wsNormal;
    std::uint16_t Instance = 0;

    void WaitForEnd();
};
