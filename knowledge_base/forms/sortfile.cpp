#include "knowledge_base/forms/sortfile.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"

#include "components/helpers.h"

#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmSortFiles> frmSortFiles;
int16_t FileListOrder = 0;

TfrmSortFiles::TfrmSortFiles(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmSortFiles");
    SetupEntryDialog(*this, hcSortFile, 313, 137);
    RadioTypeSort = Place<TRadioGroup>(this, this, "RadioTypeSort", 8, 8, 297, 81);
    RadioTypeSort->Items().Add("Nom d'&origine");
    RadioTypeSort->Items().Add("Nom &interne");
    RadioTypeSort->SetItemIndex(0);
    PlaceDialogButtons(*this, 100, btnOK, btnAnnuler, btnAide);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
}

void TfrmSortFiles::FormCreate(TObject*) {
    SetCaption("Annex file list");
    RadioTypeSort->SetCaption("Sort list on");
    // Retitling the items keeps the chosen one.
    RadioTypeSort->Items().SetStrings(0, "Original &Name");
    RadioTypeSort->Items().SetStrings(1, "&Internal name");
    WriteDialogButtonCaptions(*btnOK, *btnAnnuler, *btnAide);
}

void TfrmSortFiles::FormActivate(TObject*) {
    SetBusyCursor(false);
    btnOK->SetFocus();
}

void TfrmSortFiles::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}
