#include "vcl/scrollbox.h"
#include "vcl/private/widgets.h"

#include <QScrollArea>

#include <algorithm>

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner, new QScrollArea) {
    inner_ = new QWidget;
    WidgetAs<QScrollArea>(this)->setWidgetResizable(false);
    WidgetAs<QScrollArea>(this)->setWidget(inner_); // the area owns it from now on
    WidgetAs<QScrollArea>(this)->setFrameShape(QFrame::NoFrame);
    WidgetOf(this)->resize(185, 41);
}

QWidget* TScrollBox::ClientWidget() const {
    return inner_;
}

void TScrollBox::SetRange(int width, int height) {
    inner_->resize(std::max(0, width), std::max(0, height));
}

int TScrollBox::RangeWidth() const {
    return inner_->width();
}

int TScrollBox::RangeHeight() const {
    return inner_->height();
}
