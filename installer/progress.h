#pragma once
// The progress window of the expansion: not modal, on top, in the bottom-right corner.

#include "vcl/forms.h"

class TBitBtn;
class TGauge;
class TLabel;

class TfrmProgresse : public TForm {
public:
    explicit TfrmProgresse(TComponent* AOwner);

    TLabel* Label1;
    TLabel* lblFrom;
    TLabel* Label2;
    TLabel* lblTo;
    TGauge* Gauge1;
    TBitBtn* btnAnnuler;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnAnnulerClick(TObject* Sender);

private:
    bool activatedSinceShown_ = false;
};

extern TFormHolder<TfrmProgresse> frmProgresse;
