/*
 * Declares the dialog AbortSetup shows before it halts the program, reached through the holder
 * frmCancelSetup.
 */
#pragma once
// The failure notice of the setup program.

#include "vcl/forms.h"

class TBitBtn;
class TImage;
class TLabel;

class TfrmCancelSetup : public TForm {
public:
    explicit TfrmCancelSetup(TComponent* AOwner);

    TImage* Image1;
    TLabel* Label1;
    TLabel* Label2;
    TBitBtn* BitBtn1;

    void FormCreate(TObject* Sender);
};

extern TFormHolder<TfrmCancelSetup> frmCancelSetup;
