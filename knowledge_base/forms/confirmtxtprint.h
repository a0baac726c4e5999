/*
 * Declares a dialog that only asks: its class starts no print, so the code that shows it has to
 * act on the modal result.
 */
#pragma once
// The print confirmation: shows the current printer, offers its setup, OK prints.

#include "vcl/forms.h"

class TBevel;
class TLabel;
class TButton;
class TBitBtn;
class TPrinterSetupDialog;
class TPrintDialog;

class TfrmConfirmTxtPrint : public TForm {
public:
    explicit TfrmConfirmTxtPrint(TComponent* AOwner);

    TBevel* Bevel1;
    TLabel* Label1;
    // Filled at each activation and after the printer setup, not with the fixed captions.
    TLabel* lblCurPrinter;
    TLabel* Label2;
    TButton* btnConfig;
    TBitBtn* btnOK;
    TBitBtn* CancelBtn;
    TBitBtn* btnAide;
    TPrinterSetupDialog* PrinterSetupDialog;
    TPrintDialog* PrinterDialog;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnConfigClick(TObject* Sender);
    void btnAideClick(TObject* Sender);
};

extern TFormHolder<TfrmConfirmTxtPrint> frmConfirmTxtPrint;
