/*
 * Builds a fixed-size dialog showing the program's name, picture, version and contact lines. The
 * constructor creates the controls and hooks up the two events; FormCreate then writes the
 * captions, and FormActivate sets the focus and ends the busy cursor. The captions are written
 * through the control pointers, so every control must exist before OnCreate runs.
 */
#include "knowledge_base/forms/about.h"

#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/glyphs.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"

#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

#ifndef VK_CONTACT_EMAIL
// The guard lets a build supply its own value, which FormCreate shows in lblEmail.
#define VK_CONTACT_EMAIL ""
#endif
#ifndef VK_CONTACT_WEB
#define VK_CONTACT_WEB ""
#endif

TFormHolder<TfrmAbout> frmAbout;

TfrmAbout::TfrmAbout(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmAbout");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(429);
    SetClientHeight(268);
    Font().SetName("System");

    // Panel1 must come before the controls placed on it, because they take it as their parent; the
    // same goes for Panel2 and Label1.
    Panel1 = Place<TPanel>(this, this, "Panel1", 8, 8, 413, 208);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetCaption("");
    Image1 = Place<TImage>(this, Panel1, "Image1", 12, 12, 146, 113);
    Image1->SetStretch(true);
    Image1->Picture().Bitmap() = MakeProgramPicture();
    Label2 = Place<TLabel>(this, Panel1, "Label2", 12, 136, 80, 24);
    SetOwnFont(*Label2, "Arial", 14, fsBold);
    lblVersion = Place<TLabel>(this, Panel1, "lblVersion", 100, 136, 50, 24);
    SetOwnFont(*lblVersion, "Arial", 14, fsBold);
    Label5 = Place<TLabel>(this, Panel1, "Label5", 176, 124, 228, 16);
    lblEmail = Place<TLabel>(this, Panel1, "lblEmail", 176, 148, 228, 16);
    lblWeb = Place<TLabel>(this, Panel1, "lblWeb", 176, 172, 228, 16);

    Panel2 = Place<TPanel>(this, Panel1, "Panel2", 176, 16, 225, 89);
    Panel2->SetBevelOuter(bvRaised);
    Panel2->SetCaption("");
    Label1 = Place<TLabel>(this, Panel2, "Label1", 4, 18, 217, 52);
    // With a fixed width the text is centred across the panel: 4 + 217 leaves 4 of its 225 pixels
    // on the right as well.
    Label1->SetAutoSize(false);
    Label1->SetAlignment(taCenter);
    SetOwnFont(*Label1, "Arial", 36, fsBold);

    btnOK = Place<TButton>(this, this, "btnOK", 170, 228, 89, 30);
    // The modal result closes the dialog without a click handler, and as default button it also
    // answers Enter.
    btnOK->SetModalResult(mrOk);
    btnOK->SetDefault(true);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
}

void TfrmAbout::FormCreate(TObject*) {
    SetCaption("About VELKARO");
    Label2->SetCaption("Version");
    lblVersion->SetCaption(ProgramVersion);
    Label5->SetCaption("To learn more about VELKARO:");
    lblEmail->SetCaption(VK_CONTACT_EMAIL);
    lblWeb->SetCaption(VK_CONTACT_WEB);
    Label1->SetCaption("Velkaro");
    btnOK->SetCaption("&OK");
}

void TfrmAbout::FormActivate(TObject*) {
    btnOK->SetFocus();
    SetBusyCursor(false);
}
