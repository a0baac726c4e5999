#pragma once
// The annex file list: every ANNEX row of the database with its two file names and its
// title, and a button that copies the list to the clipboard.

#include "vcl/forms.h"

class TButton;
class TLabel;
class TMemo;
class TTabListBox;

class TfrmListFiles : public TForm {
public:
    explicit TfrmListFiles(TComponent* AOwner);

    TLabel* lblCol1;
    TLabel* lblCol2;
    TLabel* lblCol3;
    TTabListBox* lstFiles; // sorted: first name, TAB, second name, TAB, title
    TButton* btnFermer;
    TButton* btnCopier;
    TButton* btnAide;
    TMemo* MemoTempo; // hidden; carries the text to the clipboard

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormDeactivate(TObject* Sender);
    void btnCopierClick(TObject* Sender);
    void btnAideClick(TObject* Sender);
};

extern TFormHolder<TfrmListFiles> frmListFiles;
