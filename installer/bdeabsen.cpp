/*
 * Builds the notice that offers to install the database engine. The constructor creates the
 * controls and hooks FormCreate, which fills in the texts. TimProcTimer in the main form acts on
 * the modal result.
 */
#include "installer/bdeabsen.h"

#include "installer/setupdlg.h"

#include "vcl/stdctrls.h"

TFormHolder<TfrmBdeAbsent> frmBdeAbsent;

TfrmBdeAbsent::TfrmBdeAbsent(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmBdeAbsent");
    Image1 = SetupNoticeDialog(*this, 433, 189);
    Label1 = PlaceNoticeLabel(*this, "Label1", 12, 32);
    Label2 = PlaceNoticeLabel(*this, "Label2", 52, 32);
    Label3 = PlaceNoticeLabel(*this, "Label3", 92, 16);
    Label4 = PlaceNoticeLabel(*this, "Label4", 112, 16);
    // The two button kinds decide the answer: TimProcTimer aborts the setup on mrCancel and goes
    // on to start SETBDE.EXE otherwise.
    btnInstall = PlaceNoticeButton(*this, "btnInstall", 92, 144, bkOK);
    btnQuitter = PlaceNoticeButton(*this, "btnQuitter", 236, 144, bkCancel);
    // Hooked last, since FormCreate uses the labels and buttons made above.
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

void TfrmBdeAbsent::FormCreate(TObject*) {
    Label1->SetCaption("VELKARO uses Borland Database Engine (BDE) for managing its database.");
    Label2->SetCaption("INSTALL has not found the corresponding components. So, they have to be "
                       "installed now.");
    Label3->SetCaption("Select 'Install' to install BDE.");
    Label4->SetCaption("Select 'Cancel' to quit Install.");
    btnInstall->SetCaption("&Install BDE");
    btnQuitter->SetCaption("&Cancel Install");
}
