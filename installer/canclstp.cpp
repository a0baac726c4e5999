/*
 * Builds the notice that AbortSetup shows just before the program ends; the constructor makes the
 * controls and FormCreate the texts.
 */
#include "installer/canclstp.h"

#include "installer/setupdlg.h"

#include "vcl/stdctrls.h"

TFormHolder<TfrmCancelSetup> frmCancelSetup;

TfrmCancelSetup::TfrmCancelSetup(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmCancelSetup");
    Image1 = SetupNoticeDialog(*this, 433, 129);
    Label1 = PlaceNoticeLabel(*this, "Label1", 12, 16);
    Label2 = PlaceNoticeLabel(*this, "Label2", 40, 32);
    BitBtn1 = PlaceNoticeButton(*this, "BitBtn1", 156, 84, bkOK);
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

void TfrmCancelSetup::FormCreate(TObject*) {
    // The title is read once, here: a later Application->SetTitle does not change this caption.
    SetCaption(Application->Title());
    Label1->SetCaption(std::string("VELKARO ") + "has not been correctly installed.");
    Label2->SetCaption("Run again the installation procedure in order to install VELKARO.");
}
