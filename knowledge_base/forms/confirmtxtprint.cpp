/*
 * Builds a modal dialog in code and leaves the answer in its modal result; no printing is started
 * here. The constructor places the controls and hooks the events, the creation event then writes
 * the texts, and each activation reads the printer name afresh. The setup button changes the
 * printer while the dialog stays open, so the name is read again afterwards.
 */
#include "knowledge_base/forms/confirmtxtprint.h"

#include "knowledge_base/helpcontext.h"
#include "components/helpers.h"
#include "vcl/buttons.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/printers.h"
#include "vcl/printers_dialog.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmConfirmTxtPrint> frmConfirmTxtPrint;

namespace {

// SetKind gives the button its standard glyph, caption and modal result, so OK and Cancel close
// the dialog without a handler. The lefts passed in step by 90 for a width of 81, which leaves
// gaps of 9 after the Setup button at 8.
TBitBtn* NewKindButton(TForm* form, TBitBtnKind kind, int left) {
    auto* button = new TBitBtn(form);
    button->SetParent(form);
    button->SetKind(kind);
    button->SetBounds(left, 112, 81, 27);
    return button;
}

} // namespace

TfrmConfirmTxtPrint::TfrmConfirmTxtPrint(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(372);
    SetClientHeight(150);
    SetHelpContext(hcConfirmTextPrint);
    Bevel1 = new TBevel(this);
    Bevel1->SetParent(this);
    Bevel1->SetBounds(8, 8, 356, 92);
    Label1 = new TLabel(this);
    Label1->SetParent(this);
    Label1->SetBounds(20, 20, 120, 16);
    lblCurPrinter = new TLabel(this);
    lblCurPrinter->SetParent(this);
    lblCurPrinter->SetBounds(20, 40, 332, 16);
    lblCurPrinter->Font().SetColor(clMaroon);
    lblCurPrinter->Font().SetStyle(fsBold);
    Label2 = new TLabel(this);
    Label2->SetParent(this);
    Label2->SetBounds(16, 72, 340, 16); // inside the frame, whose edges it would hide
    // Centring needs the full width of 340; an auto-sized label would shrink to its text.
    Label2->SetAutoSize(false);
    Label2->SetAlignment(taCenter);
    btnConfig = new TButton(this);
    btnConfig->SetParent(this);
    btnConfig->SetBounds(8, 112, 81, 27);
    btnConfig->OnClick = [this](TObject* s) { btnConfigClick(s); };
    btnOK = NewKindButton(this, bkOK, 98);
    CancelBtn = NewKindButton(this, bkCancel, 188);
    btnAide = NewKindButton(this, bkHelp, 278);
    // A Help-kind button opens the form's help context itself, so it needs no click handler.
    PrinterSetupDialog = new TPrinterSetupDialog(this);
    PrinterDialog = new TPrintDialog(this);
    SetActiveControl(btnOK);
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
}

void TfrmConfirmTxtPrint::FormCreate(TObject*) {
    SetCaption("Print");
    Label1->SetCaption("Current printer:");
    Label2->SetCaption("Confirm printing");
    btnConfig->SetCaption("&Setup...");
    // Replaces the caption that SetKind gave, so it must come after the button is made.
    btnOK->SetCaption("&OK");
    CancelBtn->SetCaption("&Cancel");
    btnAide->SetCaption("&Help");
}

void TfrmConfirmTxtPrint::FormActivate(TObject*) {
    lblCurPrinter->SetCaption(CurrentPrinterName());
    btnOK->SetFocus();
    SetBusyCursor(false);
}

void TfrmConfirmTxtPrint::btnConfigClick(TObject*) {
    PrinterSetupDialog->Execute();
    // Read again whatever Execute returned; after a cancelled setup the same name is simply
    // written again.
    lblCurPrinter->SetCaption(CurrentPrinterName());
}

void TfrmConfirmTxtPrint::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}
