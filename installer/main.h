#pragma once
// The setup program's backdrop and its whole sequence: start checks, target directory, file
// expansion, the engine branches and the Program Manager group.

#include "vcl/forms.h"

#include <cstdint>
#include <string>

class TDdeClientConv;
class TExecFile;
class TLabel;
class TTimer;

class TfrmMain : public TForm {
public:
    explicit TfrmMain(TComponent* AOwner);

    TLabel* lblTitre;
    TLabel* Label1;
    TTimer* TimProc;
    TDdeClientConv* DdeClientConv;
    TExecFile* ExecFile1;

    void FormCreate(TObject* Sender);
    void TimProcTimer(TObject* Sender);
};

extern TFormHolder<TfrmMain> frmMain;

// Directory of the running setup program with its "\", its drive ("C:"), the target
// directory with its "\", and the gauge's maximum read from "SIZE.DA_".
extern std::string SourceDir;
extern std::string SourceDrive;
extern std::string TargetDir;
extern std::int32_t TotalInstallSize;

bool IsWindows31OrLater();
// Leaves the normalised path in TargetDir and yields whether it is acceptable.
bool ValidateTargetPath(const std::string& path);
// Creates the directories of TargetDir level by level; failures are not reported.
void CreateTargetDirectories();
void CopyInstallFiles();
void CopyInstallFile(const std::string& source, const std::string& target);
void CreateProgramGroup();
void ReplaceProgramItem(const std::string& programPath, const std::string& caption);
bool StartBdeSetup(const std::string& fileName, const std::string& directory);
// Shows the failure notice and ends the program; nothing done so far is undone.
[[noreturn]] void AbortSetup();
