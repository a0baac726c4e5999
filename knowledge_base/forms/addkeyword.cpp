/*
 * Takes one keyword from a combo box and refuses those that break the naming rules. At the first
 * activation of a showing the box is filled from the main form's keyword list, so frmMain must
 * exist by then. Typing switches the OK button on and off, while the full tests wait for
 * btnOKClick. The accepted text stays in cmbKW.
 */
#include "knowledge_base/forms/addkeyword.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/main.h"

#include "components/helpers.h"

#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmAddKeyword> frmAddKeyword;

TfrmAddKeyword::TfrmAddKeyword(TComponent* AOwner) : TOncePerShowingForm(AOwner) {
    SetName("frmAddKeyword");
    SetupEntryDialog(*this, hcAddKeyword, 321, 120);
    Bevel1 = Place<TBevel>(this, this, "Bevel1", 8, 8, 305, 65);
    Label1 = Place<TLabel>(this, this, "Label1", 20, 16, 120, 16);
    cmbKW = Place<TComboBox>(this, this, "cmbKW", 20, 36, 281, 21);
    cmbKW->SetMaxLength(40);
    // Sends the label's shortcut, Alt+K, to the combo box.
    Label1->SetFocusControl(cmbKW);
    PlaceDialogButtons(*this, 84, btnOK, btnAnnuler, btnAide);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    cmbKW->OnChange = [this](TObject* Sender) { cmbKWChange(Sender); };
    btnOK->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
}

void TfrmAddKeyword::FormCreate(TObject*) {
    SetCaption("Add Keyword");
    Label1->SetCaption("&Keyword:");
    WriteDialogButtonCaptions(*btnOK, *btnAnnuler, *btnAide);
}

void TfrmAddKeyword::FormActivate(TObject*) {
    // Later activations during the same showing must not refill the list or clear a half-typed
    // keyword.
    if (!FirstActivation()) return;
    // The list first: filling an empty combo box's list puts its first entry in the box.
    cmbKW->Items().Assign(*frmMain->lstKeyword);
    cmbKW->SetText("");
    // Matches the text just cleared; set here directly, so the button's state does not depend on a
    // change event from SetText.
    btnOK->SetEnabled(false);
    cmbKW->SetFocus();
    SetBusyCursor(false);
}

void TfrmAddKeyword::cmbKWChange(TObject*) {
    // A quick test on the untrimmed text: a single blank enables the button, and btnOKClick then
    // refuses it as empty.
    btnOK->SetEnabled(!cmbKW->Text().empty());
}

void TfrmAddKeyword::btnOKClick(TObject*) {
    const std::string text = cmbKW->Text();
    // Blanks around the keyword are removed by the topic dialog; what remains is tested too,
    // so that neither an empty keyword nor one starting with "@" gets through.
    const std::string trimmed = TrimBlanks(text);
    // The tests form one chain, so an entry with several faults gets one message, the first that
    // applies: "@a\b" is refused for its backslash.
    if (text.find('\\') != std::string::npos) {
        RefuseEntry(*this,
                    PickText("Vous ne pouvez pas inclure le caract\xE8"
                             "re '\\' dans un mot-cl\xE9.",
                             "You cannot include character '\\' in a keyword."),
                    {mbOK, mbHelp}, hcKeywordBackslash);
    } else if (!trimmed.empty() && trimmed[0] == '@') {
        // Only the first character after trimming counts: " @home" is refused, "me@home" passes.
        RefuseEntry(*this,
                    PickText("Un mot-cl\xE9 ne peut pas commencer par '@'.",
                             "Keyword could not start with '@'."),
                    {mbOK, mbHelp}, hcKeywordAt);
    } else if (HoldsControlCharacter(text)) {
        // The text is tested as typed, not trimmed, so a control character at either end is
        // refused too.
        RefuseEntry(*this,
                    PickText("Vous ne pouvez pas inclure de caract\xE8res de contr\xF4le dans un "
                             "mot-cl\xE9.",
                             "You cannot include control characters in a keyword."),
                    {mbOK}, 0);
    } else if (trimmed.empty()) {
        RefuseEntry(*this, PickText("Le mot-cl\xE9 est obligatoire.", "Keyword is mandatory."),
                    {mbOK}, 0);
    } else {
        // The accepted keyword leaves here, before the reselection below, and stays in the box
        // untrimmed.
        return;
    }
    // Reached by all the refusals: the whole entry is selected, ready to be overtyped.
    cmbKW->SelectAll();
    cmbKW->SetFocus();
}

void TfrmAddKeyword::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}
