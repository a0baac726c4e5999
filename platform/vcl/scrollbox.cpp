/*
 * Rests a scrolling container on a QScrollArea around one plain inner widget: children are placed
 * on that widget, and its size against the box's own decides whether scroll bars show.
 */
#include "vcl/scrollbox.h"
#include "vcl/private/widgets.h"

#include <QScrollArea>

#include <algorithm>

namespace {
// The scrolled area, which the scroll area owns.
QWidget* Inner(const TScrollBox* box) {
    return WidgetAs<QScrollArea>(box)->widget();
}
} // namespace

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner, new QScrollArea) {
    // Off, so that the inner widget keeps the size SetRange gives it.
    WidgetAs<QScrollArea>(this)->setWidgetResizable(false);
    WidgetAs<QScrollArea>(this)->setWidget(new QWidget);
    WidgetAs<QScrollArea>(this)->setFrameShape(QFrame::NoFrame);
    WidgetOf(this)->resize(185, 41);
}

vcl_detail::NativeWidget TScrollBox::ClientWidget() const {
    return Inner(this);
}

void TScrollBox::SetRange(int width, int height) {
    Inner(this)->resize(std::max(0, width), std::max(0, height));
}

int TScrollBox::RangeWidth() const {
    return Inner(this)->width();
}

int TScrollBox::RangeHeight() const {
    return Inner(this)->height();
}
