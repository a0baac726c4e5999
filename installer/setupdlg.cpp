/*
 * Gives the setup dialogs their common look: one function prepares the form and its picture, the
 * two others add labels and buttons. The form owns every control made here and frees it with
 * itself. SetupNoticeDialog has to run first, because the label width is worked out from the
 * client width it sets.
 */
#include "installer/setupdlg.h"

#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace {

// The picture ends at 12 + 32 = 44, which leaves a gap of 16 pixels.
constexpr int kTextLeft = 60;

// A setup box with a down arrow into a disk: our own picture of an installation.
TBitmap MakeSetupPicture() {
    TBitmap bitmap;
    bitmap.SetWidth(32);
    bitmap.SetHeight(32);
    TCanvas& c = bitmap.Canvas();
    c.Brush().Color = clBtnFace;
    c.FillRect(Rect(0, 0, 32, 32));
    c.Pen().Color = clNavy;
    c.Brush().Color = clTeal;
    c.Rectangle(4, 18, 28, 30);
    c.Brush().Color = clWhite;
    c.Rectangle(9, 20, 23, 25);
    c.Brush().Color = clYellow;
    c.FillRect(Rect(14, 2, 18, 12));
    c.Pen().Color = clYellow;
    // The arrow head, two pixels shorter on each row: from x = 11 to 21 at y = 11, down to 15 to
    // 17 at y = 15.
    for (int i = 0; i < 5; ++i) {
        c.MoveTo(11 + i, 11 + i);
        c.LineTo(21 - i, 11 + i);
    }
    return bitmap;
}

} // namespace

TImage* SetupNoticeDialog(TForm& form, int clientWidth, int clientHeight) {
    form.SetBorderStyle(bsDialog);
    form.SetBorderIcons(biSystemMenu);
    form.SetPosition(poScreenCenter);
    form.Font().SetName("MS Sans Serif");
    form.Font().SetSize(8);
    form.Font().SetStyle(fsBold);
    form.SetClientWidth(clientWidth);
    form.SetClientHeight(clientHeight);
    form.SetCaption("VELKARO Installation");
    TImage* image = new TImage(&form);
    image->SetName("Image1");
    image->SetParent(&form);
    image->SetBounds(12, 12, 32, 32);
    image->Picture().Bitmap() = MakeSetupPicture();
    return image;
}

TLabel* PlaceNoticeLabel(TForm& form, const char* name, int top, int height) {
    TLabel* label = new TLabel(&form);
    label->SetName(name);
    label->SetParent(&form);
    label->SetWordWrap(true);
    label->SetAutoSize(false);
    // Keeps a right margin of 12: a client width of 400 gives 400 - 60 - 12 = 328.
    label->SetBounds(kTextLeft, top, form.ClientWidth() - kTextLeft - 12, height);
    return label;
}

TBitBtn* PlaceNoticeButton(TForm& form, const char* name, int left, int top, TBitBtnKind kind) {
    TBitBtn* button = new TBitBtn(&form);
    button->SetName(name);
    button->SetParent(&form);
    button->SetBounds(left, top, 121, 33);
    button->SetKind(kind);
    return button;
}
