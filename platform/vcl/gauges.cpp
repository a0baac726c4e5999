/*
 * Draws a progress value as a bar, a pie or plain text and keeps that value inside its range. Each
 * setter stores its field and ends in Invalidate, directly or through SetProgress; Paint later
 * works the picture out afresh from the stored fields. The filled share comes from PercentDone, so
 * the picture moves in whole percent steps.
 */
#include "vcl/gauges.h"
#include "vcl/private/widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

TGauge::TGauge(TComponent* AOwner) : TGraphicControl(AOwner) {
    WidgetOf(this)->resize(100, 20);
}

// A minimum above the maximum pulls the maximum up, because std::clamp in SetProgress needs
// ordered bounds. From 0..100 at 30, a minimum of 150 gives the range 150..150 and progress 150.
void TGauge::SetMinValue(long v) {
    min_ = v;
    max_ = std::max(max_, min_);
    SetProgress(progress_);
}

void TGauge::SetMaxValue(long v) {
    max_ = v;
    min_ = std::min(min_, max_);
    SetProgress(progress_);
}

void TGauge::SetProgress(long v) {
    progress_ = std::clamp(v, min_, max_);
    Invalidate();
}

int TGauge::PercentDone() const {
    if (max_ <= min_) return 0;
    // Multiplying before dividing keeps the fraction: 1 of 3 gives 100 / 3 = 33.
    return static_cast<int>((static_cast<long long>(progress_ - min_) * 100) / (max_ - min_));
}

void TGauge::SetKind(TGaugeKind k) {
    kind_ = k;
    Invalidate();
}
void TGauge::SetForeColor(TColor c) {
    foreColor_ = c;
    Invalidate();
}
void TGauge::SetBackColor(TColor c) {
    backColor_ = c;
    Invalidate();
}
void TGauge::SetShowText(bool v) {
    showText_ = v;
    Invalidate();
}

void TGauge::Paint() {
    QPainter* p = PainterOf(Canvas());
    if (!p) return;
    QRect r(0, 0, Width(), Height());
    p->fillRect(r, ToQColor(backColor_));
    double frac = PercentDone() / 100.0;
    QPainterPath done; // the part drawn in the bar's colour
    if (kind_ == gkHorizontalBar)
        done.addRect(QRect(0, 0, static_cast<int>(Width() * frac), Height()));
    else if (kind_ == gkVerticalBar)
        done.addRect(QRect(0, Height() - static_cast<int>(Height() * frac), Width(), Height()));
    else if (kind_ == gkPie && frac > 0) {
        const QRectF pie = r.adjusted(1, 1, -1, -1);
        done.moveTo(pie.center());
        // Qt counts angles anticlockwise from three o'clock, so 90 starts at the top and the
        // negative sweep runs clockwise; 25% ends at three o'clock.
        done.arcTo(pie, 90, -360 * frac);
        done.closeSubpath();
    }
    p->fillPath(done, ToQColor(foreColor_));
    p->setPen(Qt::black);
    p->setBrush(Qt::NoBrush);
    // The outline covers one pixel more than the given size, hence the reduction by one.
    p->drawRect(r.adjusted(0, 0, -1, -1));
    if (showText_ && kind_ != gkNeedle) {
        // The text reads in the bar's colour on the background and the reverse over the bar:
        // drawn twice, each time clipped to its part, so antialiased glyphs blend cleanly.
        const QString text = QString::number(PercentDone()) + "%";
        p->setFont(QtFontOf(Font()));
        QPainterPath rest;
        rest.addRect(r);
        p->save();
        p->setClipPath(rest.subtracted(done));
        p->setPen(ToQColor(foreColor_));
        p->drawText(r, Qt::AlignCenter, text);
        p->setClipPath(done);
        p->setPen(ToQColor(backColor_));
        p->drawText(r, Qt::AlignCenter, text);
        p->restore();
    }
}
