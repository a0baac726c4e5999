#pragma once
// The window that starts an annex's program and waits, modal, until it has ended.

#include "components/execfile.h"
#include "vcl/forms.h"

class TLabel;
class TBevel;
class TTimer;

class TfrmWaitEndApp : public TForm {
public:
    explicit TfrmWaitEndApp(TComponent* AOwner);

    TLabel* Label1;
    TLabel* lblApplication;
    TLabel* Label2;
    TLabel* lblParametres;
    TLabel* Label3;
    TBevel* Bevel1;
    TTimer* TimerProc;
    TExecFile* ExecFile1;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void TimerProcTimer(TObject* Sender);
    void ExecFile1Fail(TObject* Sender);
};

extern TFormHolder<TfrmWaitEndApp> frmWaitEndApp;
