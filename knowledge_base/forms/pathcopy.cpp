#include "knowledge_base/forms/pathcopy.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"

#include "components/helpers.h"

#include "vcl/filectrl.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmPathCopy> frmPathCopy;

TfrmPathCopy::TfrmPathCopy(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmPathCopy");
    SetupEntryDialog(*this, hcPathCopy, 401, 322);
    Label1 = Place<TLabel>(this, this, "Label1", 8, 8, 385, 16);
    lblDestPath = Place<TLabel>(this, this, "lblDestPath", 8, 26, 385, 16);
    lblDestPath->SetAutoSize(false);
    Label2 = Place<TLabel>(this, this, "Label2", 8, 52, 185, 16);
    DirectoryListBox1 = Place<TDirectoryListBox>(this, this, "DirectoryListBox1", 8, 70, 185, 150);
    Label4 = Place<TLabel>(this, this, "Label4", 208, 52, 185, 16);
    FileListBox1 = Place<TFileListBox>(this, this, "FileListBox1", 208, 70, 185, 150);
    FileListBox1->SetEnabled(false);
    SetOwnFont(*FileListBox1, "MS Sans Serif", 8, 0);
    FileListBox1->Font().SetColor(clGrayText);
    Label3 = Place<TLabel>(this, this, "Label3", 8, 228, 185, 16);
    DriveComboBox1 = Place<TDriveComboBox>(this, this, "DriveComboBox1", 8, 246, 185, 21);
    Label2->SetFocusControl(DirectoryListBox1);
    Label4->SetFocusControl(FileListBox1);
    Label3->SetFocusControl(DriveComboBox1);
    DirectoryListBox1->SetDirLabel(lblDestPath);
    DirectoryListBox1->SetFileList(FileListBox1);
    DriveComboBox1->SetDirList(DirectoryListBox1);
    PlaceDialogButtons(*this, 284, btnOK, btnAnnuler, btnAide);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
}

void TfrmPathCopy::FormCreate(TObject*) {
    SetCaption("Copy annex files");
    Label1->SetCaption("Copy selected files to:");
    Label2->SetCaption("&Directories:");
    Label4->SetCaption("&Files:");
    Label3->SetCaption("D&rives:");
    WriteDialogButtonCaptions(*btnOK, *btnAnnuler, *btnAide);
}

void TfrmPathCopy::FormActivate(TObject*) {
    // What was copied there since the last showing is listed too.
    FileListBox1->Update();
    btnOK->SetFocus();
    SetBusyCursor(false);
}

void TfrmPathCopy::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}
