/*
 * Puts bitmap buttons and speed buttons on top of Qt's QPushButton and QToolButton. Both kinds
 * hold a strip of images, which IconOf cuts into one QIcon with a picture for each state. Glyph
 * and layout setters store their value and then copy the stored state to the widget through
 * UpdateIcon or UpdateLook, so the fields decide and the widget follows. A bitmap button's kind
 * fills in what the form has not given, while speed buttons of one group raise each other through
 * SetDown.
 */
#include "vcl/buttons.h"
#include "vcl/forms.h"
#include "vcl/private/ansi.h"
#include "vcl/private/widgets.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

// --- glyphs ---

void TButtonGlyph::SetGlyph(const TBitmap& bmp) {
    glyph_ = bmp;
    // A strip of 64 by 16 counts as 4 images; 40 by 16 is no multiple, so the earlier number
    // stays. The height test keeps the remainder from dividing by zero.
    if (!bmp.Empty() && bmp.Height() > 0 && bmp.Width() % bmp.Height() == 0)
        SetNumGlyphs(bmp.Width() / bmp.Height());
}

namespace {
// The strip's images as the button shows them.
QIcon IconOf(const TButtonGlyph& glyph) {
    const int numGlyphs = glyph.NumGlyphs();
    if (glyph.Glyph().Empty()) return QIcon();
    QImage strip = ImageOf(glyph.Glyph());
    // The clamp in SetNumGlyphs keeps the divisor at 1 or more.
    int w = strip.width() / numGlyphs;
    // Cuts out image i: in a 64-pixel strip of 4, image 3 starts at x = 48. The conversion adds
    // the alpha channel that the clearing below needs.
    auto part = [&](int i) {
        QImage img = strip.copy(i * w, 0, w, strip.height()).convertToFormat(QImage::Format_ARGB32);
        // The bottom-left pixel's colour is transparent, as in the class library's glyphs.
        QRgb key = img.pixel(0, img.height() - 1);
        // The key was copied beforehand, since this loop clears the corner pixel too. Pixels of
        // exactly that colour inside the drawing also become transparent.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == key) img.setPixel(x, y, qRgba(0, 0, 0, 0));
        return QPixmap::fromImage(img);
    };
    QIcon icon(part(0));
    // Image 1 is the disabled look and image 3 the checked one; image 2 is not used. Without image
    // 1, Qt derives the disabled look from the normal one.
    if (numGlyphs >= 2) icon.addPixmap(part(1), QIcon::Disabled);
    if (numGlyphs >= 4) icon.addPixmap(part(3), QIcon::Normal, QIcon::On);
    return icon;
}
} // namespace

namespace {

// Our own drawings for the standard kinds.
TBitmap KindGlyph(TBitBtnKind kind) {
    // A square picture, so SetGlyph counts one image. No drawing below reaches the bottom-left
    // pixel, which keeps the grey fill and so makes the background transparent in IconOf.
    QImage img(18, 18, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case bkOK:
    case bkYes:
        p.setPen(QPen(QColor(0, 128, 0), 3));
        p.drawPolyline(QPolygon({QPoint(3, 9), QPoint(7, 14), QPoint(15, 4)}));
        break;
    case bkCancel:
    case bkNo:
    case bkAbort:
        p.setPen(QPen(QColor(192, 0, 0), 3));
        p.drawLine(4, 4, 14, 14);
        p.drawLine(14, 4, 4, 14);
        break;
    case bkHelp:
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.setFont(QFont("Liberation Sans", 12, QFont::Bold));
        p.drawText(QRect(0, 0, 18, 18), Qt::AlignCenter, "?");
        break;
    case bkClose:
        p.fillRect(4, 3, 9, 12, QColor(128, 128, 0));
        p.fillRect(10, 8, 2, 2, Qt::black);
        break;
    case bkRetry:
    case bkIgnore:
    case bkAll:
        p.setPen(QPen(QColor(0, 0, 128), 2));
        // Qt takes arc angles in sixteenths of a degree: from 30 degrees over 300, leaving a gap
        // on the right.
        p.drawArc(3, 3, 12, 12, 30 * 16, 300 * 16);
        break;
    default:
        break;
    }
    p.end();
    TBitmap bmp;
    SetImageOf(bmp, img);
    return bmp;
}

struct KindInfo {
    const char* caption;
    TModalResult result;
};
KindInfo InfoOf(TBitBtnKind kind) {
    switch (kind) {
    case bkOK:
        return {"OK", mrOk};
    case bkCancel:
        return {"Cancel", mrCancel};
    case bkHelp:
        return {"&Help", mrNone};
    case bkYes:
        return {"&Yes", mrYes};
    case bkNo:
        return {"&No", mrNo};
    case bkClose:
        return {"&Close", mrNone};
    case bkAbort:
        return {"Abort", mrAbort};
    case bkRetry:
        return {"&Retry", mrRetry};
    case bkIgnore:
        return {"&Ignore", mrIgnore};
    case bkAll:
        return {"&All", mrAll};
    default:
        return {"", mrNone};
    }
}

Qt::ToolButtonStyle StyleOf(TButtonLayout l, bool hasText) {
    if (!hasText) return Qt::ToolButtonIconOnly;
    return l == blGlyphTop || l == blGlyphBottom ? Qt::ToolButtonTextUnderIcon
                                                 : Qt::ToolButtonTextBesideIcon;
}

} // namespace

// --- TBitBtn ---

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == bkCustom) return;
    KindInfo info = InfoOf(kind);
    if (!captionSet_) {
        // Calls the base directly, as the override would mark the caption as given and a later
        // kind could no longer replace it.
        TButton::SetCaption(info.caption);
        captionSet_ = false;
    }
    SetModalResult(info.result);
    if (kind == bkOK || kind == bkYes) SetDefault(true);
    if (kind == bkCancel || kind == bkNo) SetCancel(true);
    // Drawn only when there is no glyph, so a bitmap the form has set is kept.
    if (glyph_.Glyph().Empty()) glyph_.SetGlyph(KindGlyph(kind));
    UpdateIcon();
}

void TBitBtn::SetCaption(const std::string& caption) {
    captionSet_ = true;
    TButton::SetCaption(caption);
}

void TBitBtn::SetGlyph(const TBitmap& bmp) {
    glyph_.SetGlyph(bmp);
    UpdateIcon();
}

void TBitBtn::SetNumGlyphs(int n) {
    glyph_.SetNumGlyphs(n);
    UpdateIcon();
}

void TBitBtn::SetLayout(TButtonLayout l) {
    layout_ = l;
    UpdateIcon();
}

void TBitBtn::UpdateIcon() {
    QIcon icon = IconOf(glyph_);
    WidgetAs<QPushButton>(this)->setIcon(icon);
    // The size of one image, not of the strip: 36 by 18 with 2 images gives 18 by 18.
    if (!icon.isNull())
        WidgetAs<QPushButton>(this)->setIconSize(
            QSize(glyph_.Glyph().Width() / NumGlyphs(), glyph_.Glyph().Height()));
    WidgetAs<QPushButton>(this)->setLayoutDirection(layout_ == blGlyphRight ? Qt::RightToLeft
                                                                            : Qt::LeftToRight);
}

// A Close or Help kind does its own work in place of the click handler, which runs only when
// there is no form to close or no help context to open; so a form may bind a handler that does
// the same without the help opening twice.
void TBitBtn::ButtonClicked() {
    if (kind_ == bkClose) {
        if (TForm* form = ParentForm()) {
            form->Close();
            return;
        }
    } else if (kind_ == bkHelp) {
        // Climbs from the button itself through its parents; the nearest non-zero help context
        // wins.
        for (TControl* c = this; c; c = c->Parent())
            if (c->HelpContext() != 0) {
                Application->HelpContext(c->HelpContext());
                return;
            }
    }
    TButton::ButtonClicked();
}

// --- TSpeedButton ---

TSpeedButton::TSpeedButton(TComponent* AOwner) : TControl(AOwner, new QToolButton()) {
    auto* b = static_cast<QToolButton*>(WidgetOf(this));
    // A click must not take the keyboard focus from the control in use.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    QObject::connect(b, &QToolButton::clicked, b, [this] { Click(); });
    WidgetOf(this)->resize(25, 25);
    UpdateLook();
}

void TSpeedButton::UpdateLook() {
    auto* b = static_cast<QToolButton*>(WidgetOf(this));
    b->setText(CaptionToQt(Caption()));
    b->setIcon(IconOf(glyph_));
    if (!glyph_.Glyph().Empty())
        b->setIconSize(QSize(glyph_.Glyph().Width() / NumGlyphs(), glyph_.Glyph().Height()));
    b->setToolButtonStyle(StyleOf(layout_, !Caption().empty()));
    // Has to come before setChecked, which Qt ignores on a button that is not checkable. Qt also
    // flips a checkable button by itself on a click, so down_ is written back here.
    b->setCheckable(groupIndex_ != 0);
    b->setChecked(down_);
    b->setDown(down_);
}

void TSpeedButton::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    UpdateLook();
}

void TSpeedButton::SetGlyph(const TBitmap& bmp) {
    glyph_.SetGlyph(bmp);
    UpdateLook();
}

void TSpeedButton::SetNumGlyphs(int n) {
    glyph_.SetNumGlyphs(n);
    UpdateLook();
}

void TSpeedButton::SetLayout(TButtonLayout l) {
    layout_ = l;
    UpdateLook();
}

void TSpeedButton::SetEnabled(bool enabled) {
    TControl::SetEnabled(enabled);
    UpdateLook();
}

void TSpeedButton::SetDown(bool v) {
    // Without a group a button cannot stay down. With one, going down raises the others by setting
    // their field directly, and no OnClick fires for them.
    if (groupIndex_ == 0) v = false;
    down_ = v;
    if (v && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* s = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
                s && s != this && s->groupIndex_ == groupIndex_ && s->down_) {
                s->down_ = false;
                s->UpdateLook();
            }
    UpdateLook();
}

void TSpeedButton::Click() {
    if (!Enabled()) return;
    // A button that is already down rises only with allowAllUp_, otherwise it stays down. The
    // state changes before OnClick, so the handler sees the new one.
    if (groupIndex_ != 0) SetDown(down_ && allowAllUp_ ? false : true);
    UpdateLook();
    Fire(OnClick, this);
}
