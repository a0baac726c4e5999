/*
 * Holds the common steps of the entry dialogs: base setup, button row, refusal of bad input, and a
 * flag that lets an activation handler fill the form once per showing.
 */
#include "knowledge_base/forms/dialogutil.h"

#include "knowledge_base/forms/formutil.h"

#include "vcl/stdctrls.h"

int TOncePerShowingForm::ShowModal() {
    // Cleared before the base call, because the activation happens inside it.
    activated_ = false;
    return TForm::ShowModal();
}

// Asking uses up the answer, so a handler should call it once, at its start.
bool TOncePerShowingForm::FirstActivation() {
    if (activated_) return false;
    activated_ = true;
    return true;
}

void SetupEntryDialog(TForm& form, int helpContext, int clientWidth, int clientHeight) {
    form.SetBorderStyle(bsDialog);
    form.SetBorderIcons(biSystemMenu);
    form.SetPosition(poScreenCenter);
    form.SetClientWidth(clientWidth);
    form.SetClientHeight(clientHeight);
    form.SetHelpContext(helpContext);
    form.Font().SetName("MS Sans Serif");
    form.Font().SetSize(8);
    form.Font().SetStyle(fsBold);
}

void PlaceDialogButtons(TForm& form, int top, TButton*& ok, TButton*& cancel, TButton*& help) {
    const int width = 89;
    // Needs the client width set beforehand. A width of 371 gives gaps of 26 and lefts of 26, 141
    // and 256.
    const int gap = (form.ClientWidth() - 3 * width) / 4;
    ok = Place<TButton>(&form, &form, "btnOK", gap, top, width, 27);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    cancel = Place<TButton>(&form, &form, "btnAnnuler", 2 * gap + width, top, width, 27);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    help = Place<TButton>(&form, &form, "btnAide", 3 * gap + 2 * width, top, width, 27);
}

void WriteDialogButtonCaptions(TButton& ok, TButton& cancel, TButton& help) {
    ok.SetCaption("&OK");
    cancel.SetCaption("&Cancel");
    help.SetCaption("&Help");
}

void RefuseEntry(TForm& form, const std::string& message, TMsgDlgButtons buttons, int helpContext) {
    MessageDlg(message, mtError, buttons, helpContext);
    // Undoes the result the OK button had already set before its click handler ran.
    form.SetModalResult(mrNone);
}

bool HoldsControlCharacter(const std::string& text) {
    // Unsigned matters: as a signed char, an accented byte such as 0xE9 would be negative and pass
    // for a control character.
    for (unsigned char c : text)
        if (c < 32 || c == 127) return true;
    return false;
}
