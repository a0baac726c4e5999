/*
 * Asks for the target directory and lets the dialog close with OK only when the path is accepted.
 * The main form fills txtPath before showing the dialog; the Continue button passes the text to
 * ValidateTargetPath, which stores the completed path in the global TargetDir.
 */
#include "installer/getpath.h"

#include "installer/main.h"
#include "installer/setupdlg.h"

#include "components/helpers.h"

#include "vcl/buttons.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmGetPath> frmGetPath;

TfrmGetPath::TfrmGetPath(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmGetPath");
    Image1 = SetupNoticeDialog(*this, 433, 177);
    Label1 = PlaceNoticeLabel(*this, "Label1", 12, 32);
    Label2 = PlaceNoticeLabel(*this, "Label2", 62, 16);
    Label2->SetWidth(76);
    txtPath = new TEdit(this);
    txtPath->SetName("txtPath");
    txtPath->SetParent(this);
    txtPath->SetBounds(140, 58, 281, 21);
    // Upper case matters: the characters ValidateTargetPath accepts include no lower-case a to z.
    txtPath->SetCharCase(ecUpperCase);
    txtPath->SetOEMConvert(true);
    Label2->SetFocusControl(txtPath);
    Label3 = PlaceNoticeLabel(*this, "Label3", 94, 16);
    btnContinuer = PlaceNoticeButton(*this, "btnContinuer", 92, 128, bkOK);
    btnQuitter = PlaceNoticeButton(*this, "btnQuitter", 236, 128, bkCancel);
    SetActiveControl(txtPath);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    btnContinuer->OnClick = [this](TObject* Sender) { btnContinuerClick(Sender); };
}

void TfrmGetPath::FormCreate(TObject*) {
    Label1->SetCaption("If you wish to install the application in another directory and/or "
                       "another disk, please enter the path of the new directory.");
    Label2->SetCaption("Install to:");
    Label3->SetCaption("Push 'Quit' to cancel Install.");
    btnContinuer->SetCaption("&Continue");
    btnQuitter->SetCaption("&Quit Install");
}

void TfrmGetPath::btnContinuerClick(TObject*) {
    if (ValidateTargetPath(TrimBlanks(txtPath->Text()))) return;
    MessageDlg(PickText("Chemin invalide.", "Invalid path."), mtError, {mbOK}, 0);
    // The button's kind has already set the modal result to OK when this handler runs; mrNone
    // cancels that and keeps the dialog open for another try.
    SetModalResult(mrNone);
}
