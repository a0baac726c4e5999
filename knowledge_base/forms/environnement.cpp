/*
 * Builds the options dialog but neither loads nor stores an option. The directory label and the
 * check boxes must therefore be filled by the code that shows it, which reads the boxes back when
 * the modal result is mrOk. OK and Cancel close the dialog through their modal results alone; only
 * Help has a click handler.
 */
#include "knowledge_base/forms/environnement.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/formutil.h"

#include "components/helpers.h"

#include "vcl/stdctrls.h"

TFormHolder<TfrmEnvironnement> frmEnvironnement;

TfrmEnvironnement::TfrmEnvironnement(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmEnvironnement");
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetPosition(poScreenCenter);
    SetClientWidth(371);
    SetClientHeight(220);
    SetHelpContext(hcOptions);

    Label1 = Place<TLabel>(this, this, "Label1", 8, 8, 240, 16);
    lblDatabaseDir = Place<TLabel>(this, this, "lblDatabaseDir", 8, 26, 355, 16);
    SetOwnFont(*lblDatabaseDir, "MS Sans Serif", 8, fsBold);
    lblDatabaseDir->Font().SetColor(clNavy);
    GroupBox1 = Place<TGroupBox>(this, this, "GroupBox1", 8, 52, 240, 104);
    // The form owns the three boxes but the group box is their parent, so their positions count
    // from its corner: left 12 here is 20 on the form.
    chkDelTopic = Place<TCheckBox>(this, GroupBox1, "chkDelTopic", 12, 22, 220, 20);
    chkDelFolder = Place<TCheckBox>(this, GroupBox1, "chkDelFolder", 12, 48, 220, 20);
    chkMoveItem = Place<TCheckBox>(this, GroupBox1, "chkMoveItem", 12, 74, 220, 20);
    chkHint = Place<TCheckBox>(this, this, "chkHint", 16, 176, 232, 20);
    btnOK = Place<TButton>(this, this, "btnOK", 268, 60, 89, 30);
    btnOK->SetModalResult(mrOk);
    btnOK->SetDefault(true);
    btnAnnuler = Place<TButton>(this, this, "btnAnnuler", 268, 100, 89, 30);
    btnAnnuler->SetModalResult(mrCancel);
    btnAnnuler->SetCancel(true);
    btnAide = Place<TButton>(this, this, "btnAide", 268, 140, 89, 30);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
}

// The letters after & are the Alt shortcuts and must stay distinct in this dialog: D, F, M, B, O,
// C and H are taken.
void TfrmEnvironnement::FormCreate(TObject*) {
    SetCaption("Environment");
    Label1->SetCaption("Database directory:");
    GroupBox1->SetCaption("Confirm");
    chkDelTopic->SetCaption("&Delete topic");
    chkDelFolder->SetCaption("Delete &folder");
    chkMoveItem->SetCaption("&Move topic/folder");
    chkHint->SetCaption("Help &bubble over buttons");
    btnOK->SetCaption("&OK");
    btnAnnuler->SetCaption("&Cancel");
    btnAide->SetCaption("&Help");
}

void TfrmEnvironnement::FormActivate(TObject*) {
    SetBusyCursor(false);
    // Runs at every activation, so the focus returns to OK each time.
    btnOK->SetFocus();
}

void TfrmEnvironnement::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}
