#pragma once
// What the small modal dialogs of the topic and folder commands share: the fixed border, the
// row of OK, Cancel and Help buttons, and the refusal of an entry that keeps them open.

#include "vcl/dialogs.h"
#include "vcl/forms.h"

#include <string>

class TButton;

// A dialog filled by its activation handler once per showing: the toolkit activates a form
// again whenever a message box or a dialog over it closes, which must not reset what the user
// has entered meanwhile.
class TOncePerShowingForm : public TForm {
public:
    using TForm::TForm;
    int ShowModal() override;

protected:
    // True at the first activation of the current showing only.
    bool FirstActivation();

private:
    bool activated_ = false;
};

// Fixed dialog border with only the system menu, centred, MS Sans Serif bold 8 points.
void SetupEntryDialog(TForm& form, int helpContext, int clientWidth, int clientHeight);
// OK (default, modal result OK), Cancel (cancel, modal result Cancel) and Help, left to right.
void PlaceDialogButtons(TForm& form, int top, TButton*& ok, TButton*& cancel, TButton*& help);
void WriteDialogButtonCaptions(TButton& ok, TButton& cancel, TButton& help);
// Shows the error and keeps the dialog open.
void RefuseEntry(TForm& form, const std::string& message, TMsgDlgButtons buttons, int helpContext);
// True when the text holds a control character (TAB, CR, Ctrl-Z...): titles and keywords are
// lines of the outline cache and of the annex list, where such a character would cut or
// shift them.
bool HoldsControlCharacter(const std::string& text);
