/*
 * Asks for a folder, a file title and a file name, then writes the export. ExportFolder drives it
 * all: it shows the dialog, copies the choices out, lets the dialog go, and only then walks the
 * main outline. The dialog works on its own copy of the folders, made at the first activation, so
 * expanding or selecting there leaves the main window alone. Folder and main outline are linked by
 * the folder's text, not by its index.
 */
#include "knowledge_base/forms/frmxport.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/database/export.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/outlinecopy.h"

#include "components/helpers.h"

#include "vcl/dialogs.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"

#include <ctime>
#include <memory>

TfrmExporterDossier::TfrmExporterDossier(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmExporterDossier");
    SetupEntryDialog(*this, hcExport, 393, 377);
    Label1 = Place<TLabel>(this, this, "Label1", 8, 8, 200, 16);
    FolderOutline = Place<TOutline>(this, this, "FolderOutline", 8, 26, 273, 283);
    FolderOutline->SetItemHeight(15);
    DrawRowsAsFolders(*FolderOutline);
    Label1->SetFocusControl(FolderOutline);
    Label2 = Place<TLabel>(this, this, "Label2", 8, 318, 200, 16);
    txtTitreDossier = Place<TEdit>(this, this, "txtTitreDossier", 8, 336, 377, 21);
    Label2->SetFocusControl(txtTitreDossier);
    btnOK = Place<TButton>(this, this, "btnOK", 292, 26, 89, 27);
    btnOK->SetModalResult(mrOk);
    btnOK->SetDefault(true);
    btnAnnuler = Place<TButton>(this, this, "btnAnnuler", 292, 60, 89, 27);
    btnAnnuler->SetModalResult(mrCancel);
    btnAnnuler->SetCancel(true);
    btnAide = Place<TButton>(this, this, "btnAide", 292, 94, 89, 27);
    GroupBox1 = Place<TGroupBox>(this, this, "GroupBox1", 288, 212, 97, 97);
    btnDevel1Branche = Place<TButton>(this, GroupBox1, "btnDevel1Branche", 8, 22, 81, 27);
    btnDevelTout = Place<TButton>(this, GroupBox1, "btnDevelTout", 8, 58, 81, 27);

    SaveDialog1 = new TSaveDialog(this);
    // Added to a name typed without an extension.
    SaveDialog1->SetDefaultExt("VKX");
    SaveDialog1->SetFileName("EXPORT.VKX");
    SaveDialog1->SetOptions(ofOverwritePrompt | ofHideReadOnly | ofPathMustExist);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    FolderOutline->OnClick = [this](TObject* Sender) { FolderOutlineClick(Sender); };
    // A double click on a folder accepts it, as OK does.
    FolderOutline->OnDblClick = [this](TObject* Sender) { btnOKClick(Sender); };
    btnDevel1Branche->OnClick = [this](TObject* Sender) { btnDevel1BrancheClick(Sender); };
    btnDevelTout->OnClick = [this](TObject* Sender) { btnDevelToutClick(Sender); };
    btnOK->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
}

void TfrmExporterDossier::FormCreate(TObject*) {
    SetCaption("Export folder");
    Label1->SetCaption("&Export folder:");
    Label2->SetCaption("&File title:");
    WriteDialogButtonCaptions(*btnOK, *btnAnnuler, *btnAide);
    GroupBox1->SetCaption("Expand");
    btnDevel1Branche->SetCaption("&Node");
    btnDevelTout->SetCaption("&All");
    SaveDialog1->SetTitle("Export as");
    SaveDialog1->SetFilter("Export files (*.vkx)|*.vkx|All files (*.*)|*.*");
}

void TfrmExporterDossier::FormActivate(TObject*) {
    // The flag is never cleared: each dialog object is shown once and then freed.
    if (prepared_) return;
    prepared_ = true;
    txtTitreDossier->SetText("");
    TOutline& main = *frmMain->Outline;
    // An empty main outline has no selected item to read, so the wanted text is then empty.
    const std::string wanted = main.ItemCount() > 0 ? main.Items(main.SelectedItem()).Text() : "";
    CopyMainOutlineFolders(*FolderOutline);
    // The last folder of that exact text; the root when a topic or a placeholder was selected.
    int32_t choice = 1;
    for (int32_t i = 1; i <= FolderOutline->ItemCount(); ++i)
        if (FolderOutline->Items(i).Text() == wanted) choice = i;
    // Everything is opened before the selection, so that the chosen folder is not hidden under a
    // closed parent.
    FolderOutline->FullExpand();
    FolderOutline->SetSelectedItem(choice);
    FolderOutline->SetFocus();
    // Called directly so that the file title starts as the text of the chosen folder.
    FolderOutlineClick(FolderOutline);
    SetBusyCursor(false);
}

// Each click replaces the file title, including one the user has typed; a title of one's own is
// therefore entered after choosing the folder.
void TfrmExporterDossier::FolderOutlineClick(TObject*) {
    if (FolderOutline->ItemCount() == 0) return;
    txtTitreDossier->SetText(FolderOutline->Items(FolderOutline->SelectedItem()).Text());
}

void TfrmExporterDossier::btnDevel1BrancheClick(TObject*) {
    FolderOutline->Items(FolderOutline->SelectedItem()).FullExpand();
}

void TfrmExporterDossier::btnDevelToutClick(TObject*) {
    FolderOutline->FullExpand();
}

void TfrmExporterDossier::btnOKClick(TObject*) {
    SetModalResult(mrOk);
}

void TfrmExporterDossier::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}

namespace {

// The hourglass from the first line of the walk; the normal cursor again however it ends.
class BusyScope {
public:
    // Pairs the two cursor calls, so an exception during the export cannot leave the hourglass on.
    // Copying is ruled out because a second object would restore the cursor too early.
    BusyScope() { SetBusyCursor(true); }
    ~BusyScope() { SetBusyCursor(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

} // namespace

// Cancelling either the dialog or the file name prompt ends the command before anything is
// written. The inner block frees the dialog before the export starts, which is why the three
// strings are declared outside it.
void ExportFolder() {
    std::string folderTitle, fileTitle, fileName;
    {
        std::unique_ptr<TfrmExporterDossier> dialog(
            NewForm<TfrmExporterDossier>(Application));
        // Shown while the dialog is being prepared; its activation handler turns it off.
        SetBusyCursor(true);
        if (dialog->ShowModal() != mrOk) return;
        TOutline& folders = *dialog->FolderOutline;
        folderTitle = folders.Items(folders.SelectedItem()).Text();
        fileTitle = dialog->txtTitreDossier->Text();
        // The save dialog belongs to the form, so it must run while the form still exists, though
        // already closed.
        if (!dialog->SaveDialog1->Execute()) return;
        fileName = dialog->SaveDialog1->FileName();
    }
    // The index in the dialog cannot be used here, as its outline holds folders only: a folder at
    // row 3 of the main outline, after the root and a topic, is row 2 there.
    const int32_t start = FindOutlineItem(*frmMain, folderTitle);
    const std::string date = FormatShortDate(SystemShortDateFormat(), std::time(nullptr));
    {
        BusyScope busy;
        WriteFolderExport(*frmMain, fileName, start, fileTitle, date);
    }
    // Reached only when the export returned normally; an exception skips the message of success.
    Beep();
    MessageDlg(PickText("Exportation : fin normale.", "Exportation: Normal termination."),
               mtInformation, {mbOK}, 0);
}

// A handler of the main form, defined here beside the command it starts.
void TfrmMain::mnuExporterDossierClick(TObject*) {
    ExportFolder();
}
