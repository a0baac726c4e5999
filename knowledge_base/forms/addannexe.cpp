/*
 * Asks for an annex title and a source file and checks both before they are accepted. The
 * constructor lays out the controls and connects the events, FormCreate writes the captions, and
 * FormActivate empties the fields for a new showing. The file name can be typed or fetched through
 * the open dialog; either way btnOKClick tests the text in the field. The accepted values stay in
 * the two edit fields.
 */
#include "knowledge_base/forms/addannexe.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/glyphs.h"

#include "components/helpers.h"

#include "vcl/buttons.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

TFormHolder<TfrmAddAnnexe> frmAddAnnexe;

TfrmAddAnnexe::TfrmAddAnnexe(TComponent* AOwner) : TOncePerShowingForm(AOwner) {
    SetName("frmAddAnnexe");
    SetupEntryDialog(*this, hcAddAnnex, 409, 124);
    Bevel1 = Place<TBevel>(this, this, "Bevel1", 8, 8, 393, 69);
    Label1 = Place<TLabel>(this, this, "Label1", 16, 20, 80, 16);
    txtAnnexTitle = Place<TEdit>(this, this, "txtAnnexTitle", 100, 16, 289, 21);
    txtAnnexTitle->SetMaxLength(40);
    // A label cannot take the focus, so its "&" shortcut (Alt+A here) goes to the control named by
    // SetFocusControl.
    Label1->SetFocusControl(txtAnnexTitle);
    Label2 = Place<TLabel>(this, this, "Label2", 16, 48, 80, 16);
    txtFichier = Place<TEdit>(this, this, "txtFichier", 100, 44, 263, 21);
    Label2->SetFocusControl(txtFichier);
    btnMore = Place<TSpeedButton>(this, this, "btnMore", 366, 44, 23, 21);
    btnMore->SetGlyph(MakeGlyph(GlyphKind::Annex));
    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetName("OpenDialog");
    OpenDialog->SetFilter("All files (*.*)|*.*");
    // These options cover only a file picked in the open dialog; a name typed into txtFichier is
    // first tested by btnOKClick.
    OpenDialog->SetOptions(ofHideReadOnly | ofPathMustExist | ofFileMustExist);
    PlaceDialogButtons(*this, 88, btnOK, btnAnnuler, btnAide);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    btnMore->OnClick = [this](TObject* Sender) { btnMoreClick(Sender); };
    btnOK->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
}

void TfrmAddAnnexe::FormCreate(TObject*) {
    SetCaption("Add Annex");
    Label1->SetCaption("&Annex title:");
    Label2->SetCaption("&File:");
    OpenDialog->SetTitle("Add annex");
    WriteDialogButtonCaptions(*btnOK, *btnAnnuler, *btnAide);
}

void TfrmAddAnnexe::FormActivate(TObject*) {
    // A form can be activated again while it is open; without this test, what the user has typed
    // would be wiped.
    if (!FirstActivation()) return;
    txtAnnexTitle->SetText("");
    txtFichier->SetText("");
    txtAnnexTitle->SetFocus();
    SetBusyCursor(false);
}

void TfrmAddAnnexe::btnMoreClick(TObject*) {
    // Cancelling the open dialog leaves the typed file name as it was.
    if (OpenDialog->Execute()) txtFichier->SetText(OpenDialog->FileName());
}

void TfrmAddAnnexe::btnOKClick(TObject*) {
    // The trimmed title is written back, so the tests below and any later reader of the field see
    // the same text, and a title of blanks counts as empty.
    txtAnnexTitle->SetText(TrimBlanks(txtAnnexTitle->Text()));
    if (txtAnnexTitle->Text().empty()) {
        RefuseEntry(*this,
                    PickText("Le titre de l'annexe est obligatoire.", "Annex title is mandatory."),
                    {mbOK}, 0);
        txtAnnexTitle->SetFocus();
        return;
    }
    if (HoldsControlCharacter(txtAnnexTitle->Text())) {
        RefuseEntry(*this, PickText("Titre invalide.", "Invalid title."), {mbOK}, 0);
        // A wrong title is selected so that typing replaces it; the missing one above has nothing
        // to select.
        txtAnnexTitle->SelectAll();
        txtAnnexTitle->SetFocus();
        return;
    }
    txtFichier->SetText(TrimBlanks(txtFichier->Text()));
    if (txtFichier->Text().empty()) {
        RefuseEntry(*this,
                    PickText("Le nom du fichier est obligatoire.", "File name is mandatory."),
                    {mbOK}, 0);
        txtFichier->SetFocus();
        return;
    }
    // Last test, so no return is needed after it. When nothing is refused, the handler leaves the
    // fields trimmed and does nothing more.
    if (!AnnexSourceExists(txtFichier->Text())) {
        RefuseEntry(*this, PickText("Le fichier n'existe pas.", "File doesn't exist."), {mbOK}, 0);
        txtFichier->SelectAll();
        txtFichier->SetFocus();
    }
}

void TfrmAddAnnexe::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}

bool AnnexSourceExists(const std::string& path) {
    // FindFirst takes wildcards, so "*.txt" would succeed on the first matching file although it
    // names no single one.
    if (path.find_first_of("*?") != std::string::npos) return false;
    TSearchRec found;
    // Plain files only: hidden, system and directory entries are not asked for.
    const bool exists = FindFirst(path, 0, found) == 0;
    // Only a successful FindFirst leaves a search open, so only then is there one to close.
    if (exists) FindClose(found);
    return exists;
}
