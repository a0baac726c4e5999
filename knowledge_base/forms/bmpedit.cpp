/*
 * Shows a bitmap in a scrolling window, either for editing or for viewing only. Two tables of
 * buttons drive the construction of two toolbars, and FormActivate shows the one that ReadOnlyView
 * asks for. Both bars share the same handlers, which all work on the picture held by Image. A
 * caller sets the picture, titles and mode, then calls Execute, whose result tells whether the
 * window was closed with mrOk. After the picture changes, FitPicture must run to bring the image
 * bounds and scroll range into line.
 */
#include "knowledge_base/forms/bmpedit.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/confirmtxtprint.h"
#include "knowledge_base/forms/glyphs.h"

#include "components/helpers.h"

#include "vcl/buttons.h"
#include "vcl/clipbrd.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/printers.h"
#include "vcl/scrollbox.h"
#include "vcl/sysutils.h"

TFormHolder<TBmpEdit> BmpEdit;

namespace {


// One toolbar button as data: the form field that receives it, its glyph and the method its click
// calls. Member pointers let the tables exist before any form does.
struct ButtonSpec {
    TSpeedButton* TBmpEdit::*field;
    GlyphKind glyph;
    void (TBmpEdit::*handler)(TObject*);
};

// Left to right on each bar, 57 by 41 pixels, the glyph above the caption.
const ButtonSpec kWriteButtons[] = {
    {&TBmpEdit::btnOK, GlyphKind::Accept, &TBmpEdit::btnOKClick},
    {&TBmpEdit::btnAnnuler, GlyphKind::Reject, &TBmpEdit::btnAnnulerClick},
    {&TBmpEdit::btnCopier, GlyphKind::Copy, &TBmpEdit::btnCopierClick},
    {&TBmpEdit::btnColler, GlyphKind::Paste, &TBmpEdit::btnCollerClick},
    {&TBmpEdit::btnOpen, GlyphKind::Load, &TBmpEdit::btnOpenClick},
    {&TBmpEdit::btnSave, GlyphKind::Save, &TBmpEdit::btnSaveClick},
    {&TBmpEdit::btnImprimer, GlyphKind::Print, &TBmpEdit::btnImprimerClick},
};
// Close shares btnOKClick, so closing the read-only view with it also ends in mrOk. Paste and Load
// are absent, so this bar offers no way to change the picture.
const ButtonSpec kReadButtons[] = {
    {&TBmpEdit::btnFermer, GlyphKind::CloseWindow, &TBmpEdit::btnOKClick},
    {&TBmpEdit::btnCopierRead, GlyphKind::Copy, &TBmpEdit::btnCopierClick},
    {&TBmpEdit::btnSaveRead, GlyphKind::Save, &TBmpEdit::btnSaveClick},
    {&TBmpEdit::btnReadImprimer, GlyphKind::Print, &TBmpEdit::btnImprimerClick},
};

// Builds one bar from a table whose length N is deduced from the array, so adding a row adds a
// button. The form owns the bar and its buttons; the bar is only their parent on screen.
template <size_t N> TPanel* MakeToolBar(TBmpEdit& form, const ButtonSpec (&buttons)[N]) {
    auto* bar = new TPanel(&form);
    bar->SetParent(&form);
    bar->SetAlign(alTop);
    bar->SetHeight(47);
    bar->SetCaption("");
    bar->SetShowHint(true);
    for (size_t i = 0; i < N; ++i) {
        auto* button = new TSpeedButton(&form);
        button->SetParent(bar);
        // Buttons stand edge to edge after a 3-pixel margin: the third one (i = 2) starts at 3 + 2
        // * 57 = 117.
        button->SetBounds(3 + static_cast<int>(i) * 57, 3, 57, 41);
        button->SetLayout(blGlyphTop);
        button->SetGlyph(MakeGlyph(buttons[i].glyph));
        button->SetNumGlyphs(GlyphImageCount(buttons[i].glyph));
        // The handler is copied into the closure, while the form is held by reference; that holds
        // because the form owns the button.
        button->OnClick = [&form, h = buttons[i].handler](TObject* s) { (form.*h)(s); };
        form.*buttons[i].field = button;
    }
    return bar;
}

void Describe(TSpeedButton& button, const std::string& caption, const std::string& hint) {
    button.SetCaption(caption);
    button.SetHint(hint);
}

const char* const kBitmapFilter = "Bitmap files (*.bmp)|*.bmp|All files (*.*)|*.*";

} // namespace

TBmpEdit::TBmpEdit(TComponent* AOwner) : TOncePerShowingForm(AOwner) {
    SetName("BmpEdit");
    SetBorderIcons(biSystemMenu | biMaximize);
    SetPosition(poScreenCenter);
    SetClientWidth(640);
    SetClientHeight(420);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    Font().SetStyle(fsBold);
    SetHelpContext(hcBitmapViewer);

    panelWrite = MakeToolBar(*this, kWriteButtons);
    ImageVide = new TImage(this);
    ImageVide->SetParent(panelWrite);
    // Placed 8 pixels past the seven buttons of the write bar, at 3 + 399 + 8 = 410; an eighth
    // button would cover it.
    ImageVide->SetBounds(3 + 7 * 57 + 8, 8, 32, 32);
    panelRead = MakeToolBar(*this, kReadButtons);

    ScrollBox = new TScrollBox(this);
    ScrollBox->SetParent(this);
    ScrollBox->SetAlign(alClient);
    Image = new TImage(this);
    Image->SetParent(ScrollBox);
    Image->SetBounds(0, 0, 0, 0);
    Image->SetAutoSize(true);

    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetDefaultExt("BMP");
    // ofNoChangeDir keeps the program's current directory where it was, so relative paths still
    // resolve after browsing.
    OpenDialog->SetOptions(ofHideReadOnly | ofNoChangeDir | ofPathMustExist | ofFileMustExist);
    SaveDialog = new TSaveDialog(this);
    SaveDialog->SetDefaultExt("BMP");
    SaveDialog->SetOptions(ofOverwritePrompt | ofHideReadOnly | ofNoChangeDir | ofPathMustExist);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
}

void TBmpEdit::FormCreate(TObject*) {
    Describe(*btnOK, "&OK", "Close and update");
    Describe(*btnAnnuler, "&Cancel", "Close and cancel update");
    Describe(*btnCopier, "Cop&y", "Copy bitmap to clipboard");
    Describe(*btnColler, "&Paste", "Past bitmap from clipboard");
    Describe(*btnOpen, "&Load", "Load bitmap from file");
    Describe(*btnSave, "&Save", "Save bitmap to file");
    Describe(*btnImprimer, "P&rint", "Print bitmap");
    Describe(*btnFermer, "&Close", "Close window");
    Describe(*btnCopierRead, "C&opy", "Copy bitmap to clipboard");
    Describe(*btnSaveRead, "&Save", "Save bitmap to file");
    Describe(*btnReadImprimer, "&Print", "Print bitmap");
    OpenDialog->SetTitle("Load bitmap from file");
    OpenDialog->SetFilter(kBitmapFilter);
    SaveDialog->SetTitle("Save bitmap to file");
    SaveDialog->SetFilter(kBitmapFilter);
    // Editing is the default; a caller wanting the other mode must set this after creation and
    // before Execute, because FormActivate reads it.
    ReadOnlyView = false;
    SetWindowState(wsMaximized);
}

// The busy cursor set here is ended by FormActivate once the window is up. Cancelling does not put
// back an earlier picture, so the caller must check the result before taking Image's content.
bool TBmpEdit::Execute() {
    SetBusyCursor(true);
    return ShowModal() == mrOk;
}

void TBmpEdit::ClearImage() {
    // Only the picture is replaced here; the scroll range follows at the next FitPicture, which
    // FormActivate calls.
    Image->Picture().Assign(ImageVide->Picture());
}

void TBmpEdit::FormActivate(TObject*) {
    // Activation can recur during one showing, and the steps below would then forget the name of
    // the loaded file.
    if (!FirstActivation()) return;
    SetCaption(ViewerTitle);
    BitmapFileName.clear();
    // An empty title means no special wish: the dialog keeps the title it has.
    if (!OpenDialogTitle.empty()) OpenDialog->SetTitle(OpenDialogTitle);
    if (!SaveDialogTitle.empty()) SaveDialog->SetTitle(SaveDialogTitle);
    panelWrite->SetVisible(!ReadOnlyView);
    panelRead->SetVisible(ReadOnlyView);
    SetHelpContext(hcBitmapViewer);
    FitPicture();
    SetBusyCursor(false);
}

void TBmpEdit::FitPicture() {
    const TPicture& picture = Image->Picture();
    // An empty bitmap has no size to apply, so the bounds stay. A 300 by 200 picture gets bounds
    // and scroll range of 300 by 200, and can be scrolled when the window is smaller.
    if (!picture.Bitmap().Empty()) Image->SetBounds(0, 0, picture.Width(), picture.Height());
    ScrollBox->SetRange(picture.Width(), picture.Height());
}

void TBmpEdit::btnOKClick(TObject*) {
    SetModalResult(mrOk);
}

void TBmpEdit::btnAnnulerClick(TObject*) {
    SetModalResult(mrCancel);
}

void TBmpEdit::btnCopierClick(TObject*) {
    Clipboard()->Assign(Image->Picture());
}

void TBmpEdit::btnCollerClick(TObject*) {
    // Without a bitmap on the clipboard the current picture stays, and a beep is the only answer.
    if (!Clipboard()->HasFormat(CF_BITMAP)) return Beep();
    Clipboard()->AssignTo(Image->Picture());
    FitPicture();
}

void TBmpEdit::btnOpenClick(TObject*) {
    if (!OpenDialog->Execute()) return;
    // Cleared before loading and set only after success, so a failed load leaves no name behind.
    BitmapFileName.clear();
    try {
        Image->Picture().Bitmap().LoadFromFile(OpenDialog->FileName());
        BitmapFileName = OpenDialog->FileName();
        FitPicture();
    } catch (const Exception&) {
        // A file that is no bitmap is simply not taken.
    }
}

void TBmpEdit::btnSaveClick(TObject*) {
    // Each save starts with an empty name instead of offering the one used last.
    SaveDialog->SetFileName("");
    if (SaveDialog->Execute()) Image->Picture().Bitmap().SaveToFile(SaveDialog->FileName());
}

void TBmpEdit::btnImprimerClick(TObject*) {
    SetBusyCursor(true);
    // Cancel leaves before BeginDoc, so no print job has been started.
    if (frmConfirmTxtPrint->ShowModal() == mrCancel) return;
    SetBusyCursor(true);
    TPrinter& printer = *Printer();
    try {
        printer.BeginDoc();
        // Draw does not scale: a bitmap 600 pixels wide covers one inch on a 600 dpi printer.
        printer.Canvas()->Draw(0, 0, Image->Picture().Bitmap());
        printer.EndDoc();
    } catch (...) {
        // The exception may come from BeginDoc itself, when there is no job to abort, hence the
        // test.
        if (printer.Printing()) printer.Abort(); // no half page is delivered
        SetBusyCursor(false);
        // Passed on after the clean-up, so the failure is still reported further up.
        throw;
    }
    SetBusyCursor(false);
}
