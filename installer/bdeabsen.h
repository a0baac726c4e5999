#pragma once
// The notice that the database engine is missing and its setup program is on the set.

#include "vcl/forms.h"

class TBitBtn;
class TImage;
class TLabel;

class TfrmBdeAbsent : public TForm {
public:
    explicit TfrmBdeAbsent(TComponent* AOwner);

    TImage* Image1;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TBitBtn* btnInstall;
    TBitBtn* btnQuitter;

    void FormCreate(TObject* Sender);
};

extern TFormHolder<TfrmBdeAbsent> frmBdeAbsent;
