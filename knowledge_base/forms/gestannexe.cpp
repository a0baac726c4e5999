/*
 * Lists the annexes of a topic and lets the user view, run or copy them. Two parallel lists carry
 * the data: row i of lstAnnexe shows the original name and string i of lstInternalName names the
 * file in AnnexDir, so both must be filled in the same order before the dialog is shown. View and
 * Execute act on the current row, Copy on the selected rows. Each of them checks that the file is
 * reachable before touching it, and what leaves the directory is always a copy under the original
 * name or one the user picks.
 */
#include "knowledge_base/forms/gestannexe.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/commands/annex_viewer.h"
#include "knowledge_base/database/dbtemplate.h"
#include "knowledge_base/commands/openfile.h"
#include "knowledge_base/forms/bmpedit.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/pathcopy.h"
#include "knowledge_base/forms/textedit.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"
#include "components/tablist.h"

#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/filectrl.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

TFormHolder<TfrmGestAnnexe> frmGestAnnexe;

namespace {


// Removes a file however the step that needed it ends.
class TempCopy {
public:
    explicit TempCopy(std::string path) : path_(std::move(path)) {}
    // Runs on an exception too, so a half-written copy is removed as well.
    ~TempCopy() { DeleteFile(path_); } // the result does not matter
    // Two objects with the same path would delete the file while one of them still needs it.
    TempCopy(const TempCopy&) = delete;
    TempCopy& operator=(const TempCopy&) = delete;

private:
    std::string path_;
};

} // namespace

TfrmGestAnnexe::TfrmGestAnnexe(TComponent* AOwner) : TOncePerShowingForm(AOwner) {
    SetName("frmGestAnnexe");
    SetupEntryDialog(*this, hcAnnexes, 521, 249);
    lstAnnexe = Place<TTabListBox>(this, this, "lstAnnexe", 8, 8, 401, 233);
    lstAnnexe->SetMultiSelect(true);
    lstAnnexe->SetTabPercentages("30");
    lstInternalName = std::make_unique<TStringList>();
    int top = 8;
    // Stacks the buttons downwards, each 27 high plus its gap: the tops are 8, 41, 86, 119, 152
    // and 197. The order of the calls is therefore the order on screen.
    auto button = [this, &top](const char* name, int gapAfter) {
        auto* b = Place<TButton>(this, this, name, 421, top, 92, 27);
        top += 27 + gapAfter;
        return b;
    };
    btnFermer = button("btnFermer", 6);
    btnAide = button("btnAide", 18);
    btnVoir = button("btnVoir", 6);
    btnExecuter = button("btnExecuter", 6);
    btnCopier = button("btnCopier", 18);
    btnSelectAll = button("btnSelectAll", 0);
    btnFermer->SetModalResult(mrOk);
    btnFermer->SetDefault(true);
    SaveDialog = new TSaveDialog(this);
    SaveDialog->SetOptions(ofOverwritePrompt | ofPathMustExist | ofHideReadOnly | ofShowHelp);

    // Turns a member function into an event handler. The returned lambda holds its own copies of
    // this and the handler, so it stays valid after the constructor ends.
    auto on = [this](void (TfrmGestAnnexe::*handler)(TObject*)) {
        return [this, handler](TObject* s) { (this->*handler)(s); };
    };
    OnCreate = on(&TfrmGestAnnexe::FormCreate);
    OnActivate = on(&TfrmGestAnnexe::FormActivate);
    lstAnnexe->OnDblClick = on(&TfrmGestAnnexe::btnExecuterClick);
    btnAide->OnClick = on(&TfrmGestAnnexe::btnAideClick);
    btnVoir->OnClick = on(&TfrmGestAnnexe::btnVoirClick);
    btnExecuter->OnClick = on(&TfrmGestAnnexe::btnExecuterClick);
    btnCopier->OnClick = on(&TfrmGestAnnexe::btnCopierClick);
    btnSelectAll->OnClick = on(&TfrmGestAnnexe::btnSelectAllClick);
}

// Defined here, where the owned lists' class is complete.
TfrmGestAnnexe::~TfrmGestAnnexe() = default;

void TfrmGestAnnexe::FormCreate(TObject*) {
    SetCaption("Annex");
    btnFermer->SetCaption("&Close");
    btnAide->SetCaption("&Help");
    btnVoir->SetCaption("&View");
    btnExecuter->SetCaption("&Execute");
    btnCopier->SetCaption("C&opy file(s)");
    btnSelectAll->SetCaption("&Select all");
    SaveDialog->SetTitle("Copy file");
    SaveDialog->SetFilter("All files (*.*)|*.*");
}

void TfrmGestAnnexe::FormActivate(TObject*) {
    // Without this, closing a message box or a viewer would reset the user's selection.
    if (!FirstActivation()) return;
    if (lstAnnexe->Items().Count() > 0) {
        lstAnnexe->SetItemIndex(0);
        // With multiple selection the current row and the selected rows are separate, so both are
        // set for the first row.
        lstAnnexe->SetSelected(0, true);
    } else {
        RepairTopicWithoutAnnexes(*frmMain);
    }
    lstAnnexe->SetFocus();
    EnableButtons();
    btnFermer->SetFocus();
    SetBusyCursor(false);
}

// Select all stays enabled even on an empty list, where it does nothing.
void TfrmGestAnnexe::EnableButtons() {
    const bool any = lstAnnexe->Items().Count() > 0;
    btnVoir->SetEnabled(any);
    btnExecuter->SetEnabled(any);
    btnCopier->SetEnabled(any);
}

std::string TfrmGestAnnexe::AnnexPath(int i) {
    // Joins the two parts as they are, so AnnexDir must end with its separator.
    return AnnexDir + lstInternalName->Strings(i);
}

bool TfrmGestAnnexe::Reachable(int i) {
    // A row naming a file elsewhere (written by another program) never leads out of the
    // annex directory.
    return IsPlainFileName(lstInternalName->Strings(i)) && FileExists(AnnexPath(i));
}

std::string TfrmGestAnnexe::EntryName(int i) {
    const std::string entry = lstAnnexe->Items().Strings(i);
    // The name is what comes before the first tab: "PLAN.BMP\tGround floor" gives "PLAN.BMP".
    // Without a tab, find returns npos and the whole row is taken.
    return entry.substr(0, entry.find('\t'));
}

// Gives the current row, or -1 when there is none or its file cannot be reached. In the second
// case the user has already been told, so callers just return.
int TfrmGestAnnexe::ReachableCurrentEntry() {
    const int i = lstAnnexe->ItemIndex();
    if (i < 0) return -1;
    if (Reachable(i)) return i;
    ShowCannotAccessFile(AnnexPath(i));
    return -1;
}

void TfrmGestAnnexe::btnVoirClick(TObject*) {
    const int i = ReachableCurrentEntry();
    if (i < 0) return;
    const std::string path = AnnexPath(i);
    const std::string name = EntryName(i);
    // The original name decides, in any letter case: "plan.bmp" opens in the bitmap window, and
    // everything that is not .BMP is loaded as text.
    if (UpperCase(ExtractFileExt(name)) == ".BMP") {
        // The picture is loaded, and the mode and title set, before Execute shows the window.
        BmpEdit->Image->Picture().LoadFromFile(path);
        BmpEdit->ReadOnlyView = true;
        BmpEdit->ViewerTitle = name;
        BmpEdit->Execute();
    } else {
        textEdit->Memo->Lines().LoadFromFile(path);
        textEdit->ReadOnlyView = true;
        textEdit->ViewerTitle = name;
        textEdit->Execute();
    }
}

void TfrmGestAnnexe::btnExecuterClick(TObject*) {
    const int i = ReachableCurrentEntry();
    if (i < 0) return;
    const std::string path = AnnexPath(i);
    // The program gets a copy: whatever it changes is lost with the copy, and the annex
    // itself stays as the database has it. The copy has the original extension in full,
    // which an 8.3 internal name may have cut.
    const std::string copy =
        MakeTempViewName(TempDir + AnnexNameForOpening(lstInternalName->Strings(i), EntryName(i)));
    // Created before the copying starts, so the file is deleted even if that fails. Otherwise it
    // lives until OpenFileWithApplication returns.
    TempCopy removal(copy);
    CopyFileContents(path, copy);
    OpenFileWithApplication(copy);
}

void TfrmGestAnnexe::btnCopierClick(TObject*) {
    const int count = lstAnnexe->SelCount();
    if (count <= 0) return;
    if (count > 1) return CopySeveral();
    // Exactly one row is selected here, and it need not be the current one, so it is searched for.
    for (int i = 0; i < lstAnnexe->Items().Count(); ++i)
        if (lstAnnexe->Selected(i)) return CopyOne(i);
}

void TfrmGestAnnexe::CopyOne(int i) {
    if (!Reachable(i)) return ShowCannotAccessFile(AnnexPath(i));
    // The Help button of the save dialog opens the same topic as the form used for several files.
    SaveDialog->SetHelpContext(frmPathCopy->HelpContext());
    // Proposes the original name, cut to 79 characters; the user can still change it.
    SaveDialog->SetFileName(EntryName(i).substr(0, 79));
    if (SaveDialog->Execute()) CopyFileContents(AnnexPath(i), SaveDialog->FileName());
}

void TfrmGestAnnexe::CopySeveral() {
    SetBusyCursor(true);
    if (frmPathCopy->ShowModal() != mrOk) return;
    const std::string target =
        RemoveTrailingBackslash(frmPathCopy->DirectoryListBox1->Directory()) + "\\";
    for (int i = 0; i < lstAnnexe->Items().Count(); ++i) {
        if (!lstAnnexe->Selected(i)) continue;
        // The copy takes the annex's own name, and only as a name inside the target.
        const std::string name = EntryName(i);
        if (Reachable(i) && IsPlainFileName(name)) {
            CopyFileContents(AnnexPath(i), target + name);
            continue;
        }
        // Yes skips this annex and goes on with the next selected one. Another answer ends the
        // loop, and the files already copied stay in the target.
        if (MessageDlg(PickText("Impossible d'acc\xE9"
                                "der au fichier :",
                                "Cannot access file:") +
                           "\r\n\r\n" + UpperCase(AnnexPath(i)) + "\r\n\r\n" +
                           PickText("Voulez-vous continuer ?", "Do you want to continue ?"),
                       mtWarning, TMsgDlgButtons{mbYes, mbNo, mbHelp},
                       hcCannotAccess) != mrYes)
            return;
    }
}

void TfrmGestAnnexe::btnSelectAllClick(TObject*) {
    for (int i = lstAnnexe->Items().Count() - 1; i >= 0; --i)
        lstAnnexe->SetSelected(i, true);
    // Makes the first row current again, so View and Execute then act on it although all rows are
    // selected.
    if (lstAnnexe->Items().Count() > 0) lstAnnexe->SetItemIndex(0);
    EnableButtons();
}

void TfrmGestAnnexe::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}
