/*
 * Shows the source and target of a copy with a gauge and lets the user stop the setup. The
 * constructor places the controls and wires the events, and FormCreate adds the texts and the
 * position. Showing the window clears a flag, and the first activation then takes the gauge's
 * range from the global TotalInstallSize, which must therefore be set before the window is shown.
 */
#include "installer/progress.h"

#include "installer/main.h"

#include "vcl/buttons.h"
#include "vcl/gauges.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmProgresse> frmProgresse;

namespace {

TLabel* PlaceLabel(TForm& form, const char* name, int left, int top, int width) {
    TLabel* label = new TLabel(&form);
    label->SetName(name);
    label->SetParent(&form);
    // Without automatic sizing the label keeps the width given below, whatever the length of its
    // caption.
    label->SetAutoSize(false);
    label->SetBounds(left, top, width, 16);
    return label;
}

} // namespace

TfrmProgresse::TfrmProgresse(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmProgresse");
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons());
    SetFormStyle(fsStayOnTop);
    SetClientWidth(393);
    SetClientHeight(145);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    Font().SetStyle(TFontStyles());
    Label1 = PlaceLabel(*this, "Label1", 12, 12, 40);
    lblFrom = PlaceLabel(*this, "lblFrom", 56, 12, 325);
    Label2 = PlaceLabel(*this, "Label2", 12, 34, 40);
    lblTo = PlaceLabel(*this, "lblTo", 56, 34, 325);
    Gauge1 = new TGauge(this);
    Gauge1->SetName("Gauge1");
    Gauge1->SetParent(this);
    Gauge1->SetBounds(12, 60, 369, 25);
    Gauge1->SetBackColor(clBtnFace);
    Gauge1->SetForeColor(clNavy);
    btnAnnuler = new TBitBtn(this);
    btnAnnuler->SetName("btnAnnuler");
    btnAnnuler->SetParent(this);
    btnAnnuler->SetBounds(152, 100, 89, 33);
    btnAnnuler->SetKind(bkCancel);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject*) { activatedSinceShown_ = false; };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    btnAnnuler->OnClick = [this](TObject* Sender) { btnAnnulerClick(Sender); };
}

void TfrmProgresse::FormCreate(TObject*) {
    SetCaption(std::string("VELKARO v1.3") + " Installation");
    // Leaves 50 pixels free at the right and below: on a screen 640 wide, a window 400 wide starts
    // at 640 - 400 - 50 = 190.
    SetLeft(Screen->Width() - Width() - 50);
    SetTop(Screen->Height() - Height() - 50);
    Label1->SetCaption("Copy:");
    Label2->SetCaption("To:");
    btnAnnuler->SetCaption("&Cancel");
}

void TfrmProgresse::FormActivate(TObject*) {
    // The window manager activates the window again once it is mapped, in the middle of the
    // expansion; only the showing's first activation starts the gauge from zero.
    if (activatedSinceShown_) return;
    activatedSinceShown_ = true;
    Gauge1->SetMinValue(0);
    Gauge1->SetMaxValue(TotalInstallSize);
    Gauge1->SetProgress(0);
    lblFrom->SetCaption("");
    lblTo->SetCaption("");
    // Draws at once instead of waiting for a paint message.
    Repaint();
}

void TfrmProgresse::btnAnnulerClick(TObject*) {
    // Does not return, and no question is asked here first.
    AbortSetup();
}
