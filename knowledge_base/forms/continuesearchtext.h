#pragma once
// The progress window of the full-text search: it runs one search from a one-shot timer, so
// that it is painted before the work starts, and closes itself.

#include "vcl/forms.h"

class TButton;
class TGauge;
class TLabel;
class TTimer;

class TfrmContinueSearchText : public TForm {
public:
    explicit TfrmContinueSearchText(TComponent* AOwner);

    TLabel* Label1;
    TLabel* lblText;
    TGauge* Gauge1; // one step per outline item visited
    TButton* btnCancel;
    TTimer* timProc;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void timProcTimer(TObject* Sender);
};

extern TFormHolder<TfrmContinueSearchText> frmContinueSearchText;
