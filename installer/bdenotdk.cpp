/*
 * Builds a notice with a single OK button, shown when SETBDE.EXE is not beside the setup program.
 * The constructor creates the controls and FormCreate supplies the texts.
 */
#include "installer/bdenotdk.h"

#include "installer/setupdlg.h"

#include "vcl/stdctrls.h"

TFormHolder<TfrmBdeNotOnDisk> frmBdeNotOnDisk;

TfrmBdeNotOnDisk::TfrmBdeNotOnDisk(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmBdeNotOnDisk");
    Image1 = SetupNoticeDialog(*this, 433, 169);
    Label1 = PlaceNoticeLabel(*this, "Label1", 12, 32);
    Label2 = PlaceNoticeLabel(*this, "Label2", 52, 32);
    Label3 = PlaceNoticeLabel(*this, "Label3", 92, 16);
    // There is no choice to make here: TimProcTimer ignores the result and closes the main form
    // afterwards.
    btnOK = PlaceNoticeButton(*this, "btnOK", 156, 124, bkOK);
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

void TfrmBdeNotOnDisk::FormCreate(TObject*) {
    Label1->SetCaption("The Borland Database Engine (BDE) has not been found in the installation "
                       "set, and has not been already installed in your system.");
    Label2->SetCaption("VELKARO cannot run without the BDE. So, you must get it before running "
                       "VELKARO.");
    Label3->SetCaption("Read file README.TXT for more information.");
}
