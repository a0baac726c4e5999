#pragma once
// The item list: the text of the whole folder tree, one line per item indented by TABs, and
// a button that copies it to the clipboard.

#include "vcl/forms.h"

class TButton;
class TMemo;

class TfrmListeRubriques : public TForm {
public:
    explicit TfrmListeRubriques(TComponent* AOwner);

    TMemo* MemoRubrique;
    TButton* btnFermer;
    TButton* btnCopier;
    TButton* btnAide;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormDeactivate(TObject* Sender);
    void btnCopierClick(TObject* Sender);
    void btnAideClick(TObject* Sender);
};

extern TFormHolder<TfrmListeRubriques> frmListeRubriques;
