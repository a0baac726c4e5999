#include "knowledge_base/forms/startsearchtext.h"

#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"

#include "components/helpers.h"

#include "vcl/dialogs.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmStartSearchText> frmStartSearchText;

TfrmStartSearchText::TfrmStartSearchText(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmStartSearchText");
    SetupEntryDialog(*this, 0, 329, 185);
    Label1 = Place<TLabel>(this, this, "Label1", 12, 12, 200, 16);
    txtText = Place<TEdit>(this, this, "txtText", 12, 30, 305, 21);
    Label1->SetFocusControl(txtText);
    chkIgnoreMajMin = Place<TCheckBox>(this, this, "chkIgnoreMajMin", 12, 60, 305, 17);
    chkIgnoreMajMin->SetChecked(true);
    GroupBox1 = Place<TGroupBox>(this, this, "GroupBox1", 12, 84, 305, 53);
    RadioButton1 = Place<TRadioButton>(this, GroupBox1, "RadioButton1", 12, 22, 130, 17);
    RadioButton2 = Place<TRadioButton>(this, GroupBox1, "RadioButton2", 156, 22, 140, 17);
    RadioButton1->SetChecked(true);
    btnOK = Place<TButton>(this, this, "btnOK", 64, 148, 89, 27);
    btnOK->SetCaption("&OK");
    btnOK->SetModalResult(mrOk);
    btnOK->SetDefault(true);
    btnCancel = Place<TButton>(this, this, "btnCancel", 176, 148, 89, 27);
    btnCancel->SetModalResult(mrCancel);
    btnCancel->SetCancel(true);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    btnOK->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
}

void TfrmStartSearchText::FormCreate(TObject*) {
    SetCaption("Search text in topics");
    Label1->SetCaption("&Text to be found:");
    chkIgnoreMajMin->SetCaption("&Ignore uppercase/lowercase");
    GroupBox1->SetCaption("Starting point");
    RadioButton1->SetCaption("&First item");
    RadioButton2->SetCaption("C&urrent item");
    btnCancel->SetCaption("&Cancel");
}

void TfrmStartSearchText::FormActivate(TObject*) {
    txtText->SelectAll();
    txtText->SetFocus();
}

void TfrmStartSearchText::btnOKClick(TObject*) {
    txtText->SetText(TrimBlanks(txtText->Text()));
    if (!txtText->Text().empty()) return;
    RefuseEntry(*this, PickText("Le texte est obligatoire.", "Text is mandatory."), {mbOK}, 0);
    txtText->SetFocus();
}
