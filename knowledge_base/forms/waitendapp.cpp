/*
 * Runs an outside program while a modal window tells the user to close it first. The caller sets
 * the file name and parameters on ExecFile1, then shows the form. FormActivate displays both and
 * arms a timer, whose first tick starts the program and waits for it, then closes the window.
 */
#include "knowledge_base/forms/waitendapp.h"

#include "knowledge_base/helpcontext.h"
#include "components/helpers.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

TFormHolder<TfrmWaitEndApp> frmWaitEndApp;

namespace {

TLabel* NewLabel(TForm* form, int left, int top, int width) {
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetBounds(left, top, width, 16);
    return label;
}

// Values start at 120, just right of the captions, which end at 20 + 96 = 116.
TLabel* NewValueLabel(TForm* form, int top) {
    TLabel* label = NewLabel(form, 120, top, 300);
    label->Font().SetName("Courier New");
    label->Font().SetColor(clNavy);
    label->Font().SetStyle(fsBold);
    return label;
}

} // namespace

TfrmWaitEndApp::TfrmWaitEndApp(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsDialog);
    // With no border icons there is no close box to dismiss the window while the program runs.
    SetBorderIcons(0);
    SetPosition(poScreenCenter);
    SetClientWidth(440);
    SetClientHeight(150);
    Bevel1 = new TBevel(this);
    Bevel1->SetParent(this);
    Bevel1->SetBounds(8, 8, 424, 72);
    Label1 = NewLabel(this, 20, 20, 96);
    lblApplication = NewValueLabel(this, 20);
    Label2 = NewLabel(this, 20, 48, 96);
    lblParametres = NewValueLabel(this, 48);
    Label3 = NewLabel(this, 8, 96, 424);
    // Automatic sizing goes off first, so that the label keeps its full width and height for
    // centring and wrapping.
    Label3->SetAutoSize(false);
    Label3->SetAlignment(taCenter);
    Label3->SetWordWrap(true);
    Label3->SetHeight(40);
    TimerProc = new TTimer(this);
    TimerProc->SetInterval(1);
    // Stays off until FormActivate, when the file name is known.
    TimerProc->SetEnabled(false);
    TimerProc->OnTimer = [this](TObject* s) { TimerProcTimer(s); };
    ExecFile1 = new TExecFile(this);
    // Makes Execute return only after the program has ended.
    ExecFile1->SetWait(true);
    ExecFile1->SetWindowStyle(TWindowStyle::wsNormal);
    ExecFile1->OnFail = [this](TObject* s) { ExecFile1Fail(s); };
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
}

void TfrmWaitEndApp::FormCreate(TObject*) {
    SetCaption("Execute application");
    Label1->SetCaption("Application:");
    Label2->SetCaption("Parameters:");
    Label3->SetCaption("You must close the launched application before returning to VELKARO.");
}

void TfrmWaitEndApp::FormActivate(TObject*) {
    // Upper case is for display only; ExecFile1 keeps the text as given.
    lblApplication->SetCaption(UpperCase(ExecFile1->FileName()));
    lblParametres->SetCaption(UpperCase(ExecFile1->Parameters()));
    // Launching from the timer lets this handler return, so the window can be drawn before Execute
    // blocks.
    TimerProc->SetEnabled(true);
    SetBusyCursor(false);
}

void TfrmWaitEndApp::TimerProcTimer(TObject*) {
    // Switched off before the launch, since another tick during the wait would start the program
    // again.
    TimerProc->SetEnabled(false);
    ExecFile1->Execute();
    SetModalResult(mrOk);
}

void TfrmWaitEndApp::ExecFile1Fail(TObject*) {
    MessageDlg(PickText("Erreur d'application ou de fichier.", "Application/File error."), mtError,
               {mbOK, mbHelp}, hcCannotStart);
    SetModalResult(mrCancel);
}
