#pragma once
// The options of the full-text search: the text, the letter case and the starting point.

#include "vcl/forms.h"

class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TRadioButton;

class TfrmStartSearchText : public TForm {
public:
    explicit TfrmStartSearchText(TComponent* AOwner);

    TLabel* Label1;
    TEdit* txtText;
    TCheckBox* chkIgnoreMajMin;
    TGroupBox* GroupBox1;
    TRadioButton* RadioButton1; // "First item"
    TRadioButton* RadioButton2; // "Current item"
    TButton* btnOK;
    TButton* btnCancel;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnOKClick(TObject* Sender);
};

extern TFormHolder<TfrmStartSearchText> frmStartSearchText;
