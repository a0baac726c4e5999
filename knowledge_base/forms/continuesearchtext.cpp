/*
 * Runs one text search inside a modal window and shows its progress. Activation sizes the gauge,
 * shows the text and starts the timer; the timer's tick then does the whole search before it
 * returns. The request comes in through SearchText and SearchIgnoreCase, and the outcome goes out
 * through SearchFound, since the modal result is the same for a hit and a miss.
 */
#include "knowledge_base/forms/continuesearchtext.h"

#include "knowledge_base/commands/textsearch.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/main.h"

#include "components/helpers.h"

#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/gauges.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"

#include <algorithm>

TFormHolder<TfrmContinueSearchText> frmContinueSearchText;

TfrmContinueSearchText::TfrmContinueSearchText(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmContinueSearchText");
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetPosition(poScreenCenter);
    SetClientWidth(329);
    SetClientHeight(121);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    Font().SetStyle(fsBold);
    Label1 = Place<TLabel>(this, this, "Label1", 12, 12, 100, 16);
    lblText = Place<TLabel>(this, this, "lblText", 12, 32, 305, 16);
    SetOwnFont(*lblText, "MS Sans Serif", 8, fsBold);
    lblText->Font().SetColor(clMaroon);
    Gauge1 = Place<TGauge>(this, this, "Gauge1", 12, 56, 305, 20);
    Gauge1->SetForeColor(clNavy);
    btnCancel = Place<TButton>(this, this, "btnCancel", 120, 86, 89, 27);
    btnCancel->SetModalResult(mrCancel);
    btnCancel->SetCancel(true);
    timProc = new TTimer(this);
    timProc->SetName("timProc");
    timProc->SetInterval(1);
    // Stays off until activation has set the gauge and the label.
    timProc->SetEnabled(false);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    timProc->OnTimer = [this](TObject* Sender) { timProcTimer(Sender); };
}

void TfrmContinueSearchText::FormCreate(TObject*) {
    SetCaption("Search in topics text");
    Label1->SetCaption("Searching for:");
    btnCancel->SetCaption("&Cancel");
    ForgetLastHit();
}

void TfrmContinueSearchText::FormActivate(TObject*) {
    TOutline& outline = *frmMain->Outline;
    Gauge1->SetProgress(0);
    // Counts the rows from the selected one to the last, both included: with 100 items and row 41
    // selected the maximum is 60.
    Gauge1->SetMaxValue(outline.ItemCount() - outline.SelectedItem() + 1);
    lblText->SetCaption(SearchText);
    timProc->SetEnabled(true);
}

void TfrmContinueSearchText::timProcTimer(TObject*) {
    SetBusyCursor(true);
    const TextPattern pattern(SearchText, SearchIgnoreCase);
    // Stopped before the search: the message box below handles messages, and a timer still running
    // at 1 ms could tick again and start a second search.
    timProc->SetEnabled(false);
    TfrmMain& frm = *frmMain;
    const int32_t start = frm.Outline->SelectedItem();
    SearchFound = false;
    TextHit hit;
    // The gauge shows its whole percent only, so it is moved and repainted when that changes,
    // not at every one of a hundred thousand items.
    long visited = 0;
    int shown = Gauge1->PercentDone();
    // At least 1, because the callback divides by it.
    const long range = std::max(1L, Gauge1->MaxValue() - Gauge1->MinValue());
    SearchFound = FindNextTextHit(
        frm, pattern, start,
        [&] {
            ++visited;
            // With a range of 200, the first row gives 0 and is skipped, the second gives 1 and
            // moves the gauge.
            const int percent = static_cast<int>(visited * 100 / range);
            if (percent == shown) return;
            shown = percent;
            Gauge1->SetProgress(visited);
            Gauge1->Repaint();
        },
        hit);
    // Catches up with the rows visited since the last change of percent.
    Gauge1->SetProgress(visited);
    if (SearchFound) {
        ShowTextHit(frm, hit);
        SetBusyCursor(false);
    } else {
        // The normal cursor comes back before the message box waits for the user.
        SetBusyCursor(false);
        Beep();
        MessageDlg(PickText("La recherche a \xE9"
                            "chou\xE9"
                            "e.",
                            "Search failed."),
                   mtWarning, {mbOK}, 0);
    }
    SetModalResult(mrOk);
}
