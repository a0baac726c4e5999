/*
 * Shows the main outline as plain text in a read-only memo and copies it to the clipboard. Opening
 * the window from the menu triggers FormActivate, which has LoadMainOutlineText supply a file for
 * the memo to load; FormDeactivate empties the memo. The text is thus taken anew at each
 * activation.
 */
#include "knowledge_base/forms/listrubr.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/outlinecopy.h"

#include "components/helpers.h"

#include "vcl/clipbrd.h"
#include "vcl/dialogs.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmListeRubriques> frmListeRubriques;

TfrmListeRubriques::TfrmListeRubriques(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmListeRubriques");
    SetupEntryDialog(*this, hcItemList, 481, 377);
    MemoRubrique = Place<TMemo>(this, this, "MemoRubrique", 8, 8, 465, 321);
    MemoRubrique->SetReadOnly(true);
    MemoRubrique->SetScrollBars(ssBoth);
    // Without wrapping, each item stays on one line however long it is, and the TAB indentation
    // stays readable; the horizontal scroll bar reaches the rest.
    MemoRubrique->SetWordWrap(false);
    MemoRubrique->SetWantTabs(true);
    btnFermer = Place<TButton>(this, this, "btnFermer", 8, 342, 105, 27);
    btnFermer->SetModalResult(mrOk);
    btnFermer->SetDefault(true);
    btnFermer->SetCancel(true);
    btnCopier = Place<TButton>(this, this, "btnCopier", 188, 342, 105, 27);
    btnAide = Place<TButton>(this, this, "btnAide", 368, 342, 105, 27);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    OnDeactivate = [this](TObject* Sender) { FormDeactivate(Sender); };
    btnCopier->OnClick = [this](TObject* Sender) { btnCopierClick(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
}

void TfrmListeRubriques::FormCreate(TObject*) {
    SetCaption("Item list");
    btnFermer->SetCaption("&Close");
    btnCopier->SetCaption("C&opy list");
    btnAide->SetCaption("&Help");
}

void TfrmListeRubriques::FormActivate(TObject*) {
    MemoRubrique->Lines().Clear();
    // The callback receives the name of a text file and loads it at once, keeping neither the name
    // nor the file.
    LoadMainOutlineText(
        [this](const std::string& fileName) { MemoRubrique->Lines().LoadFromFile(fileName); });
    // Moves the focus off the memo, which has WantTabs set and would take the Tab key for itself.
    btnFermer->SetFocus();
    SetBusyCursor(false);
}

void TfrmListeRubriques::FormDeactivate(TObject*) {
    MemoRubrique->Lines().Clear();
}

void TfrmListeRubriques::btnCopierClick(TObject*) {
    // SelText returns only what is selected, so everything must be selected first. The selection
    // stays visible afterwards.
    MemoRubrique->SelectAll();
    // The clipboard gets the lines with their CR LF ends, as in the outline's text form.
    Clipboard()->SetAsText(MemoRubrique->SelText());
    // The break in the French literal ends the \xE9 escape; the e that follows would otherwise
    // count as another hexadecimal digit.
    MessageDlg(PickText("La liste des rubriques a \xE9t\xE9 copi\xE9"
                        "e dans le presse-papiers.",
                        "Item list has been copied to the clipboard."),
               mtInformation, {mbOK}, 0);
}

void TfrmListeRubriques::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}

void TfrmMain::mnuListeRubriquesClick(TObject*) {
    // The busy cursor stays on while the outline text is prepared; FormActivate switches it off
    // once the memo is filled.
    SetBusyCursor(true);
    frmListeRubriques->ShowModal();
}
