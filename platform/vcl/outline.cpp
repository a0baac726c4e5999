#include "vcl/outline.h"
#include "vcl/private/widgets.h"

#include "vcl/classes.h"
#include "vcl/sysutils.h"
#include "win16/files.h"

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kIndent = 18;    // per level
constexpr int kPictureGap = 4; // between picture and text
constexpr int kLeftMargin = 2;
constexpr int kLineOffset = 7; // tree lines run under the middle of a picture

// Our own pictures: a closed folder, an open one and a page.
QImage FolderPicture(bool open) {
    QImage image(16, 14, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(128, 96, 0));
    p.setBrush(QColor(255, 208, 64));
    p.drawRect(0, 3, 13, 9);
    p.drawRect(0, 1, 5, 2);
    if (open) {
        p.setBrush(QColor(255, 232, 128));
        p.drawPolygon(QPolygon({QPoint(2, 6), QPoint(15, 6), QPoint(13, 12), QPoint(0, 12)}));
    }
    return image;
}

QImage LeafPicture() {
    QImage image(14, 14, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawPolygon(
        QPolygon({QPoint(2, 0), QPoint(9, 0), QPoint(12, 3), QPoint(12, 13), QPoint(2, 13)}));
    p.setPen(QColor(128, 128, 160));
    for (int y = 4; y <= 10; y += 2)
        p.drawLine(4, y, 10, y);
    return image;
}

// The system's focus rectangle: a dotted frame that inverts what lies below it, so that it
// shows on the highlight's edge against the window (a solid frame in the highlighted text's
// colour there would vanish into a white window).
void DrawFocusFrame(TCanvas& canvas, const TRect& r) {
    QPainter* p = PainterOf(canvas);
    if (p == nullptr || r.Width() < 2 || r.Height() < 2) return;
    p->save();
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 0);
    pen.setDashPattern({1, 1});
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    p->restore();
}

} // namespace

// The window of the outline: rows painted by TOutline, a vertical scroll bar at the right.
class OutlineWidget : public QWidget {
public:
    explicit OutlineWidget(TOutline* owner) : owner_(owner), scrollBar_(new QScrollBar(this)) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        scrollBar_->hide();
        QObject::connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
            if (owner_ != nullptr) owner_->topRow_ = value;
            update();
        });
    }

    QScrollBar* ScrollBar() const { return scrollBar_; }
    int RowsWidth() const {
        return scrollBar_->isVisible() ? width() - scrollBar_->width() : width();
    }
    void SetOwner(TOutline* owner) { owner_ = owner; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (owner_ == nullptr) return;
        QPainter painter(this);
        TCanvas& canvas = owner_->Canvas();
        SetDeviceOf(canvas, this);
        SetPainterOf(canvas, &painter);
        Dispatch([&] { owner_->Paint(); });
        SetPainterOf(canvas, nullptr);
    }
    void resizeEvent(QResizeEvent*) override {
        if (owner_ != nullptr) owner_->UpdateScrollBar();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (owner_ != nullptr && event->button() == Qt::LeftButton)
            owner_->DoubleClicked(int(event->position().x()), int(event->position().y()));
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (owner_ == nullptr || !owner_->NavigationKey(event->key()))
            QWidget::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        const int steps = event->angleDelta().y() / 40; // three rows a notch
        scrollBar_->setValue(scrollBar_->value() - steps);
    }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    TOutline* owner_;
    QScrollBar* scrollBar_;
};

TOutline::TOutline(TComponent* AOwner) : TCustomControl(AOwner, new OutlineWidget(this)) {
    SetColor(clWindow);
    SetImageOf(pictureOpen_, FolderPicture(true));
    SetImageOf(pictureClosed_, FolderPicture(false));
    SetImageOf(pictureLeaf_, LeafPicture());
    SetWidth(121);
    SetHeight(97);
}

TOutline::~TOutline() {
    if (OutlineWidget* view = View()) view->SetOwner(nullptr);
}

OutlineWidget* TOutline::View() const {
    return static_cast<OutlineWidget*>(WidgetOf(this));
}

void TOutline::SetItemHeight(int height) {
    itemHeight_ = std::max(1, height);
    ItemsChanged();
}

void TOutline::SetStyle(TOutlineType style) {
    style_ = style;
    Invalidate();
}

void TOutline::SetOptions(TOutlineOptions options) {
    options_ = options;
    Invalidate();
}

void TOutline::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    Invalidate();
}

void TOutline::FontChanged() {
    TCustomControl::FontChanged();
    Invalidate();
}

// ---- rows -----------------------------------------------------------------------------------

const std::vector<int>& TOutline::Rows() {
    if (rowsShape_ != ShapeVersion()) {
        ListShown(rows_);
        rowsShape_ = ShapeVersion();
    }
    return rows_;
}

int TOutline::RowOf(int index) {
    const std::vector<int>& rows = Rows();
    const auto it = std::lower_bound(rows.begin(), rows.end(), index);
    return it != rows.end() && *it == index ? static_cast<int>(it - rows.begin()) : -1;
}

int TOutline::PageRows() const {
    const int border = borderStyle_ == bsSingle ? 2 : 0;
    return std::max(1, (View()->height() - border) / itemHeight_);
}

void TOutline::UpdateScrollBar() {
    QScrollBar* bar = View()->ScrollBar();
    const int rows = static_cast<int>(Rows().size());
    const int page = PageRows();
    const int maxTop = std::max(0, rows - page);
    topRow_ = std::clamp(topRow_, 0, maxTop);
    const QSignalBlocker block(bar);
    bar->setRange(0, maxTop);
    bar->setPageStep(page);
    bar->setValue(topRow_);
    bar->setGeometry(View()->width() - bar->sizeHint().width(), 0, bar->sizeHint().width(),
                     View()->height());
    bar->setVisible(maxTop > 0);
}

void TOutline::ScrollInView(int row) {
    if (row < 0) return;
    const int page = PageRows();
    if (row < topRow_)
        topRow_ = row;
    else if (row >= topRow_ + page)
        topRow_ = row - page + 1;
    UpdateScrollBar();
}

void TOutline::ItemsChanged() {
    if (Updating()) return;
    UpdateScrollBar();
    Invalidate();
}

void TOutline::ItemTextChanged() {
    Invalidate(); // the rows stay as they are
}

int TOutline::GetItem(int /*X*/, int Y) {
    if (Y < 0) return 0;
    const std::vector<int>& rows = Rows();
    const std::size_t row = static_cast<std::size_t>(topRow_ + (Y - RowsTop()) / itemHeight_);
    return row < rows.size() ? rows[row] : 0;
}

TRect TOutline::ItemRect(int index) {
    const int row = RowOf(index);
    if (row < 0) return TRect{};
    const int top = RowsTop() + (row - topRow_) * itemHeight_;
    return Rect(RowsTop(), top, View()->RowsWidth() - RowsTop(), top + itemHeight_);
}

int TOutline::TopItem() {
    const std::vector<int>& rows = Rows();
    return rows.empty() ? 0 : rows[std::min<std::size_t>(topRow_, rows.size() - 1)];
}

void TOutline::SetTopItem(int index) {
    const int row = RowOf(Items(index).IsVisible() ? index : 0);
    if (row >= 0) {
        topRow_ = row;
        UpdateScrollBar();
        Invalidate();
    }
}

// ---- selection, mouse and keys --------------------------------------------------------------

void TOutline::SelectedRowChanged() {
    ScrollInView(RowOf(SelectedItem()));
    Invalidate();
    Click();
}

bool TOutline::WidgetEvent(vcl_detail::NativeEvent native) {
    QEvent* event = native;
    // The row under the pointer is selected before the owner's mouse-down handler runs.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        WidgetOf(this)->setFocus(Qt::MouseFocusReason);
        if (me->button() == Qt::LeftButton)
            MousePress(int(me->position().x()), int(me->position().y()));
    }
    return TCustomControl::WidgetEvent(event);
}

bool TOutline::MousePress(int x, int y) {
    if (x >= View()->RowsWidth()) return false;
    const int index = GetItem(x, y);
    if (index == 0) return false;
    Dispatch([&] { SetSelectedItem(index); });
    return true;
}

void TOutline::DoubleClicked(int x, int y) {
    const int index = GetItem(x, y);
    if (index == 0) return;
    TOutlineNode& node = Items(index);
    if (node.HasItems()) node.SetExpanded(!node.Expanded());
    DblClick();
}

bool TOutline::NavigationKey(int qtKey) {
    const std::vector<int>& rows = Rows();
    if (rows.empty()) return false;
    const int last = static_cast<int>(rows.size()) - 1;
    const int row = std::max(0, RowOf(SelectedItem()));
    int target = row;
    switch (qtKey) {
    case Qt::Key_Up:
        target = row - 1;
        break;
    case Qt::Key_Down:
        target = row + 1;
        break;
    case Qt::Key_PageUp:
        target = row - PageRows();
        break;
    case Qt::Key_PageDown:
        target = row + PageRows();
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    case Qt::Key_Plus:
        Items(rows[row]).Expand();
        return true;
    case Qt::Key_Minus:
        Items(rows[row]).Collapse();
        return true;
    case Qt::Key_Asterisk:
        Items(rows[row]).FullExpand();
        return true;
    default:
        return false;
    }
    const int index = rows[std::clamp(target, 0, last)];
    Dispatch([&] { SetSelectedItem(index); });
    return true;
}

// ---- painting -------------------------------------------------------------------------------

void TOutline::Paint() {
    TCanvas& canvas = Canvas();
    const int width = View()->RowsWidth();
    canvas.Brush().Color = Color();
    canvas.FillRect(Rect(0, 0, width, View()->height()));
    const std::vector<int>& rows = Rows();
    const int page = PageRows() + 1;
    for (int r = topRow_; r < std::min<int>(rows.size(), topRow_ + page); ++r) {
        const int top = RowsTop() + (r - topRow_) * itemHeight_;
        PaintRow(rows[r], Rect(RowsTop(), top, width - RowsTop(), top + itemHeight_));
    }
    if (borderStyle_ == bsSingle) {
        canvas.Pen().Color = clBtnShadow;
        canvas.Brush().Color = Color();
        canvas.MoveTo(0, View()->height() - 1);
        canvas.LineTo(0, 0);
        canvas.LineTo(width - 1, 0);
        canvas.LineTo(width - 1, View()->height() - 1);
        canvas.LineTo(0, View()->height() - 1);
    }
}

void TOutline::PaintRow(int index, const TRect& rect) {
    const TOutlineDrawState state{index == SelectedItem(), View()->hasFocus()};
    Canvas().Font() = Font();
    Canvas().Brush().Color = Color();
    if (style_ == otOwnerDraw && OnDrawItem)
        Fire(OnDrawItem, this, index, rect, state);
    else
        PaintStandardRow(index, rect, state);
}

int TOutline::RowsTop() const {
    return borderStyle_ == bsSingle ? 1 : 0;
}

int TOutline::ItemLeft(int level) const {
    const int rootLines = (options_ & ooDrawTreeRoot) ? 1 : 0;
    return RowsTop() + kLeftMargin + (level - 1 + rootLines) * kIndent;
}

// A line from each item to its parent's line, and the lines of the ancestors that have more
// children further down.
void TOutline::PaintTreeLines(const TOutlineNode& node, const TRect& rect) {
    TCanvas& canvas = Canvas();
    canvas.Pen().Color = clGray;
    const int mid = rect.Top + rect.Height() / 2;
    const TOutlineNode* child = &node;
    for (const TOutlineNode* parent = node.Parent(); parent != nullptr;
         child = parent, parent = parent->Parent()) {
        const int x = ItemLeft(child->Level()) - kIndent + kLineOffset;
        if (x < RowsTop()) break;
        const bool more = parent->GetNextChild(child->Index()) != -1;
        if (child == &node) {
            canvas.MoveTo(x, child->Index() == 1 ? mid : rect.Top);
            canvas.LineTo(x, more ? rect.Bottom : mid + 1);
            canvas.MoveTo(x, mid);
            canvas.LineTo(ItemLeft(node.Level()) - 1, mid);
        } else if (more) {
            canvas.MoveTo(x, rect.Top);
            canvas.LineTo(x, rect.Bottom);
        }
    }
}

void TOutline::PaintStandardRow(int index, const TRect& rect, TOutlineDrawState state) {
    TCanvas& canvas = Canvas();
    const TOutlineNode& node = Items(index);
    PaintTreeLines(node, rect);
    const TBitmap& picture = !node.HasItems()  ? pictureLeaf_
                             : node.Expanded() ? pictureOpen_
                                               : pictureClosed_;
    int x = ItemLeft(node.Level());
    if (!picture.Empty()) {
        canvas.Draw(x, rect.Top + (rect.Height() - picture.Height()) / 2, picture);
        x += picture.Width() + kPictureGap;
    }
    const TRect textRect =
        Rect(x - 2, rect.Top, x + 2 + canvas.TextWidth(node.Text()), rect.Bottom);
    if (state.Selected) {
        canvas.Brush().Color = clHighlight;
        canvas.Font().SetColor(clHighlightText);
    }
    canvas.TextRect(textRect, x, rect.Top + (rect.Height() - canvas.TextHeight("Ag")) / 2,
                    node.Text());
    if (state.Selected && state.Focused && (options_ & ooDrawFocusRect))
        DrawFocusFrame(canvas, textRect);
}

// ---- files ----------------------------------------------------------------------------------

void TOutline::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromReader([&](char* buffer, std::size_t size) {
        // The stream's Read answers 0 on a failure too; that must not pass for the end.
        uint32_t done = 0;
        if (win16::DosRead(file.Handle(), buffer, static_cast<uint32_t>(size), done) != 0)
            throw EReadError("Stream read error");
        return static_cast<std::size_t>(done);
    });
}

void TOutline::SaveToFile(const std::string& fileName) {
    const std::string text = SaveToText();
    TFileStream file(fileName, fmCreate);
    file.WriteBuffer(text.data(), static_cast<long>(text.size()));
}
