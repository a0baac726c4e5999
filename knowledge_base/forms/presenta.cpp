#include "knowledge_base/forms/presenta.h"

#include "knowledge_base/forms/glyphs.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"

#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmPresentation> frmPresentation;

namespace {

void SetArialBold(TControl& control, int size) {
    control.SetParentFont(false);
    control.Font().SetName("Arial");
    control.Font().SetSize(size);
    control.Font().SetStyle(fsBold);
}

} // namespace

TfrmPresentation::TfrmPresentation(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmPresentation");
    SetBorderStyle(bsNone);
    SetBorderIcons(0);
    SetPosition(poScreenCenter);
    SetClientWidth(461);
    SetClientHeight(217);
    Font().SetName("Arial");
    Font().SetSize(8);
    Font().SetStyle(fsBold);

    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetAlign(alClient);
    Panel1->SetBevelWidth(3);
    Panel1->SetBorderStyle(bsSingle);
    Panel1->SetCaption("");

    Panel2 = new TPanel(this);
    Panel2->SetParent(Panel1);
    Panel2->SetBounds(16, 16, 176, 177);
    Panel2->SetBevelInner(bvRaised);
    Panel2->SetBevelOuter(bvLowered);
    Panel2->SetCaption("");
    Image1 = new TImage(this);
    Image1->SetParent(Panel2);
    Image1->SetBounds(15, 16, 146, 113);
    Image1->SetStretch(true);
    Image1->Picture().Bitmap() = MakeProgramPicture();
    Label2 = new TLabel(this);
    Label2->SetParent(Panel2);
    Label2->SetBounds(24, 140, 70, 24);
    Label2->SetCaption("Version");
    SetArialBold(*Label2, 14);
    lblVersion = new TLabel(this);
    lblVersion->SetParent(Panel2);
    lblVersion->SetBounds(112, 140, 50, 24);
    SetArialBold(*lblVersion, 14);

    Panel3 = new TPanel(this);
    Panel3->SetParent(Panel1);
    Panel3->SetBounds(208, 56, 233, 97);
    Panel3->SetBevelWidth(3);
    Panel3->SetCaption("");
    Label1 = new TLabel(this);
    Label1->SetParent(Panel3);
    Label1->SetAutoSize(false);
    Label1->SetAlignment(taCenter);
    Label1->SetBounds(8, 24, 217, 48);
    Label1->SetCaption("Velkaro");
    SetArialBold(*Label1, 36);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
}

void TfrmPresentation::FormCreate(TObject*) {
    lblVersion->SetCaption(ProgramVersion);
}

void TfrmPresentation::FormActivate(TObject*) {
    SetBusyCursor(true);
}

void ShowSplashWindow() {
    frmPresentation.reset(NewForm<TfrmPresentation>(Application));
    frmPresentation->Show();
    frmPresentation->BringToFront();
    frmPresentation->Update();
}

void FreeSplashWindow() {
    frmPresentation.reset();
}
