/*
 * Builds the notice shown after copying when WIN.INI already names the database engine. The
 * constructor creates the controls and FormCreate fills in the texts.
 */
#include "installer/bdepres.h"

#include "installer/setupdlg.h"

#include "vcl/stdctrls.h"

TFormHolder<TfrmBdePresent> frmBdePresent;

TfrmBdePresent::TfrmBdePresent(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmBdePresent");
    Image1 = SetupNoticeDialog(*this, 433, 169);
    Label1 = PlaceNoticeLabel(*this, "Label1", 12, 32);
    // Label3 sits between Label1 and Label2, so the texts are read in the order 1, 3, 2.
    Label3 = PlaceNoticeLabel(*this, "Label3", 52, 32);
    Label2 = PlaceNoticeLabel(*this, "Label2", 92, 16);
    BitBtn1 = PlaceNoticeButton(*this, "BitBtn1", 156, 124, bkOK);
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

void TfrmBdePresent::FormCreate(TObject*) {
    Label1->SetCaption("The Borland Database Engine (BDE) has been detected in your system. So, "
                       "you don't have to install it again.");
    Label3->SetCaption("If you wish to re-install the BDE, you must run the program named "
                       "SETBDE.EXE, which you will find in the first installation disk.");
    Label2->SetCaption("VELKARO is now installed.");
}
