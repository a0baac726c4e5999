#pragma once
// The notice that the database engine is installed already.

#include "vcl/forms.h"

class TBitBtn;
class TImage;
class TLabel;

class TfrmBdePresent : public TForm {
public:
    explicit TfrmBdePresent(TComponent* AOwner);

    TImage* Image1;
    TLabel* Label1;
    TLabel* Label3;
    TLabel* Label2;
    TBitBtn* BitBtn1;

    void FormCreate(TObject* Sender);
};

extern TFormHolder<TfrmBdePresent> frmBdePresent;
