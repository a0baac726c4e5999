#pragma once

#include "vcl/forms.h"

class TBitBtn;
class TButton;
class TImage;
class TLabel;

// "Database access error": names the directory that failed to open and asks whether to go
// on without a database (Yes) or to end the program (No). Made and freed on each failure.
class TfrmErrOpenDb : public TForm {
public:
    explicit TfrmErrOpenDb(TComponent* AOwner);

    TImage* Image1;
    TLabel* Label1;
    TLabel* lblRepertoire;
    TLabel* Label3;
    TBitBtn* btnOui;
    TBitBtn* btnNon;
    TBitBtn* btnAide;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnNonClick(TObject* Sender);
    void btnAideClick(TObject* Sender);
};
