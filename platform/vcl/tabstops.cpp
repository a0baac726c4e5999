#include "vcl/tabstops.h"

#include "vcl/private/ansi.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int BaseX = 8;
constexpr int BaseY = 16;
constexpr int DefaultStop = 32; // dialog units

int ToPixels(int dialogUnits, int base) {
    return dialogUnits * base / 4;
}

// The next stop to the right of x.
int NextStop(int x, const std::vector<int>& stops, int base) {
    if (stops.size() == 1 && stops[0] > 0) {
        int step = ToPixels(stops[0], base);
        return step > 0 ? (x / step + 1) * step : x;
    }
    for (int stop : stops)
        if (ToPixels(stop, base) > x) return ToPixels(stop, base);
    int step = ToPixels(DefaultStop, base);
    return (x / step + 1) * step;
}

// Draws standard items with their TABs expanded; owner-drawn ones stay with the list box's own
// delegate, which keeps its place as the one that sizes items.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(TListBox& box, QAbstractItemDelegate* own)
        : QStyledItemDelegate(ListViewOf(&box)), box_(box), own_(own) {}

    void SetStops(std::vector<int> stops) { stops_ = std::move(stops); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return own_ ? own_->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (box_.Style() != lbStandard && own_) {
            own_->paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        QStringList pieces = opt.text.split('\t');
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        std::vector<int> widths;
        for (const QString& piece : pieces)
            widths.push_back(opt.fontMetrics.horizontalAdvance(piece));
        std::vector<int> x = vcl_detail::TabbedPositions(widths, stops_, BaseX);
        painter->save();
        painter->setFont(opt.font);
        bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        for (qsizetype i = 0; i < pieces.size(); ++i)
            painter->drawText(QRect(text.left() + x[size_t(i)], text.top(),
                                    text.width() - x[size_t(i)], text.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, pieces[i]);
        painter->restore();
    }

private:
    TListBox& box_;
    QAbstractItemDelegate* own_;
    std::vector<int> stops_;
};

} // namespace

long GetDialogBaseUnits() {
    return (long(BaseY) << 16) | BaseX;
}

void SetListBoxTabStops(TListBox& listBox, const std::vector<int>& stops) {
    QAbstractItemView* view = ListViewOf(&listBox);
    auto* delegate = dynamic_cast<TabStopDelegate*>(view->itemDelegate());
    if (!delegate) {
        delegate = new TabStopDelegate(listBox, view->itemDelegate());
        view->setItemDelegate(delegate);
    }
    delegate->SetStops(stops);
    view->viewport()->update();
}

namespace vcl_detail {

std::vector<int> TabbedPositions(const std::vector<int>& pieceWidths, const std::vector<int>& stops,
                                 int baseUnit) {
    std::vector<int> positions;
    int x = 0;
    for (std::size_t i = 0; i < pieceWidths.size(); ++i) {
        if (i > 0) x = NextStop(x, stops, baseUnit);
        positions.push_back(x);
        x += pieceWidths[i];
    }
    return positions;
}

} // namespace vcl_detail
