/*
 * Carries out the whole installation. FormCreate checks Windows, finds the source directory and
 * reads the size file, then enables a timer whose one tick runs the rest: path dialog,
 * directories, file copying, the database engine and the program group. The steps share SourceDir,
 * SourceDrive and TargetDir, so FormCreate must come before ValidateTargetPath, and that before
 * any copying. Failures during the tick end in AbortSetup, which does not return.
 */
#include "installer/main.h"

#include "installer/canclstp.h"
#include "installer/getpath.h"
#include "installer/progress.h"
#include "installer/bdeabsen.h"
#include "installer/bdenotdk.h"
#include "installer/bdepres.h"

#include "components/execfile.h"
#include "components/helpers.h"

#include "lz/lzexpand.h"
#include "progman/ddeman.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/gauges.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"
#include "vcl/textfile.h"
#include "win16/machine.h"

#include <climits>

TFormHolder<TfrmMain> frmMain;
std::string SourceDir;
std::string SourceDrive;
std::string TargetDir;
std::int32_t TotalInstallSize = 0;

namespace {

// Both names are bare: CopyInstallFiles puts SourceDir before the first and TargetDir before the
// second.
struct InstallFile {
    const char* source;
    const char* target;
};

// In the order of expansion; DB.BIN must lie beside VELKARO.EXE for Create database.
constexpr InstallFile kInstallFiles[] = {
    {"DB.BI_", "DB.BIN"},           {"README.TXT", "README.TXT"},
    {"FILE_ID.DIZ", "FILE_ID.DIZ"}, {"VELKARO.EX_", "VELKARO.EXE"},
    {"VELKARO.HL_", "VELKARO.HLP"},
};

// The characters a target path may hold, case included.
const std::string kPathCharacters =
    "!#$%&'\\:()-0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_`{}~."
    "\xFC\xE4\xF6\xC4\xD6\xDC\xDF";

void ShowError(const std::string& french, const std::string& english) {
    MessageDlg(PickText(french, english), mtError, {mbOK}, 0);
}

// Closes the link before AbortSetup, because nothing after that call runs.
void GroupFailed() {
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and the "e" of "er" is one.
    ShowError("Impossible de cr\xE9" "er le groupe de programmes 'Velkaro'",
              "Cannot create program group 'Velkaro'");
    frmMain->DdeClientConv->CloseLink();
    AbortSetup();
}

// The leading decimal number of a line, after blanks; 0 when there is none or it overflows.
std::int32_t ReadNumber(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    bool negative = line[i] == '-';
    if (line[i] == '-' || line[i] == '+') ++i;
    long long value = 0;
    bool any = false;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        // Tested after each digit, so value never exceeds 2147483647 before the next
        // multiplication and cannot overflow long long. "1234 KB" gives 1234, "2147483648" gives
        // 0.
        if (value > INT32_MAX) return 0;
        any = true;
    }
    return any ? static_cast<std::int32_t>(negative ? -value : value) : 0;
}

// False when the file cannot be opened.
bool ReadTotalInstallSize(const std::string& fileName) {
    TextFile f;
    AssignFile(f, fileName);
    try {
        Reset(f);
    } catch (const EInOutError&) {
        return false;
    }
    std::string line;
    try {
        Readln(f, line);
    } catch (const EInOutError&) {
        // An unreadable first line counts as empty: the size becomes 0 and the function still
        // returns true.
        line.clear();
    }
    TotalInstallSize = ReadNumber(line);
    try {
        CloseFile(f);
    } catch (const EInOutError&) {
    }
    return true;
}

} // namespace

TfrmMain::TfrmMain(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmMain");
    SetBorderStyle(bsNone);
    SetBorderIcons(TBorderIcons());
    SetColor(clBlue);
    // A borderless window keeps its size once shown, so it gets the screen's size as well.
    SetBounds(0, 0, Screen->Width(), Screen->Height());
    SetWindowState(wsMaximized);
    lblTitre = new TLabel(this);
    lblTitre->SetName("lblTitre");
    lblTitre->SetParent(this);
    lblTitre->SetBounds(24, 16, 520, 74);
    lblTitre->SetTransparent(true);
    lblTitre->Font().SetName("Times New Roman");
    lblTitre->Font().SetHeight(-64);
    lblTitre->Font().SetStyle(fsBold);
    lblTitre->Font().SetColor(clAqua);
    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(24, 92, 520, 74);
    Label1->SetTransparent(true);
    Label1->SetFont(lblTitre->Font());
    TimProc = new TTimer(this);
    TimProc->SetName("TimProc");
    // Stays off until FormCreate has set the source paths that the tick needs.
    TimProc->SetEnabled(false);
    TimProc->SetInterval(1);
    DdeClientConv = new TDdeClientConv(this);
    DdeClientConv->SetName("DdeClientConv");
    // With manual connection the link is opened by CreateProgramGroup, not when the form is
    // created.
    DdeClientConv->SetConnectMode(ddeManual);
    DdeClientConv->SetLink("ProgMan", "");
    ExecFile1 = new TExecFile(this);
    ExecFile1->SetName("ExecFile1");
    ExecFile1->SetWait(false);
    ExecFile1->SetFileName("SETBDE.EXE");

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    TimProc->OnTimer = [this](TObject* Sender) { TimProcTimer(Sender); };
}

void TfrmMain::FormCreate(TObject*) {
    if (!IsWindows31OrLater()) {
        ShowError("Cette application n\xE9" "cessite au moins WINDOWS 3.1",
                  "This application needs at least WINDOWS 3.1");
        Halt(0);
    }
    Application->SetTitle("VELKARO Installation");
    lblTitre->SetCaption("VELKARO 1.3");
    Label1->SetCaption("Installation");
    // ExtractFilePath keeps the final backslash, so file names are appended directly.
    // "A:\INSTALL.EXE" gives SourceDir "A:\" and SourceDrive "A:".
    SourceDir = ExtractFilePath(Application->ExeName());
    SourceDrive = SourceDir.substr(0, 2);
    if (!ReadTotalInstallSize(SourceDir + "SIZE.DA_")) {
        ShowError("Impossible de trouver le fichier SIZE.DA_", "Cannot find file SIZE.DA_");
        Halt(0);
    }
    TimProc->SetEnabled(true);
}

void TfrmMain::TimProcTimer(TObject*) {
    // Switched off first: the modal dialogs below handle messages, and a further tick would start
    // a second installation inside this one.
    TimProc->SetEnabled(false);
    frmGetPath->txtPath->SetText("C:\\VELKARO");
    // Past this line TargetDir holds an accepted path, since the dialog gives mrOk only after
    // ValidateTargetPath returned true.
    if (frmGetPath->ShowModal() != mrOk) AbortSetup();
    CreateTargetDirectories();
    CopyInstallFiles();
    frmProgresse->Hide();
    if (IsBdeInstalled()) {
        frmBdePresent->ShowModal();
        CreateProgramGroup();
        Halt(0);
    }
    // The files are already copied at this point; this branch ends by closing the form and creates
    // no program group.
    if (!FileExists(SourceDir + "SETBDE.EXE")) {
        frmBdeNotOnDisk->ShowModal();
        Close();
        return;
    }
    if (frmBdeAbsent->ShowModal() == mrCancel) AbortSetup();
    CreateProgramGroup();
    if (StartBdeSetup(SourceDir + "SETBDE.EXE", RemoveTrailingBackslash(TargetDir))) {
        Repaint();
        Close();
        return;
    }
    ShowError("Impossible de trouver le fichier " + SourceDir + "SETBDE.EXE",
              "Cannot find file " + SourceDir + "SETBDE.EXE");
    AbortSetup();
}

bool IsWindows31OrLater() {
    // The low word holds the major version in its low byte and the minor in its high byte. Windows
    // 3.1 reports 0x0A03, so major is 3 and minor 10, which passes; 3.0 has minor 0 and fails.
    const std::uint16_t version = static_cast<std::uint16_t>(win16::GetVersion() & 0xFFFF);
    const unsigned major = version & 0xFF;
    const unsigned minor = version >> 8;
    return major > 3 || (major == 3 && minor >= 1);
}

// Completes the path in TargetDir step by step and then checks it, so TargetDir is overwritten
// even when the result is false. With SourceDrive "A:", "\APPS" becomes "A:\APPS\", "C:APPS"
// becomes "C:\APPS\", and an empty path becomes "A:\".
bool ValidateTargetPath(const std::string& path) {
    TargetDir = RemoveTrailingBackslash(TrimBlanks(path)) + "\\";
    if (TargetDir[0] == '\\') TargetDir = SourceDrive + TargetDir;
    if (TargetDir.find_first_of("*? ") != std::string::npos) return false;
    if (TargetDir.size() < 2 || TargetDir[1] != ':') return false;
    if (TargetDir.size() > 2 && TargetDir[2] != '\\') TargetDir.insert(2, "\\");
    // Selecting the drive serves as the test that it exists, and leaves it the current drive.
    if (win16::SetCurrentDrive(TargetDir[0]) != 0) return false;
    // Three characters are a bare root such as "C:\", with no directory names left to check.
    if (TargetDir.size() == 3) return true;
    if (TargetDir.find("\\\\") != std::string::npos) return false;
    return TargetDir.find_first_not_of(kPathCharacters) == std::string::npos;
}

// Creates one level at a time, parents first. For "C:\APPS\VELKARO\" it makes "C:\APPS", then
// "C:\APPS\VELKARO"; the final backslash leaves rest empty and ends the loop. For a root nothing
// is created.
void CreateTargetDirectories() {
    std::string current = TargetDir.substr(0, 3);
    std::string rest = TargetDir.size() > 3 ? TargetDir.substr(3) : "";
    while (!rest.empty()) {
        const size_t p = rest.find('\\');
        current = RemoveTrailingBackslash(current) + "\\" + rest.substr(0, p);
        rest = p == std::string::npos ? "" : rest.substr(p + 1);
        CreateDir(current);
    }
}

void CopyInstallFiles() {
    frmProgresse->Show();
    // Painted at once, because messages are next handled only after the first file is copied.
    frmProgresse->Repaint();
    for (const InstallFile& file : kInstallFiles)
        CopyInstallFile(SourceDir + file.source, TargetDir + file.target);
}

void CopyInstallFile(const std::string& source, const std::string& target) {
    frmProgresse->lblFrom->SetCaption(source);
    frmProgresse->lblTo->SetCaption(target);
    frmProgresse->lblFrom->Repaint();
    frmProgresse->lblTo->Repaint();
    const int in = lz::LZOpenFile(source, lz::OF_READ);
    if (in < 0) {
        ShowError("Erreur lors de la lecture du fichier " + source,
                  "Error while reading file " + source);
        AbortSetup();
    }
    const int out = lz::LZOpenFile(target, lz::OF_CREATE | lz::OF_WRITE);
    if (out < 0) {
        // The source is closed here because AbortSetup ends the program.
        lz::LZClose(in);
        ShowError("Erreur lors de l'\xE9" "criture du fichier " + target,
                  "Error while writing file " + target);
        AbortSetup();
    }
    // LZCopy expands compressed files and copies others unchanged, so README.TXT takes the same
    // path as VELKARO.EX_. It returns the bytes written, or a negative error code.
    const long written = lz::LZCopy(in, out);
    lz::LZClose(in);
    lz::LZClose(out);
    if (written < 0) {
        ShowError("Erreur lors de la copie du fichier " + ExtractFileName(source),
                  "Erreur while copying file " + ExtractFileName(source));
        AbortSetup();
    }
    // Progress advances by the expanded size, not by the size of the source file.
    frmProgresse->Gauge1->AddProgress(written);
    frmProgresse->Gauge1->Repaint();
    // The Cancel button may run here: its handler ends the program, which must end this
    // sequence too, not return into the next file. ProcessMessages runs it as the user's own.
    Application->ProcessMessages();
    if (Application->Terminated()) Halt(Application->ExitCode());
}

void CreateProgramGroup() {
    TDdeClientConv& conv = *frmMain->DdeClientConv;
    conv.OpenLink();
    // Program Manager activates a group of this name if it exists already, so the items below go
    // into it.
    const std::string group = std::string("[CreateGroup(") + '"' + "Velkaro" + '"' + ")]\r\n";
    if (!conv.ExecuteMacro(group.c_str(), false)) GroupFailed();
    ReplaceProgramItem(TargetDir + "VELKARO.EXE", "Velkaro");
    ReplaceProgramItem(TargetDir + "README.TXT", "README.TXT");
    conv.CloseLink();
}

// Deletes the item before adding it, so that installing again does not leave two with the same
// caption. AddItem is sent only if DeleteItem was accepted.
void ReplaceProgramItem(const std::string& programPath, const std::string& caption) {
    TDdeClientConv& conv = *frmMain->DdeClientConv;
    const std::string remove = std::string("[DeleteItem(") + '"' + caption + '"' + ")]";
    const std::string add = std::string("[AddItem(") + '"' + programPath + '"' + "," + '"' +
                            caption + '"' + ")]";
    if (!conv.ExecuteMacro(remove.c_str(), false) || !conv.ExecuteMacro(add.c_str(), false))
        GroupFailed();
}

bool StartBdeSetup(const std::string& fileName, const std::string& directory) {
    TExecFile& exec = *frmMain->ExecFile1;
    exec.SetFileName(fileName);
    exec.SetFilePath(directory);
    exec.Execute();
    // By the Windows convention for starting programs, values up to 32 are error codes and larger
    // ones are instance handles.
    return exec.GetInstance() > 32;
}

// Halt ends the program, so callers rely on no statement after this call being reached. The
// progress window is hidden first so that only the notice remains in front.
void AbortSetup() {
    if (frmProgresse->Visible()) frmProgresse->Hide();
    frmCancelSetup->ShowModal();
    Halt(0);
}
