#include "knowledge_base/commands/openfile.h"

#include "knowledge_base/helpcontext.h"
#include "components/helpers.h"
#include "knowledge_base/forms/waitendapp.h"
#include "knowledge_base/globals.h"
#include "vcl/dialogs.h"
#include "vcl/inifiles.h"
#include "vcl/sysutils.h"

namespace {

const char* const kBlankLine = "\r\n\r\n";

std::string FileNamePart(const std::string& path) {
    const auto sep = path.find_last_of("\\:");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

bool IsProgramExtension(const std::string& ext) {
    return ext == "EXE" || ext == "COM" || ext == "BAT" || ext == "PIF";
}

} // namespace

std::string OpenFileExtension(const std::string& path) {
    const std::string name = FileNamePart(path);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    return UpperCase(name.substr(dot + 1)).substr(0, 3);
}

void OpenFileWithApplication(const std::string& path) {
    if (!FileExists(path)) {
        MessageDlg(PickText("Impossible de trouver le fichier :", "Cannot find file:") +
                       kBlankLine + path,
                   mtError, {mbOK}, 0);
        return;
    }
    const std::string ext = OpenFileExtension(path);
    std::string program;
    std::string params;
    if (IsProgramExtension(ext)) {
        program = path;
    } else {
        TIniFile winIni("WIN.INI");
        const std::string value = winIni.ReadString("Extensions", ext, "");
        if (value.empty()) {
            MessageDlg(UpperCase(path) + kBlankLine +
                           PickText("Type de fichier inconnu.", "File type unknown."),
                       mtError, {mbOK, mbHelp}, hcUnknownType);
            return;
        }
        // What follows the first blank is the association's file pattern, not needed here.
        const auto blank = value.find(' ');
        program = blank == std::string::npos ? std::string() : value.substr(0, blank);
        params = path;
    }
    TExecFile* launcher = frmWaitEndApp->ExecFile1;
    launcher->SetFileName(program);
    launcher->SetParameters(params);
    // The path reaches the program whole, whatever its name holds (blanks, quotes, a dash).
    launcher->SetParametersAsOneArgument(true);
    launcher->SetFilePath("");
    launcher->SetWait(true);
    SetBusyCursor(true);
    frmWaitEndApp->ShowModal();
}

std::string MakeTempViewName(const std::string& path) {
    const auto sep = path.find_last_of("\\:");
    const std::string dir = sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
    const std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    const auto dot = name.find('.');
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    const std::string base = ("~" + name.substr(0, dot)).substr(0, 8);
    return dir + base + ext;
}

void ShowCannotAccessFile(const std::string& path) {
    MessageDlg(PickText("Impossible d'acc\xE9"
                        "der au fichier :",
                        "Cannot access file:") +
                   kBlankLine + UpperCase(path),
               mtError, {mbOK, mbHelp}, hcCannotAccess);
}

std::string AnnexNameForOpening(const std::string& internalName, const std::string& originalName) {
    const std::string kept = ExtractFileExt(internalName);
    const std::string full = ExtractFileExt(FileNamePart(originalName));
    // Only a cut of the original's own extension is restored; anything else stays as stored.
    if (kept.size() < 2 || full.size() <= kept.size() ||
        UpperCase(full.substr(0, kept.size())) != UpperCase(kept))
        return internalName;
    return internalName.substr(0, internalName.size() - kept.size()) + full;
}

void OpenSavedAnnex(const std::string& annexPath, const std::string& originalName) {
    const std::string internalName = FileNamePart(annexPath);
    const std::string name = AnnexNameForOpening(internalName, originalName);
    if (name == internalName || !FileExists(annexPath)) return OpenFileWithApplication(annexPath);
    const std::string copy = MakeTempViewName(TempDir + name);
    CopyFileContents(annexPath, copy);
    OpenFileWithApplication(copy);
    DeleteFile(copy);
}
