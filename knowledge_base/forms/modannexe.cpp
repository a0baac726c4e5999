#include "knowledge_base/forms/modannexe.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"

#include "components/helpers.h"

#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmModAnnexe> frmModAnnexe;

TfrmModAnnexe::TfrmModAnnexe(TComponent* AOwner) : TOncePerShowingForm(AOwner) {
    SetName("frmModAnnexe");
    SetupEntryDialog(*this, hcAnnexTitle, 409, 96);
    Bevel1 = Place<TBevel>(this, this, "Bevel1", 8, 8, 393, 41);
    Label1 = Place<TLabel>(this, this, "Label1", 16, 20, 80, 16);
    txtAnnexTitle = Place<TEdit>(this, this, "txtAnnexTitle", 100, 16, 289, 21);
    txtAnnexTitle->SetMaxLength(40);
    Label1->SetFocusControl(txtAnnexTitle);
    PlaceDialogButtons(*this, 60, btnOK, btnAnnuler, btnAide);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    btnOK->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
}

void TfrmModAnnexe::FormCreate(TObject*) {
    SetCaption("Modify annex");
    Label1->SetCaption("&Annex title:");
    WriteDialogButtonCaptions(*btnOK, *btnAnnuler, *btnAide);
}

void TfrmModAnnexe::FormActivate(TObject*) {
    if (!FirstActivation()) return;
    txtAnnexTitle->SelectAll();
    txtAnnexTitle->SetFocus();
    SetBusyCursor(false);
}

void TfrmModAnnexe::btnOKClick(TObject*) {
    txtAnnexTitle->SetText(TrimBlanks(txtAnnexTitle->Text()));
    if (txtAnnexTitle->Text().empty()) {
        RefuseEntry(*this,
                    PickText("Le titre de l'annexe est obligatoire.", "Annex title is mandatory."),
                    {mbOK}, 0);
    } else if (HoldsControlCharacter(txtAnnexTitle->Text())) {
        RefuseEntry(*this, PickText("Titre invalide.", "Invalid title."), {mbOK}, 0);
        txtAnnexTitle->SelectAll();
    } else {
        return;
    }
    txtAnnexTitle->SetFocus();
}

void TfrmModAnnexe::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}
