#include "vcl/scrollbox.h"
#include "vcl/private/widgets.h"

#include <QScrollArea>

#include <algorithm>

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner, new QScrollArea) {
    inner_ = new QWidget;
    Area()->setWidgetResizable(false);
    Area()->setWidget(inner_); // the area owns it from now on
    Area()->setFrameShape(QFrame::NoFrame);
    WidgetOf(this)->resize(185, 41);
}

QScrollArea* TScrollBox::Area() const {
    return static_cast<QScrollArea*>(WidgetOf(this));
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
