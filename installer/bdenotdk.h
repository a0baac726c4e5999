#pragma once
// The notice that the database engine is missing and its setup program is not on the set.

#include "vcl/forms.h"

class TBitBtn;
class TImage;
class TLabel;

class TfrmBdeNotOnDisk : public TForm {
public:
    explicit TfrmBdeNotOnDisk(TComponent* AOwner);

    TImage* Image1;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TBitBtn* btnOK;

    void FormCreate(TObject* Sender);
};

extern TFormHolder<TfrmBdeNotOnDisk> frmBdeNotOnDisk;
