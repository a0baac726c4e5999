/*
 * Opens, creates and closes databases, switches the main window between its two faces and keeps
 * the list of recent databases. The global DatabaseDir carries the state: empty means that none is
 * open. Opening and creating first ask for a directory, then leave the open database, and only
 * then set DatabaseDir and open the new one. Creating unpacks a template into the directory before
 * that. A successful opening also updates the recent list, its file and the two menus that show
 * it.
 */
#include "knowledge_base/commands/dbcommands.h"

#include "knowledge_base/helpcontext.h"
#include "components/helpers.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/dbtemplate.h"
#include "knowledge_base/database/recentlist.h"
#include "knowledge_base/settings.h"
#include "knowledge_base/forms/getdb.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/filectrl.h"
#include "vcl/menus.h"
#include "vcl/sysutils.h"
#include "win16/atomicfile.h"
#include "win16/files.h"

#include <array>
#include <climits>
#include <exception>

namespace {

const char* const kRecentFile = "VELKARO.LSB";
const char* const kTemplateFile = "DB.BIN";
// Template entries are written in pieces, so that a damaged length costs no memory.
const int32_t kCopyChunk = 64 * 1024;
// Refusal of a template entry that names anything but a plain file: access denied.
const int kRefusedName = 5;
// Raised when an entry claims more bytes than the rest of the template can supply.
const int kReadBeyondEnd = 100;

// Replaced whole or not at all: a copy stopped in the middle of the write keeps the list it had.
void SaveRecentDatabases(TfrmMain& frm) {
    const std::string path = ProgramDir + kRecentFile;
    if (win16::WriteFileAtomic(path, frm.lstLastBases->Text()) != 0)
        throw EFCreateError("Cannot create file " + path);
}

// Entry k of the menu sits at index k - 1. RecentItems2 returns the items of the second menu in
// the same order, so that one loop can fill both.
std::array<TMenuItem*, 5> RecentItems1(TfrmMain& frm) {
    return {frm.mnuLB1Nom1, frm.mnuLB1Nom2, frm.mnuLB1Nom3, frm.mnuLB1Nom4, frm.mnuLB1Nom5};
}

std::array<TMenuItem*, 5> RecentItems2(TfrmMain& frm) {
    return {frm.mnuLB2Nom1, frm.mnuLB2Nom2, frm.mnuLB2Nom3, frm.mnuLB2Nom4, frm.mnuLB2Nom5};
}

std::vector<std::string> LinesOf(const TStrings& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Strings(i));
    return lines;
}

// The new lines come in a vector of their own, so clearing the list first does not lose them.
void SetLines(TStrings& list, const std::vector<std::string>& lines) {
    list.Clear();
    for (const std::string& line : lines)
        list.Add(line);
}

// With no database open this does nothing: the window keeps its face and no setting is written.
void LeaveOpenDatabase(TfrmMain& frm) {
    if (DatabaseDir.empty()) return;
    CloseDatabase(frm);
    ShowNoDatabaseState(frm);
}

// OpenDatabase is given no directory, so DatabaseDir has to be set before the call. Finding it
// empty afterwards is the sign that the opening failed.
void OpenAndShow(TfrmMain& frm, const std::string& dir) {
    DatabaseDir = dir;
    OpenDatabase(frm);
    if (DatabaseDir.empty())
        ShowNoDatabaseState(frm);
    else
        ShowDatabaseOpenedState(frm);
}

// Any result but Cancel counts as consent; the callers then read the directory from
// frmGetDB->DirList.
bool AskDirectory(const std::string& caption) {
    frmGetDB->SetCaption(caption);
    SetBusyCursor(true);
    return frmGetDB->ShowModal() != mrCancel;
}

// Turns a nonzero error code into an exception, so that the calls below can be written in a row.
void Check(int dosError) {
    if (dosError) throw EInOutError(dosError);
}

// Reads the whole file in pieces of at most 16384 bytes. The loop ends on an error or on a read
// that yields 0 bytes, the end of the file. The handle is closed before the error is raised, so a
// failing read does not keep the file open.
std::string ReadTemplate(const std::string& path) {
    win16::HFILE file;
    Check(win16::DosOpen(path, win16::fmOpenRead, file));
    std::string bytes;
    char buffer[16384];
    uint32_t done = 0;
    int error;
    while ((error = win16::DosRead(file, buffer, sizeof buffer, done)) == 0 && done > 0)
        bytes.append(buffer, done);
    win16::DosClose(file);
    Check(error);
    return bytes;
}

// The run time's conversion of a length line: leading blanks, then a 32-bit number.
int32_t LengthOf(const std::string& line) {
    size_t first = line.find_first_not_of(' ');
    // A line of blanks only becomes an empty string, which StrToInt refuses like any other text
    // that is no number.
    long value = StrToInt(first == std::string::npos ? std::string() : line.substr(first));
    // A long may be wider than 32 bits; the check comes before the cast, so 2147483648 is refused
    // instead of turning negative.
    if (value < INT32_MIN || value > INT32_MAX)
        throw EConvertError("'" + line + "' is not a valid integer value");
    return static_cast<int32_t>(value);
}

// Copies the next `length` bytes of the reader into a new file: 150000 bytes go as 65536, 65536
// and 18928. A length of 0 gives an empty file. The first write error stops the loop, the file is
// closed all the same, and that error is reported in preference to one from closing.
void WriteEntry(const std::string& target, TemplatePackReader& reader, int32_t length) {
    win16::HFILE file;
    Check(win16::DosCreate(target, file));
    int error = 0;
    for (int32_t left = length; left > 0 && !error;) {
        std::string chunk = reader.ReadBytes(std::min(left, kCopyChunk));
        uint32_t done = 0;
        error = win16::DosWrite(file, chunk.data(), static_cast<uint32_t>(chunk.size()), done);
        left -= static_cast<int32_t>(chunk.size());
    }
    int closeError = win16::DosClose(file);
    Check(error ? error : closeError);
}

} // namespace

void OpenDatabaseCommand(TfrmMain& frm) {
    if (!AskDirectory("Open database")) return;
    // Reached only after consent, so Cancel leaves the open database as it was.
    LeaveOpenDatabase(frm);
    OpenAndShow(frm, frmGetDB->DirList->Directory());
}

void CreateDatabaseCommand(TfrmMain& frm) {
    // Checked before any dialog: without the template there is nothing to unpack, and the open
    // database stays open.
    if (!FileExists(ProgramDir + kTemplateFile)) {
        MessageDlg(PickText(std::string("Fichier ") + kTemplateFile + " introuvable.",
                            std::string("File ") + kTemplateFile + " not found."),
                   mtError, TMsgDlgButtons{mbOK, mbHelp}, hcTemplateMissing);
        return;
    }
    if (!DatabaseDir.empty()) frmGetDB->DirList->SetDirectory(DatabaseDir);
    if (!AskDirectory("Create database")) return;
    std::string dir = frmGetDB->DirList->Directory();
    // FOLDER.DB alone stands for an existing database; a directory without it is used with no
    // further question.
    if (FileExists(dir + "\\" + "FOLDER.DB") &&
        MessageDlg(PickText("La base de donn\xe9"
                            "es existe d\xe9j\xe0. Voulez-vous la remplacer ?",
                            "Database already exists. Do you want to replace it?"),
                   mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrNo)
        return;
    // The chosen directory may be that of the open database, whose files have to be closed before
    // they are replaced. If the unpacking raises an exception, the opening below is skipped.
    LeaveOpenDatabase(frm);
    CreateDatabaseFiles(dir);
    OpenAndShow(frm, dir);
}

void CloseDatabaseCommand(TfrmMain& frm) {
    CloseDatabase(frm);
    ShowNoDatabaseState(frm);
}

void OpenRecentDatabase(TfrmMain& frm, int k) {
    LeaveOpenDatabase(frm);
    OpenAndShow(frm, RemoveTrailingBackslash(frm.lstLastBases->Strings(k - 1)));
}

void ShowNoDatabaseState(TfrmMain& frm) {
    // Closing here as well lets a caller come with a database still open.
    CloseDatabase(frm);
    frm.PanelAllClient->Hide();
    frm.SetMenu(frm.SecondMenu);
    SaveDatabaseName();
}

void ShowDatabaseOpenedState(TfrmMain& frm) {
    frm.SetMenu(frm.MainMenu);
    frm.PanelAllClient->Show();
    // A settings or recent-list file that refuses to be written is reported once the window
    // has its opened face all the same: the recent list is kept and the first-time notice goes.
    std::exception_ptr refused;
    // Runs one write and keeps the first exception only; later ones are dropped and the steps in
    // between go on.
    auto settingsWrite = [&refused](const auto& write) {
        try {
            write();
        } catch (const std::exception&) {
            if (!refused) refused = std::current_exception();
        }
    };
    settingsWrite(SaveDatabaseName);
    std::vector<std::string> recent = LinesOf(*frm.lstLastBases);
    // Without the trailing backslash "C:\DATA\" and "C:\DATA" enter the list as the same text.
    PushRecentDatabase(recent, RemoveTrailingBackslash(DatabaseDir));
    SetLines(*frm.lstLastBases, recent);
    settingsWrite([&frm] { SaveRecentDatabases(frm); });
    UpdateRecentDatabaseMenus(frm);
    frm.PnlFirstTime->Hide();
    settingsWrite(ClearFirstTime);
    if (refused) std::rethrow_exception(refused);
}

void LoadRecentDatabases(TfrmMain& frm) {
    frm.lstLastBases->Clear();
    // No file yet simply means an empty list.
    if (!FileExists(ProgramDir + kRecentFile)) return;
    TStringList lines;
    lines.LoadFromFile(ProgramDir + kRecentFile);
    SetLines(*frm.lstLastBases, CleanRecentList(LinesOf(lines)));
}

void UpdateRecentDatabaseMenus(TfrmMain& frm) {
    // With three databases the entries 1 to 3 are shown, 4 and 5 are hidden and the separators
    // stay; with none the separators go too.
    int n = std::min(frm.lstLastBases->Count(), static_cast<int>(kMaxRecentDatabases));
    frm.mnuLB1Tiret->SetVisible(n > 0);
    frm.mnuLB2Tiret->SetVisible(n > 0);
    std::array<TMenuItem*, 5> items1 = RecentItems1(frm), items2 = RecentItems2(frm);
    for (int k = 1; k <= 5; ++k) {
        bool shown = k <= n;
        for (TMenuItem* item : {items1[k - 1], items2[k - 1]}) {
            item->SetVisible(shown);
            // A hidden entry may have no line in the list, so its caption is left alone.
            if (shown)
                item->SetCaption("&" + std::to_string(k) + " " + frm.lstLastBases->Strings(k - 1));
        }
    }
}

bool CreateDatabaseFiles(const std::string& dir) {
    SetBusyCursor(true);
    DeleteFile(dir + "\\" + "OUTLINE.VKO");
    TemplatePackReader reader(ReadTemplate(ProgramDir + kTemplateFile));
    // An entry is a name line, a length line and that many bytes; the end line stands in place of
    // a name. Length and name are checked before any file of the entry is touched: one that claims
    // 5000 bytes with 300 left raises the error first. Entries already written stay in the
    // directory.
    for (;;) {
        std::string name = reader.ReadLine();
        if (name == kTemplateEndLine) break;
        std::string fileName = TrimBlanks(name);
        int32_t length = LengthOf(reader.ReadLine());
        if (!reader.CanHold(length)) throw EInOutError(kReadBeyondEnd);
        // Nothing of a template may land outside the database directory.
        if (!IsPlainFileName(fileName)) throw EInOutError(kRefusedName);
        // A journal left by a crashed copy would be played back into the fresh table.
        for (const char* companion : {"-journal", "-wal", "-shm"})
            DeleteFile(dir + "\\" + fileName + companion);
        WriteEntry(dir + "\\" + fileName, reader, length);
    }
    SetBusyCursor(false);
    return true;
}

void TfrmMain::mnuOpenDb2Click(TObject*) {
    OpenDatabaseCommand(*this);
}
void TfrmMain::mnuCreerDatabase2Click(TObject*) {
    CreateDatabaseCommand(*this);
}
void TfrmMain::mnuCloseDatabaseClick(TObject*) {
    CloseDatabaseCommand(*this);
}
// The five handlers differ only in the place, counted from 1, that they pass on.
void TfrmMain::mnuLB1Nom1Click(TObject*) {
    OpenRecentDatabase(*this, 1);
}
void TfrmMain::mnuLB1Nom2Click(TObject*) {
    OpenRecentDatabase(*this, 2);
}
void TfrmMain::mnuLB1Nom3Click(TObject*) {
    OpenRecentDatabase(*this, 3);
}
void TfrmMain::mnuLB1Nom4Click(TObject*) {
    OpenRecentDatabase(*this, 4);
}
void TfrmMain::mnuLB1Nom5Click(TObject*) {
    OpenRecentDatabase(*this, 5);
}
