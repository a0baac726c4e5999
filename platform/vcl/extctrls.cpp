/*
 * Paints a few simple controls, runs a timer and keeps a group of radio buttons in step with a
 * string list. The panel, bevel and image setters store a value and ask for a repaint, and Paint
 * later draws from the stored values. In the radio group a list change rebuilds the buttons, and a
 * button's click goes back through SetItemIndex; a flag keeps checks made by the code from
 * counting as clicks. The timer runs a Qt timer while it is enabled with a positive interval, and
 * Tick hands its timeouts to the handler.
 */
#include "vcl/extctrls.h"
#include "vcl/private/ansi.h"
#include "vcl/private/widgets.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

// The class library's 3-D frame: light top-left and dark bottom-right (raised), or reversed.
void Frame3D(QPainter& p, QRect& r, QColor topLeft, QColor bottomRight, int width) {
    // Each ring shrinks r by one pixel per side, so the caller goes on drawing inside the frame.
    // The bottom-right color is drawn second and takes the two corners both colors share.
    for (int i = 0; i < width; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(bottomRight);
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}

QColor Light() {
    return ToQColor(clBtnHighlight);
}
QColor Dark() {
    return ToQColor(clBtnShadow);
}

} // namespace

// --- TPanel ---

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetColor(clBtnFace);
    WidgetOf(this)->resize(185, 41);
}

void TPanel::Changed() {
    // Bevels and borders enter into AlignRect, so children must be laid out again. Caption and
    // alignment do not, and their setters only repaint.
    Realign();
    Invalidate();
}

void TPanel::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    Invalidate();
}
void TPanel::SetBevelInner(TPanelBevel b) {
    bevelInner_ = b;
    Changed();
}
void TPanel::SetBevelOuter(TPanelBevel b) {
    bevelOuter_ = b;
    Changed();
}
void TPanel::SetBevelWidth(int w) {
    bevelWidth_ = w;
    Changed();
}
void TPanel::SetBorderWidth(int w) {
    borderWidth_ = w;
    Changed();
}
void TPanel::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s;
    Changed();
}
void TPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}

TRect TPanel::AlignRect() const {
    // These insets must match what Paint takes off step by step. With bsSingle, a border width of
    // 3 and only an outer bevel of width 2, the inset is 1 + 3 + 2 = 6, and a 100 by 40 panel
    // leaves Rect(6, 6, 94, 34). The max calls keep a tiny panel from giving a rectangle with
    // negative size.
    int inset = (borderStyle_ == bsSingle ? 1 : 0) + borderWidth_ +
                (bevelOuter_ != bvNone ? bevelWidth_ : 0) +
                (bevelInner_ != bvNone ? bevelWidth_ : 0);
    return Rect(inset, inset, std::max(inset, Width() - inset), std::max(inset, Height() - inset));
}

void TPanel::Paint() {
    QPainter* p = PainterOf(Canvas());
    if (!p) return;
    QRect r(0, 0, Width(), Height());
    p->fillRect(r, ToQColor(Color()));
    // The order runs from the outside in: each step shrinks r for the next, and the caption gets
    // what is left.
    if (borderStyle_ == bsSingle) Frame3D(*p, r, Qt::black, Qt::black, 1);
    if (bevelOuter_ != bvNone)
        Frame3D(*p, r, bevelOuter_ == bvRaised ? Light() : Dark(),
                bevelOuter_ == bvRaised ? Dark() : Light(), bevelWidth_);
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    if (bevelInner_ != bvNone)
        Frame3D(*p, r, bevelInner_ == bvRaised ? Light() : Dark(),
                bevelInner_ == bvRaised ? Dark() : Light(), bevelWidth_);
    if (Caption().empty()) return;
    p->setFont(QtFontOf(Font()));
    p->setPen(ToQColor(Font().Color()));
    Qt::Alignment a = alignment_ == taCenter         ? Qt::AlignHCenter
                      : alignment_ == taRightJustify ? Qt::AlignRight
                                                     : Qt::AlignLeft;
    p->drawText(r, int(a | Qt::AlignVCenter), AnsiToQString(Caption()));
}

// --- TBevel ---

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    WidgetOf(this)->resize(50, 50);
    // The bevel is decoration only, so mouse events go to what lies beneath it.
    WidgetOf(this)->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetShape(TBevelShape s) {
    shape_ = s;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle s) {
    style_ = s;
    Invalidate();
}

void TBevel::Paint() {
    QPainter* p = PainterOf(Canvas());
    if (!p) return;
    QColor first = style_ == bsLowered ? Dark() : Light();
    QColor second = style_ == bsLowered ? Light() : Dark();
    int w = Width() - 1, h = Height() - 1;
    auto line = [&](QColor c, int x1, int y1, int x2, int y2) {
        p->setPen(c);
        p->drawLine(x1, y1, x2, y2);
    };
    switch (shape_) {
    case bsBox: {
        QRect r(0, 0, Width(), Height());
        Frame3D(*p, r, first, second, 1);
        break;
    }
    case bsFrame: {
        // Two outlines one pixel apart look like an etched line. drawRect with a thin pen covers
        // one pixel more than the rectangle's size, hence the adjustments: at 50 by 50 the first
        // outline spans 0 to 48 and the second 1 to 49.
        QRect outer(0, 0, Width() - 1, Height() - 1), inner(1, 1, Width() - 1, Height() - 1);
        p->setPen(first);
        p->drawRect(outer.adjusted(0, 0, -1, -1));
        p->setPen(second);
        p->drawRect(inner.adjusted(0, 0, -1, -1));
        break;
    }
    case bsTopLine:
        line(first, 0, 0, w, 0), line(second, 0, 1, w, 1);
        break;
    case bsBottomLine:
        line(first, 0, h - 1, w, h - 1), line(second, 0, h, w, h);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, h), line(second, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(first, w - 1, 0, w - 1, h), line(second, w, 0, w, h);
        break;
    }
}

// --- TImage ---

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    WidgetOf(this)->resize(105, 105);
    // Lets changes made to the bitmap through Picture() reach the image without a call by the
    // user.
    picture_.Bitmap().OnChange = [this](TObject*) { PictureChanged(); };
}

void TImage::SetPicture(const TPicture& p) {
    picture_.Assign(p);
}

void TImage::PictureChanged() {
    // An empty bitmap leaves the bounds alone, so an image without a picture does not shrink to
    // nothing.
    if (autoSize_ && !picture_.Bitmap().Empty())
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Invalidate();
}

void TImage::SetStretch(bool v) {
    stretch_ = v;
    Invalidate();
}
void TImage::SetCenter(bool v) {
    center_ = v;
    Invalidate();
}
void TImage::SetAutoSize(bool v) {
    autoSize_ = v;
    // Turning it on fits the image to its picture at once; turning it off keeps the current size.
    PictureChanged();
}

void TImage::Paint() {
    const TBitmap& bmp = picture_.Bitmap();
    if (bmp.Empty()) return;
    // Stretching wins over centering. A centered bitmap 25 wide in an image 105 wide starts at
    // (105 - 25) / 2 = 40; a larger one gets a negative offset, so its middle stays in view.
    if (stretch_) {
        Canvas().StretchDraw(Rect(0, 0, Width(), Height()), bmp);
    } else if (center_) {
        Canvas().Draw((Width() - bmp.Width()) / 2, (Height() - bmp.Height()) / 2, bmp);
    } else {
        Canvas().Draw(0, 0, bmp);
    }
}

// --- TPaintBox ---

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
    WidgetOf(this)->resize(105, 105);
}

void TPaintBox::Paint() {
    if (OnPaint) OnPaint(this);
}

// --- TTimer ---

namespace vcl_detail {
class Timer : public QTimer {};
} // namespace vcl_detail

TTimer::TTimer(TComponent* AOwner)
    : TComponent(AOwner), timer_(std::make_unique<vcl_detail::Timer>()) {
    // The timer is also the context object, so the connection ends with it and the captured this
    // is not used afterwards.
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Tick(); });
    Update();
}

// Defined here because unique_ptr needs the complete Timer class to delete it.
TTimer::~TTimer() = default;

void TTimer::Update() {
    // An interval of 0 stops the timer, where QTimer itself would fire continuously. Starting a
    // running timer restarts it, so setting either property begins a full interval anew.
    if (enabled_ && interval_ > 0)
        timer_->start(static_cast<int>(interval_));
    else
        timer_->stop();
}

void TTimer::SetEnabled(bool v) {
    enabled_ = v;
    Update();
}

void TTimer::SetInterval(unsigned ms) {
    interval_ = ms;
    Update();
}

void TTimer::Tick() {
    // Tick can be called directly, so it tests enabled_ itself.
    if (enabled_ && OnTimer) Dispatch([this] { OnTimer(this); });
}

// --- TRadioGroup ---

class TRadioGroup::GroupItems : public TStringList {
public:
    explicit GroupItems(TRadioGroup* group) : group_(group) {}

protected:
    void AfterInsert(int) override { group_->Rebuild(); }
    void AfterDelete(int) override { group_->Rebuild(); }
    void ItemChanged(int) override { group_->Rebuild(); }
    void AfterReset() override { group_->Rebuild(); }

private:
    TRadioGroup* group_;
};

TRadioGroup::TRadioGroup(TComponent* AOwner)
    : TGroupBox(AOwner), items_(std::make_unique<GroupItems>(this)) {}

// The buttons are created without an owner, so the group has to delete them.
TRadioGroup::~TRadioGroup() {
    for (TRadioButton* b : buttons_)
        delete b;
}

void TRadioGroup::Rebuild() {
    // Keeps clicks raised by SetChecked from reaching SetItemIndex while buttons_ is half built.
    rebuilding_ = true;
    for (TRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    for (int i = 0; i < items_->Count(); ++i) {
        auto* b = new TRadioButton(nullptr);
        b->SetCaption(items_->Strings(i));
        b->SetParent(this);
        b->SetChecked(i == itemIndex_);
        b->OnClick = [this, i](TObject*) {
            if (!rebuilding_) SetItemIndex(i);
        };
        buttons_.push_back(b);
    }
    // A selection beyond the end of a shortened list is dropped without running OnClick.
    if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
    rebuilding_ = false;
    Arrange();
}

void TRadioGroup::Arrange() {
    // Also keeps rows at 1 or more, so the divisions below are valid.
    if (buttons_.empty()) return;
    TRect area = AlignRect();
    int cols = std::max(1, columns_);
    // Rounds up and fills column by column: 7 buttons in 3 columns need (7 + 2) / 3 = 3 rows, and
    // button 4 lands in column 1, row 1.
    int rows = (static_cast<int>(buttons_.size()) + cols - 1) / cols;
    int colWidth = (area.Width() - 8) / cols;
    // Rows spread over the whole height while buttons stay at most 20 high: a height of 94 with 3
    // rows gives a row height of 30.
    int rowHeight = std::max(1, (area.Height() - 4) / rows);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        int col = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
        buttons_[i]->SetBounds(area.Left + 8 + col * colWidth, area.Top + row * rowHeight, colWidth,
                               std::min(rowHeight, 20));
    }
}

void TRadioGroup::Resized() {
    TGroupBox::Resized();
    Arrange();
}

void TRadioGroup::SetItemIndex(int index) {
    // An index out of range means no selection: with 3 items, both 3 and -5 become -1.
    if (index < -1 || index >= items_->Count()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    rebuilding_ = true;
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->SetChecked(static_cast<int>(i) == index);
    rebuilding_ = false;
    // Runs last, when the index and the buttons agree and the flag is cleared again.
    Fire(OnClick, this);
}

void TRadioGroup::SetColumns(int n) {
    columns_ = std::max(1, n);
    Arrange();
}
