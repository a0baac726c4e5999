/*
 * Shows one text in a modal window, either for reading or for editing, under one of two button
 * bars. A caller fills the memo, sets ViewerTitle and ReadOnlyView, then calls Execute;
 * FormActivate turns those two fields into the caption, the visible bar, the memo's state and the
 * help context. Both bars share the same click handlers, which pass the work to the memo, the file
 * dialogs or the printer. The window object is reused, so the text and both fields keep their last
 * values until the next caller replaces them.
 */
#include "knowledge_base/forms/textedit.h"

#include "knowledge_base/helpcontext.h"
#include "components/helpers.h"
#include "knowledge_base/settings.h"
#include "knowledge_base/forms/confirmtxtprint.h"
#include "knowledge_base/forms/glyphs.h"
#include "vcl/buttons.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/printers.h"
#include "vcl/stdctrls.h"

// Filled by CreateForms and emptied by FreeForms, so the pointer is good only between the two.
TFormHolder<TtextEdit> textEdit;

namespace {

constexpr int kButtonWidth = 57;
constexpr int kButtonHeight = 41;
// Room for a button of 41 pixels with a margin of 3 above and below: 3 + 41 + 3 = 47.
constexpr int kBarHeight = 47;

TPanel* NewBar(TForm* form) {
    auto* bar = new TPanel(form);
    bar->SetParent(form);
    bar->SetAlign(alTop);
    bar->SetHeight(kBarHeight);
    // The buttons take this setting from their parent bar, so none of them has to turn its hint
    // on.
    bar->SetShowHint(true);
    bar->SetCaption("");
    return bar;
}

// Buttons sit side by side from the left, in the order they are made.
TSpeedButton* NewButton(TPanel* bar, int index, GlyphKind glyph, const TNotifyEvent& onClick) {
    auto* button = new TSpeedButton(bar);
    button->SetParent(bar);
    // Index 0 starts at 3 and index 8 at 3 + 8 * 57 = 459, ending at 516, well inside the client
    // width of 640.
    button->SetBounds(3 + index * kButtonWidth, 3, kButtonWidth, kButtonHeight);
    button->SetLayout(blGlyphTop);
    button->SetGlyph(MakeGlyph(glyph));
    // The bitmap may hold several images side by side, one per button state; the count tells the
    // button how to split it.
    button->SetNumGlyphs(GlyphImageCount(glyph));
    button->OnClick = onClick;
    return button;
}

void Label(TSpeedButton* button, const std::string& caption, const std::string& hint) {
    button->SetCaption(caption);
    button->SetHint(hint);
}

// Pairs of description and pattern, all separated by "|"; the first pair is the one a dialog
// starts with.
std::string TextFilter() {
    return PickText("Fichiers texte", "Text files") + " (*.txt)|*.txt|" +
           PickText("Tous les fichiers", "All files") + " (*.*)|*.*";
}

} // namespace

TtextEdit::TtextEdit(TComponent* AOwner) : TForm(AOwner) {
    SetBorderIcons(biSystemMenu | biMaximize);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    Font().SetStyle(fsBold);
    SetClientWidth(640);
    SetClientHeight(420);

    panelWrite = NewBar(this);
    // Binds a member function to this form as an event handler. The returned closure holds its own
    // copies of the form pointer and the member pointer, so it stays usable after the constructor
    // has ended.
    auto on = [this](void (TtextEdit::*handler)(TObject*)) {
        return [this, handler](TObject* s) { (this->*handler)(s); };
    };
    btnOK = NewButton(panelWrite, 0, GlyphKind::Accept, on(&TtextEdit::btnOKClick));
    btnAnnuler = NewButton(panelWrite, 1, GlyphKind::Reject, on(&TtextEdit::btnAnnulerClick));
    btnCouper = NewButton(panelWrite, 2, GlyphKind::Cut, on(&TtextEdit::btnCouperClick));
    btnCopier = NewButton(panelWrite, 3, GlyphKind::Copy, on(&TtextEdit::btnCopierClick));
    btnColler = NewButton(panelWrite, 4, GlyphKind::Paste, on(&TtextEdit::btnCollerClick));
    btnSelectAll =
        NewButton(panelWrite, 5, GlyphKind::SelectAll, on(&TtextEdit::btnSelectAllClick));
    btnOpen = NewButton(panelWrite, 6, GlyphKind::Load, on(&TtextEdit::btnOpenClick));
    btnSave = NewButton(panelWrite, 7, GlyphKind::Save, on(&TtextEdit::btnSaveClick));
    btnImprimer = NewButton(panelWrite, 8, GlyphKind::Print, on(&TtextEdit::btnImprimerClick));
    // FormCreate hands this caption back to Label unchanged, so it has to be set here; the other
    // captions are set there.
    btnOK->SetCaption("&OK");

    // The reading bar has no cut, paste or load button, since these would change the text. Its
    // close button runs btnOKClick, so closing with it counts as OK.
    panelRead = NewBar(this);
    btnFermer = NewButton(panelRead, 0, GlyphKind::CloseWindow, on(&TtextEdit::btnOKClick));
    btnCopierRead = NewButton(panelRead, 1, GlyphKind::Copy, on(&TtextEdit::btnCopierClick));
    btnSelectRead =
        NewButton(panelRead, 2, GlyphKind::SelectAll, on(&TtextEdit::btnSelectAllClick));
    btnSaveRead = NewButton(panelRead, 3, GlyphKind::Save, on(&TtextEdit::btnSaveClick));
    btnReadImprimer = NewButton(panelRead, 4, GlyphKind::Print, on(&TtextEdit::btnImprimerClick));

    Memo = new TMemo(this);
    Memo->SetParent(this);
    Memo->SetAlign(alClient);
    Memo->SetScrollBars(ssVertical);
    Memo->SetWordWrap(true);
    Memo->SetWantTabs(true);
    // Cuts the memo off from the form's bold font, so that the text keeps a font of its own.
    // ApplyFontSettings later replaces this one with the user's choice.
    Memo->SetParentFont(false);
    Memo->Font().SetName("Courier New");
    Memo->Font().SetStyle(0);

    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetDefaultExt("txt");
    // ofNoChangeDir keeps browsing in the dialog from moving the program's current directory, on
    // which relative file names depend.
    OpenDialog->SetOptions(ofHideReadOnly | ofNoChangeDir | ofPathMustExist | ofFileMustExist);
    SaveDialog = new TSaveDialog(this);
    SaveDialog->SetDefaultExt("TXT");
    SaveDialog->SetOptions(ofOverwritePrompt | ofHideReadOnly | ofNoChangeDir | ofPathMustExist);

    OnCreate = on(&TtextEdit::FormCreate);
    OnActivate = on(&TtextEdit::FormActivate);
}

void TtextEdit::FormCreate(TObject*) {
    // Accented letters are written as single bytes in hexadecimal. Such an escape takes in every
    // hex digit that follows it, so a letter from a to f straight after one would need a split
    // string.
    Label(btnOK, btnOK->Caption(), PickText("Fermer et mettre \xE0 jour", "Close & update"));
    Label(btnAnnuler, "&Cancel",
          PickText("Fermer sans mettre \xE0 jour", "Close and do not update"));
    Label(btnCouper, "C&ut", PickText("Couper", "Cut"));
    Label(btnCopier, "Cop&y", PickText("Copier le texte", "Copy text"));
    Label(btnColler, "&Paste",
          PickText("Coller le texte du presse-papiers", "Paste text from clipboard"));
    Label(btnSelectAll, "Se&lect all",
          PickText("S\xE9lectionner tout le texte", "Select all the text"));
    Label(btnOpen, "Lo&ad...", PickText("Charger le texte d'un fichier", "Load text from file"));
    Label(btnSave, "&Save...",
          PickText("Enregistrer le texte dans un fichier", "Save text to file"));
    Label(btnImprimer, "Pri&nt", PickText("Imprimer le texte", "Print text"));
    Label(btnFermer, "&Close", PickText("Fermer la fen\xEAtre", "Close window"));
    Label(btnCopierRead, "C&opy", PickText("Copier le texte", "Copy text"));
    Label(btnSelectRead, "Se&lect all",
          PickText("S\xE9lectionner tout le texte", "Select all the text"));
    Label(btnSaveRead, "&Save...",
          PickText("Enregistrer le texte dans un fichier", "Save texte to file"));
    Label(btnReadImprimer, "&Print", PickText("Imprimer le texte", "Print text"));
    OpenDialog->SetTitle(PickText("Charger le texte d'un fichier", "Load text from file"));
    SaveDialog->SetTitle(PickText("Enregistrer le texte dans un fichier", "Save text to file"));
    OpenDialog->SetFilter(TextFilter());
    SaveDialog->SetFilter(TextFilter());
    ReadOnlyView = false;
    SetWindowState(wsMaximized);
}

// The busy cursor set here is taken back by FormActivate once the window is up. Only btnOKClick
// gives mrOk, but the reading bar uses it too, so a true result means "take the text" only when
// ReadOnlyView was false.
bool TtextEdit::Execute() {
    SetBusyCursor(true);
    return ShowModal() == mrOk;
}

// Sets both bars each time, because the previous use may have been in the other mode.
void TtextEdit::FormActivate(TObject*) {
    SetCaption(ViewerTitle);
    panelWrite->SetVisible(!ReadOnlyView);
    panelRead->SetVisible(ReadOnlyView);
    Memo->SetReadOnly(ReadOnlyView);
    // Puts the caret at the start with nothing selected, whatever the last use left behind.
    Memo->SetSelStart(0);
    Memo->SetSelLength(0);
    SetHelpContext(ReadOnlyView ? hcTextViewer : hcTextEditor);
    SetBusyCursor(false);
}

void TtextEdit::btnOKClick(TObject*) {
    SetModalResult(mrOk);
}

void TtextEdit::btnAnnulerClick(TObject*) {
    SetModalResult(mrCancel);
}

void TtextEdit::btnCouperClick(TObject*) {
    Memo->CutToClipboard();
}

void TtextEdit::btnCopierClick(TObject*) {
    Memo->CopyToClipboard();
}

void TtextEdit::btnCollerClick(TObject*) {
    Memo->PasteFromClipboard();
}

void TtextEdit::btnSelectAllClick(TObject*) {
    Memo->SelectAll();
}

void TtextEdit::btnOpenClick(TObject*) {
    if (!OpenDialog->Execute()) return;
    // Read whole before the memo changes, so that a failed load leaves the text as it was.
    TStringList lines;
    // The file replaces the whole text; nothing is inserted at the caret.
    lines.LoadFromFile(OpenDialog->FileName());
    Memo->Lines().Assign(lines);
}

void TtextEdit::btnSaveClick(TObject*) {
    // Starts with an empty name, so the file chosen last time is not offered for overwriting.
    SaveDialog->SetFileName("");
    if (SaveDialog->Execute()) Memo->Lines().SaveToFile(SaveDialog->FileName());
}

void TtextEdit::btnImprimerClick(TObject*) {
    SetBusyCursor(true);
    if (frmConfirmTxtPrint->ShowModal() == mrCancel) return;
    SetBusyCursor(true);
    try {
        // Declared inside the try block so that its destructor runs before the catch block or the
        // last cursor reset.
        TPrinterText printer; // a job left open by a failure is abandoned
        printer.Rewrite();
        // After the job has started, so that the job's canvas carries the font.
        ApplyPrinterFont();
        for (int i = 0; i < Memo->Lines().Count(); ++i)
            printer.Writeln(Memo->Lines().Strings(i));
        // Ends the job properly; without it the destructor would find the job open and abandon it.
        printer.Close();
    } catch (...) {
        SetBusyCursor(false);
        // The error goes on to the caller after the cursor is restored, so it is still reported.
        throw;
    }
    SetBusyCursor(false);
}

void TopicMemoCopy(TMemo& memo) {
    memo.CopyToClipboard();
}

void TopicMemoSelectAll(TMemo& memo) {
    memo.SelectAll();
}

void ShowTopicTextReadOnly(TMemo& memo) {
    SetBusyCursor(true);
    // The window gets its own copy of the lines, and has to have it before Execute, which returns
    // only when the window closes.
    CopyLinesViaTempFile(memo.Lines(), textEdit->Memo->Lines());
    textEdit->ViewerTitle = PickText("Texte de l'article", "Topic text");
    textEdit->ReadOnlyView = true;
    // The result is ignored: a read-only view has nothing to hand back.
    textEdit->Execute();
}
