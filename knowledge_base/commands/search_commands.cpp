// The full-text search commands of the main window: search (options, then a first run) and
// search next (one more run from the current selection).

#include "knowledge_base/commands/textsearch.h"
#include "knowledge_base/forms/continuesearchtext.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/startsearchtext.h"

#include "vcl/buttons.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"

void TfrmMain::btnSearchTextClick(TObject* Sender) {
    TfrmStartSearchText& options = *frmStartSearchText;
    if (options.ShowModal() != mrOk) return;
    if (options.RadioButton1->Checked()) Outline->SetSelectedItem(1);
    SearchText = options.txtText->Text();
    SearchIgnoreCase = options.chkIgnoreMajMin->Checked();
    mnuSearchTextNext->SetEnabled(true);
    btnSearchTextNext->SetEnabled(true);
    btnSearchTextNextClick(Sender);
}

void TfrmMain::btnSearchTextNextClick(TObject*) {
    frmContinueSearchText->ShowModal();
    if (!SearchFound) return;
    if (!Outline->Items(Outline->SelectedItem()).IsVisible()) Outline->FullExpand();
    // The memo is hidden while only the outline is shown.
    if (Memo->CanFocus()) Memo->SetFocus();
}
