/*
 * Lets the user browse to a directory with linked drive, directory and file controls. A new drive
 * choice passes to the directory list, which in turn updates the file list and the path label, so
 * the form needs no handlers of its own for browsing. The result stays in DirList for the caller
 * to read.
 */
#include "knowledge_base/forms/getdb.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/formutil.h"

#include "components/helpers.h"

#include "vcl/buttons.h"
#include "vcl/filectrl.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmGetDB> frmGetDB;

namespace {
}

TfrmGetDB::TfrmGetDB(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmGetDB");
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons(biSystemMenu));
    SetPosition(poScreenCenter);
    SetClientWidth(425);
    SetClientHeight(297);
    SetHelpContext(hcGetDatabase);

    Label2 = Place<TLabel>(this, this, "Label2", 8, 8, 120, 16);
    lblRepertoire = Place<TLabel>(this, this, "lblRepertoire", 132, 8, 285, 16);
    SetOwnFont(*lblRepertoire, "MS Sans Serif", 8, fsBold);
    lblRepertoire->Font().SetColor(clMaroon);
    Label1 = Place<TLabel>(this, this, "Label1", 8, 36, 200, 16);
    DirList = Place<TDirectoryListBox>(this, this, "DirList", 8, 56, 200, 169);
    Label3 = Place<TLabel>(this, this, "Label3", 220, 36, 197, 16);
    FileListBox1 = Place<TFileListBox>(this, this, "FileListBox1", 220, 56, 197, 169);
    // The files only show what the directory contains, so the list is disabled and grayed and
    // cannot take a selection.
    FileListBox1->SetEnabled(false);
    FileListBox1->Font().SetColor(clGray);
    Label4 = Place<TLabel>(this, this, "Label4", 8, 236, 200, 16);
    DriveComboBox1 = Place<TDriveComboBox>(this, this, "DriveComboBox1", 8, 256, 200, 22);
    btnOK = Place<TBitBtn>(this, this, "btnOK", 220, 252, 63, 33);
    // SetKind gives a TBitBtn its standard caption and its modal result, which closes the dialog
    // for OK and Cancel without a click handler. FormCreate writes its own captions afterwards;
    // setting the kind later would replace them.
    btnOK->SetKind(bkOK);
    btnAnnuler = Place<TBitBtn>(this, this, "btnAnnuler", 287, 252, 63, 33);
    btnAnnuler->SetKind(bkCancel);
    btnAide = Place<TBitBtn>(this, this, "btnAide", 354, 252, 63, 33);
    btnAide->SetKind(bkHelp);

    Label1->SetFocusControl(DirList);
    Label4->SetFocusControl(DriveComboBox1);
    // These links carry the browsing: without them a change of drive would not reach DirList, nor
    // a change of directory the files and the label.
    DirList->SetFileList(FileListBox1);
    DirList->SetDirLabel(lblRepertoire);
    DriveComboBox1->SetDirList(DirList);

    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
}

void TfrmGetDB::FormCreate(TObject*) {
    Label2->SetCaption("Database directory:");
    Label1->SetCaption("Select a &directories:");
    Label3->SetCaption("Files (for information):");
    Label4->SetCaption("Dri&ves:");
    btnOK->SetCaption("&OK");
    btnAnnuler->SetCaption("&Cancel");
    btnAide->SetCaption("&Help");
}

// Runs at every activation, as there is no first-activation test here; it only moves the focus and
// ends the busy cursor, so the chosen directory is kept.
void TfrmGetDB::FormActivate(TObject*) {
    DirList->SetFocus();
    SetBusyCursor(false);
}

void TfrmGetDB::btnAideClick(TObject*) {
    Application->HelpContext(hcGetDatabase);
}
