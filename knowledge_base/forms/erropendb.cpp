/*
 * Asks whether to go on after a database failed to open. Yes closes the dialog with mrYes, while
 * No ends the program from its own handler, so that answer never comes back to the caller as a
 * modal result. The constructor calls FormCreate itself, and the directory name is filled in at
 * activation from the global DatabaseDir.
 */
#include "knowledge_base/forms/erropendb.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/glyphs.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"

#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

namespace {
}

TfrmErrOpenDb::TfrmErrOpenDb(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmErrOpenDb");
    SetBorderStyle(bsDialog);
    // Without border icons the title bar offers no close box, which leaves the question to the
    // buttons.
    SetBorderIcons(TBorderIcons());
    SetPosition(poScreenCenter);
    SetClientWidth(433);
    SetClientHeight(161);
    SetHelpContext(hcDatabaseNotOpened);

    Image1 = Place<TImage>(this, this, "Image1", 12, 16, 32, 32);
    Image1->Picture().Bitmap() = MakeProgramIcon();
    Label1 = Place<TLabel>(this, this, "Label1", 60, 16, 365, 16);
    lblRepertoire = Place<TLabel>(this, this, "lblRepertoire", 60, 44, 365, 16);
    SetOwnFont(*lblRepertoire, "MS Sans Serif", 8, fsBold);
    lblRepertoire->Font().SetColor(clMaroon);
    Label3 = Place<TLabel>(this, this, "Label3", 60, 76, 365, 16);
    btnOui = Place<TBitBtn>(this, this, "btnOui", 60, 116, 89, 33);
    btnOui->SetModalResult(mrYes);
    // Gets no modal result, unlike Yes: its click handler ends the program instead.
    btnNon = Place<TBitBtn>(this, this, "btnNon", 172, 116, 89, 33);
    btnAide = Place<TBitBtn>(this, this, "btnAide", 284, 116, 89, 33);

    btnNon->OnClick = [this](TObject* Sender) { btnNonClick(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    // Made with a plain new on each failure, so its texts are written here rather than by
    // the creation event, which only forms made through the application receive.
    FormCreate(this);
}

void TfrmErrOpenDb::FormCreate(TObject*) {
    SetCaption("Database access error");
    Label1->SetCaption("An error occured while openning database in the following directory:");
    Label3->SetCaption("Do you want to continue?");
    btnOui->SetCaption("&Yes");
    btnNon->SetCaption("&No");
    btnAide->SetCaption("&Help");
}

void TfrmErrOpenDb::FormActivate(TObject*) {
    lblRepertoire->SetCaption(DatabaseDir);
    // The main form may not exist yet when the database fails to open. When it does, its help
    // context is changed too, and nothing here sets it back.
    if (frmMain) frmMain->SetHelpContext(hcDatabaseNotOpened);
    // The focus starts on No, so a hasty Enter ends the program rather than going on without a
    // database.
    btnNon->SetFocus();
    SetBusyCursor(false);
}

void TfrmErrOpenDb::btnNonClick(TObject*) {
    Halt(0);
}

void TfrmErrOpenDb::btnAideClick(TObject*) {
    Application->HelpContext(hcDatabaseNotOpened);
}
