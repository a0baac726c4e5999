#pragma once
// The keyword dialog of the topic dialog: one keyword, typed or chosen among those of the
// open database.

#include "knowledge_base/forms/dialogutil.h"

#include "vcl/forms.h"

class TBevel;
class TButton;
class TComboBox;
class TLabel;

class TfrmAddKeyword : public TOncePerShowingForm {
public:
    explicit TfrmAddKeyword(TComponent* AOwner);

    TBevel* Bevel1;
    TLabel* Label1;
    TComboBox* cmbKW;
    TButton* btnOK;
    TButton* btnAnnuler;
    TButton* btnAide;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void cmbKWChange(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnAideClick(TObject* Sender);
};

extern TFormHolder<TfrmAddKeyword> frmAddKeyword;
