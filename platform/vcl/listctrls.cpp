/*
 * Implements the list box on a Qt list view and the combo box on a Qt combo widget. Each string
 * list reports its changes through paired hooks to a model, which keeps the widget in step. The
 * list box turns the view's own selection off: mouse and key handlers work out a row and pass it
 * to MoveTo or SpaceKey, which change selection, caret and anchor and report the click. Methods
 * that look up rows flush the model first, since it may defer changes while the box is hidden. The
 * combo raises a flag around its own text changes to hold back OnChange.
 */
#include "vcl/private/ansi.h"
#include "vcl/private/widgets.h"
#include "vcl/private/editinput.h"
#include "vcl/forms.h"
#include "vcl/private/listmodel.h"
#include "vcl/stdctrls.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>

// List and combo boxes: the string lists they show and the Qt model between them.

// --- list model ---

int VclListModel::rowCount(const QModelIndex& parent) const {
    // A row has no children in this flat list, so a valid parent gives 0.
    return parent.isValid() || !list_ ? 0 : list_->Count();
}

QVariant VclListModel::data(const QModelIndex& index, int role) const {
    if (!list_ || !index.isValid() || index.row() >= list_->Count()) return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return AnsiToQString(list_->Strings(index.row()));
    return QVariant();
}

// The hooks work in pairs around the change: a Qt model has to announce rows before the data
// changes and confirm them afterwards, or the view's idea of the rows no longer fits the list.
void TControlStrings::BeforeInsert(int index) {
    model_->BeginInsert(index);
}
void TControlStrings::AfterInsert(int) {
    model_->EndInsert();
}
void TControlStrings::BeforeDelete(int index) {
    model_->BeginRemove(index);
}
void TControlStrings::AfterDelete(int) {
    model_->EndRemove();
}
void TControlStrings::ItemChanged(int index) {
    model_->RowChanged(index);
}
void TControlStrings::BeforeReset() {
    model_->BeginReset();
}
void TControlStrings::AfterReset() {
    model_->EndReset();
}

// --- TListBox ---

class VclListDelegate : public QStyledItemDelegate {
public:
    // Owned by the view, so that it goes with the list box.
    explicit VclListDelegate(TListBox* box) : QStyledItemDelegate(WidgetOf(box)), box_(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Standard boxes are left to Qt; the rest of this method serves the owner-drawn styles.
        if (box_->Style() == lbStandard) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected) state |= odSelected;
        if (option.state & QStyle::State_HasFocus) state |= odFocused;
        if (!(option.state & QStyle::State_Enabled)) state |= odDisabled;
        QRect r = option.rect;
        TCanvas& canvas = box_->Canvas();
        // The canvas borrows the painter for this one row. It is taken away again below, because
        // it is valid only during the paint.
        SetPainterOf(canvas, painter);
        SetDeviceOf(canvas, painter->device());
        // Set afresh for each row, since a handler may have changed the font for the row before.
        // The highlight colour comes after this copy, which would otherwise overwrite it.
        canvas.Font() = box_->Font();
        canvas.Brush().Color = (state & odSelected) ? clHighlight : box_->Color();
        if (state & odSelected) canvas.Font().SetColor(clHighlightText);
        Dispatch([&] {
            // QRect's right and bottom are the last pixels inside, while TRect's edges lie
            // outside: a row 100 wide from 0 has right() 99 and is passed on as 100.
            box_->DrawItem(index.row(), Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1),
                           state);
        });
        SetPainterOf(canvas, nullptr);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // The starting height for a measuring handler, and the final one for the other styles.
        int h = box_->ItemHeight();
        if (box_->Style() == lbOwnerDrawVariable && box_->OnMeasureItem)
            box_->OnMeasureItem(box_, index.row(), h);
        return QSize(0, h);
    }

private:
    TListBox* box_;
};

namespace vcl_detail {
// Hands the viewport's mouse events to the list box before the view acts on them.
class ViewportFilter : public QObject {
public:
    ViewportFilter(QObject* parent, std::function<bool(QEvent*)> action)
        : QObject(parent), action_(std::move(action)) {}
    // Returning true ends the event here, so the viewport does not see it.
    bool eventFilter(QObject*, QEvent* event) override { return action_(event); }

private:
    std::function<bool(QEvent*)> action_;
};
} // namespace vcl_detail

namespace {

// Differs from -1, which the key methods use for "no row".
constexpr int kNoTarget = -2;

char FoldLetter(char c) {
    // Folds only the letters a to z; an accented letter matches only the same character in the
    // same case.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

TListBox::TListBox(TComponent* AOwner)
    : TWinControl(AOwner, new QListView()), model_(new VclListModel()),
      items_(std::make_unique<TControlStrings>(model_)) {
    // The widget owns the model from here on, while the box itself owns the string list.
    model_->setParent(WidgetOf(this));
    model_->SetList(items_.get());
    ListViewOf(this)->setModel(model_);
    ListViewOf(this)->setUniformItemSizes(true);
    ListViewOf(this)->setItemDelegate(new VclListDelegate(this));
    // The view would otherwise open an editor over a row on a double click or a key.
    ListViewOf(this)->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection follows the system's rules (MouseInput, KeyInput), not the view's.
    ListViewOf(this)->setSelectionMode(QAbstractItemView::NoSelection);
    // The system's list box scrolls only up and down.
    ListViewOf(this)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Changes may wait only while nobody can see the rows and no current row or selection exists
    // that an insertion or deletion would have to move.
    model_->SetCanDefer([this] {
        return !WidgetOf(this)->isVisible() && !ListViewOf(this)->currentIndex().isValid() &&
               !ListViewOf(this)->selectionModel()->hasSelection();
    });
    SetColor(clWindow);
    viewportFilter_ = new vcl_detail::ViewportFilter(
        ListViewOf(this), [this](QEvent* event) { return MouseInput(event); });
    ListViewOf(this)->viewport()->installEventFilter(viewportFilter_);
    WidgetOf(this)->resize(121, 97);
}

TListBox::~TListBox() {
    // The filter calls back into this object. The view belongs to the base class and outlives this
    // destructor, so the filter must go while MouseInput can still run.
    delete viewportFilter_;
}

QListView* ListViewOf(const TListBox* box) {
    return WidgetAs<QListView>(box);
}

int TListBox::ItemIndex() const {
    model_->Flush();
    QModelIndex i = ListViewOf(this)->currentIndex();
    if (!i.isValid()) return -1;
    // In single selection a row can be current without being selected, for example after
    // SetSelected(row, false); that counts as no item. In multiple selection the result is the
    // caret row, selected or not.
    if (!multiSelect_ && !ListViewOf(this)->selectionModel()->isSelected(i)) return -1;
    return i.row();
}

void TListBox::SetItemIndex(int index) {
    model_->Flush();
    // Any index outside the list means "none" and raises nothing, unlike Selected and SetSelected.
    // With multiple selection the selected rows stay and only the caret goes.
    if (index < 0 || index >= items_->Count()) {
        ListViewOf(this)->selectionModel()->clearCurrentIndex();
        if (!multiSelect_) ListViewOf(this)->selectionModel()->clearSelection();
        anchor_ = -1;
    } else {
        QModelIndex i = model_->index(index);
        // With multiple selection only the caret moves. OnClick is not fired, as that is left to
        // the user's input.
        ListViewOf(this)->selectionModel()->setCurrentIndex(
            i, multiSelect_ ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
        ListViewOf(this)->scrollTo(i);
        anchor_ = index;
    }
}

void TListBox::SetMultiSelect(bool v) {
    // Changes the rules for later input only; rows selected now stay selected.
    multiSelect_ = v;
}

void TListBox::SetExtendedSelect(bool v) {
    extendedSelect_ = v;
}

bool TListBox::Selected(int index) const {
    model_->Flush();
    if (index < 0 || index >= items_->Count()) throw EListError("List index out of bounds");
    return ListViewOf(this)->selectionModel()->isSelected(model_->index(index));
}

void TListBox::SetSelected(int index, bool selected) {
    model_->Flush();
    if (index < 0 || index >= items_->Count()) throw EListError("List index out of bounds");
    auto flags = selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    // In single selection the new row replaces the old one, so two rows are never selected
    // together through this method.
    if (!multiSelect_ && selected) flags = QItemSelectionModel::ClearAndSelect;
    ListViewOf(this)->selectionModel()->select(model_->index(index), flags);
    if (!multiSelect_ && selected)
        ListViewOf(this)->selectionModel()->setCurrentIndex(model_->index(index),
                                                  QItemSelectionModel::NoUpdate);
}

int TListBox::SelCount() const {
    model_->Flush();
    // There is no count in single selection, even when a row is selected.
    if (!multiSelect_) return -1;
    return static_cast<int>(ListViewOf(this)->selectionModel()->selectedRows().size());
}

// --- TListBox: the user's presses and keys ---
//
// Single selection: the current row and the selected row are one; every press on an entry and
// every key that moves the selection is a click. Multiple selection: keys move the caret only,
// a press or Space toggles the entry. Extended selection: a press or a key selects one entry,
// Shift extends from the anchor, Ctrl toggles (press) or moves the caret alone (keys). Taking
// the focus changes nothing.

bool TListBox::MouseInput(vcl_detail::NativeEvent native) {
    QEvent* event = native;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    // Moves without the left button stay with the view.
    if (type == QEvent::MouseMove && !(me->buttons() & Qt::LeftButton)) return false;
    // The row under the mouse can be trusted only once pending changes have reached the view.
    model_->Flush();
    const QModelIndex at = ListViewOf(this)->indexAt(me->position().toPoint());
    const int row = at.isValid() ? at.row() : -1;
    const unsigned mods = me->modifiers();
    switch (type) {
    case QEvent::MouseButtonPress:
        // Other buttons select nothing, yet the event still counts as handled and does not reach
        // the view.
        if (me->button() != Qt::LeftButton) break;
        dragging_ = true;
        if (row >= 0) MoveTo(row, mods, true);
        break;
    case QEvent::MouseButtonDblClick:
        if (me->button() != Qt::LeftButton || row < 0) break;
        dragging_ = true;
        // Qt sends the double click in place of the second press. The first press has normally
        // moved the caret here already, and a second MoveTo would toggle the row back or report
        // another click.
        if (row != CaretRow()) MoveTo(row, mods, true);
        DblClick();
        break;
    case QEvent::MouseMove:
        // Dragging moves a single selection along, and stretches an extended one.
        if (dragging_ && row >= 0 && row != CaretRow() && (!multiSelect_ || extendedSelect_))
            MoveTo(row, multiSelect_ ? (mods | Qt::ShiftModifier) : mods, true);
        break;
    default:
        // The release of any button ends the drag.
        dragging_ = false;
        break;
    }
    return true;
}

bool TListBox::KeyInput(vcl_detail::NativeEvent native) {
    auto* event = static_cast<QKeyEvent*>(static_cast<QEvent*>(native));
    const unsigned mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // Alt combinations are left for others to handle, such as menu and access keys.
    if (event->modifiers() & Qt::AltModifier) return false;
    model_->Flush();
    // Tested before the letter search, which would take the space as a character to look for.
    if (event->key() == Qt::Key_Space) {
        if (items_->Count() > 0) SpaceKey(mods);
        return true;
    }
    // A single selection starts from the selected row, so a row that is merely current counts as
    // none; a multiple one starts from the caret.
    const int from = multiSelect_ ? CaretRow() : ItemIndex();
    int target = KeyTarget(event->key(), from);
    if (target == kNoTarget) {
        const QString text = event->text();
        // Control combinations and keys without one printable character are not handled here.
        if ((mods & Qt::ControlModifier) || text.size() != 1 || !text[0].isPrint()) return false;
        target = LetterTarget(QStringToAnsi(text)[0], from);
        // Passed on without modifiers, so Shift with a letter does not stretch the selection. A
        // letter that matches nothing is still used up.
        if (target >= 0) MoveTo(target, 0, false);
        return true;
    }
    if (target >= 0) MoveTo(target, mods, false);
    return true;
}

// Where a navigation key leads from a row (-1: none yet): -1 for an empty list, kNoTarget
// for a key that does not navigate. Left and Right move as Up and Down in one column.
int TListBox::KeyTarget(int key, int from) const {
    const int last = items_->Count() - 1;
    // The size hint is -1 for an empty list; the lower limit of 1 keeps the division below valid.
    const int rowHeight = std::max(1, ListViewOf(this)->sizeHintForRow(0));
    // One row less than fits, so that a row of the old page stays in sight: a height of 90 with
    // rows of 15 gives 6 - 1 = 5.
    const int page = std::max(1, ListViewOf(this)->viewport()->height() / rowHeight - 1);
    // Home and End step past the end of the list from any row, and the clamp at the bottom pulls
    // them back. With last 9 and from 4, Home gives 4 - 10 = -6, so 0, and End gives 4 + 10 = 14,
    // so 9.
    const struct {
        int key;
        int step;
    } steps[] = {{Qt::Key_Up, -1},          {Qt::Key_Left, -1},      {Qt::Key_Down, 1},
                 {Qt::Key_Right, 1},        {Qt::Key_PageUp, -page}, {Qt::Key_PageDown, page},
                 {Qt::Key_Home, -last - 1}, {Qt::Key_End, last + 1}};
    const auto* found = std::find_if(std::begin(steps), std::end(steps),
                                     [key](const auto& s) { return s.key == key; });
    if (found == std::end(steps)) return kNoTarget;
    if (last < 0) return -1;
    if (from < 0) return key == Qt::Key_End ? last : 0; // from no row: to the first (End: last)
    return std::clamp(from + found->step, 0, last);
}

// The next entry after `from` that starts with the letter, going round; -1 when none does.
int TListBox::LetterTarget(char letter, int from) const {
    const int count = items_->Count();
    for (int step = 1; step <= count; ++step) {
        // With 5 entries and from 3 the order is 4, 0, 1, 2, 3: the starting row comes last, so it
        // is found again if it is the only match. From no row the search begins at 0.
        const int row = ((from < 0 ? -1 : from) + step) % count;
        const std::string& text = items_->Strings(row);
        if (!text.empty() && FoldLetter(text[0]) == FoldLetter(letter)) return row;
    }
    return -1;
}

int TListBox::CaretRow() const {
    QModelIndex i = ListViewOf(this)->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TListBox::SetCaret(int row) {
    // NoUpdate moves the current row without touching which rows are selected.
    ListViewOf(this)->selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::NoUpdate);
}

void TListBox::SelectRange(int from, int to, bool keepOthers) {
    // The ends may come in either order, as a range can be stretched upwards from its anchor.
    QItemSelection range(model_->index(std::min(from, to)), model_->index(std::max(from, to)));
    ListViewOf(this)->selectionModel()->select(range, keepOthers ? QItemSelectionModel::Select
                                                       : QItemSelectionModel::ClearAndSelect);
}

std::vector<int> TListBox::Snapshot() const {
    // The caret first, then the top and bottom of each selected range: caret 4 with rows 2 to 4
    // selected gives {4, 2, 4}. Comparing two such vectors shows whether an input changed
    // anything.
    std::vector<int> state{CaretRow()};
    for (const QItemSelectionRange& r : ListViewOf(this)->selectionModel()->selection()) {
        state.push_back(r.top());
        state.push_back(r.bottom());
    }
    return state;
}

void TListBox::MoveTo(int row, unsigned mods, bool byMouse) {
    const std::vector<int> before = Snapshot();
    QItemSelectionModel* selection = ListViewOf(this)->selectionModel();
    const QModelIndex index = model_->index(row);
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    if (!multiSelect_) {
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else if (!extendedSelect_) {
        // Without extended selection a press toggles its row, while a key only moves the caret and
        // leaves toggling to Space.
        if (byMouse) selection->select(index, QItemSelectionModel::Toggle);
        SetCaret(row);
    } else if (shift) {
        // The anchor may be unset, or past the end after entries were deleted; the caret row
        // replaces it, or the target row if there is no caret.
        if (anchor_ < 0 || anchor_ >= items_->Count()) anchor_ = CaretRow() >= 0 ? CaretRow() : row;
        // The anchor stays put, so the range turns about it: from anchor 2, Shift to 5 selects 2
        // to 5, and Shift to 1 after that selects 1 to 2. Ctrl keeps rows selected elsewhere.
        SelectRange(anchor_, row, ctrl);
        SetCaret(row);
    } else if (ctrl) {
        if (byMouse) {
            selection->select(index, QItemSelectionModel::Toggle);
            anchor_ = row;
        }
        SetCaret(row);
    } else {
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        anchor_ = row;
    }
    ListViewOf(this)->scrollTo(index);
    // A press counts as a click even on the row already selected. A key counts only if selection
    // or caret changed, so Down on the last row stays silent.
    if (byMouse || Snapshot() != before) Fire(OnClick, this);
}

void TListBox::SpaceKey(unsigned mods) {
    // Without a caret Space acts on the first row. The caller has made sure that there is one.
    const int row = std::max(0, CaretRow());
    if (!multiSelect_) {
        // In single selection Space only selects where nothing is selected yet; it never clears.
        if (ItemIndex() < 0) MoveTo(row, 0, false);
        return;
    }
    const std::vector<int> before = Snapshot();
    QItemSelectionModel* selection = ListViewOf(this)->selectionModel();
    if (!extendedSelect_ || (mods & Qt::ControlModifier)) {
        selection->select(model_->index(row), QItemSelectionModel::Toggle);
        anchor_ = row;
    } else if ((mods & Qt::ShiftModifier) && anchor_ >= 0 && anchor_ < items_->Count()) {
        // The anchor is left alone here, so that a further Shift key still extends from the same
        // row.
        SelectRange(anchor_, row, false);
    } else {
        selection->select(model_->index(row), QItemSelectionModel::ClearAndSelect);
        anchor_ = row;
    }
    // The select calls above do not move the current row, so the caret is set separately.
    SetCaret(row);
    if (Snapshot() != before) Fire(OnClick, this);
}

int TListBox::TopIndex() const {
    model_->Flush();
    // The row just inside the top left corner is the first visible one; an empty box gives 0.
    QModelIndex i = ListViewOf(this)->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

void TListBox::SetTopIndex(int index) {
    model_->Flush();
    if (index >= 0 && index < items_->Count())
        ListViewOf(this)->scrollTo(model_->index(index), QAbstractItemView::PositionAtTop);
}

void TListBox::SetItemHeight(int h) {
    itemHeight_ = h;
    // The view keeps the positions of its rows and has to lay them out again to take up the new
    // height.
    ListViewOf(this)->doItemsLayout();
}

void TListBox::SetStyle(TListBoxStyle s) {
    style_ = s;
    // With uniform sizes the view measures one row and uses its height for all, which is wrong
    // once a handler gives each row its own.
    ListViewOf(this)->setUniformItemSizes(s != lbOwnerDrawVariable);
    ListViewOf(this)->doItemsLayout();
}

void TListBox::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s;
    ListViewOf(this)->setFrameShape(s == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

int TListBox::ItemAtPos(TPoint p, bool existing) const {
    model_->Flush();
    QModelIndex i = ListViewOf(this)->indexAt(QPoint(p.X, p.Y));
    if (i.isValid()) return i.row();
    // A point on no row gives -1, or with existing false the count, which is the index for adding
    // at the end: 4 in a list of 4.
    return existing ? -1 : items_->Count();
}

TRect TListBox::ItemRect(int index) const {
    model_->Flush();
    // Relative to the viewport, so a row scrolled out at the top has a negative Top.
    QRect r = ListViewOf(this)->visualRect(model_->index(index));
    return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

void TListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
    // A handler replaces the drawing entirely. Without one, the background and text use the brush
    // and font that the delegate's paint has just set.
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    canvas_.FillRect(rect);
    canvas_.TextOut(rect.Left + 2, rect.Top, items_->Strings(index));
}

bool TListBox::WidgetEvent(vcl_detail::NativeEvent native) {
    QEvent* event = native;
    if (event->type() == QEvent::FocusIn) {
        // Kept from the view, which would make its first row current on taking the focus.
        TWinControl::WidgetEvent(event);
        // Since the view does not learn of the focus, the repaint is asked for here.
        ListViewOf(this)->viewport()->update();
        return true;
    }
    if (event->type() == QEvent::Show) model_->Flush(); // filled while hidden
    // The base class goes first, so a key it has handled does not also move the selection.
    if (TWinControl::WidgetEvent(event)) return true;
    return event->type() == QEvent::KeyPress && KeyInput(static_cast<QKeyEvent*>(event));
}

void TListBox::FontChanged() {
    TWinControl::FontChanged();
    QFontMetrics fm(QtFontOf(Font()));
    // Only the standard style follows the font; owner-drawn rows keep the height they were given.
    if (style_ == lbStandard) itemHeight_ = fm.height();
    ListViewOf(this)->doItemsLayout();
}

// --- TComboBox ---

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner, new QComboBox()), model_(new VclListModel()),
      items_(std::make_unique<TControlStrings>(model_)) {
    model_->setParent(WidgetOf(this));
    model_->SetList(items_.get());
    ComboOf(this)->setModel(model_);
    // Otherwise Enter in the edit field would add the typed text to the list.
    ComboOf(this)->setInsertPolicy(QComboBox::NoInsert);
    SetStyle(csDropDown);
    SetColor(clWindow);
    // Qt sends activated only when the user picks an entry, even the same one again, so setting
    // the index from code raises no OnClick.
    QObject::connect(ComboOf(this), &QComboBox::activated, ComboOf(this), [this] { Fire(OnClick, this); });
    QObject::connect(ComboOf(this), &QComboBox::currentTextChanged, ComboOf(this), [this] {
        // The text signal also comes from changes made by code; the flag leaves OnChange to the
        // others.
        if (!settingText_) Fire(OnChange, this);
    });
    WidgetOf(this)->resize(145, 24);
}

TComboBox::~TComboBox() = default;

QComboBox* ComboOf(const TComboBox* box) {
    return WidgetAs<QComboBox>(box);
}

void TComboBox::SetStyle(TComboBoxStyle s) {
    style_ = s;
    bool editable = s == csDropDown || s == csSimple;
    ComboOf(this)->setEditable(editable);
    if (editable && ComboOf(this)->lineEdit()) {
        QLineEdit* edit = ComboOf(this)->lineEdit();
        // Keys reach our filter via the combo; and the field takes text by every route as an
        // edit box does, its guard seeing the events first. Both once: the field lives as long
        // as the style stays editable.
        if (!edit->property("vkGuarded").toBool()) {
            edit->setProperty("vkGuarded", true);
            edit->installEventFilter(WidgetOf(this));
            GuardEditInput(edit);
        }
        // A field made anew starts with Qt's own limit, so the stored one is applied again. Zero
        // or less stands for 32767.
        ComboOf(this)->lineEdit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    }
}

std::string TComboBox::Caption() const {
    return QStringToAnsi(ComboOf(this)->currentText());
}

void TComboBox::SetCaption(const std::string& text) {
    settingText_ = true;
    int i = items_->IndexOf(text);
    // A plain drop-down list can show only its own entries: unknown text gives index -1 and an
    // empty box.
    if (style_ == csDropDownList) {
        ComboOf(this)->setCurrentIndex(i);
    } else {
        // The extra comparison guards against an entry that differs only in case: the row becomes
        // current only if its text is exactly the one given.
        if (i >= 0 && items_->Strings(i) == text)
            ComboOf(this)->setCurrentIndex(i);
        else
            ComboOf(this)->setCurrentIndex(-1);
        // Comes last, because changing the index rewrites the edit field.
        ComboOf(this)->setEditText(AnsiToQString(text));
    }
    settingText_ = false;
}

int TComboBox::ItemIndex() const {
    // Typing can leave the old index in place; once the field's text differs from that entry, no
    // item counts as chosen.
    if (style_ != csDropDownList && ComboOf(this)->currentIndex() >= 0 &&
        ComboOf(this)->currentText() != ComboOf(this)->itemText(ComboOf(this)->currentIndex()))
        return -1;
    return ComboOf(this)->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
    settingText_ = true;
    ComboOf(this)->setCurrentIndex(index >= 0 && index < items_->Count() ? index : -1);
    if (index < 0 && ComboOf(this)->isEditable()) ComboOf(this)->setEditText(QString());
    settingText_ = false;
}

void TComboBox::SetMaxLength(int n) {
    maxLength_ = n;
    // Without an edit field the number is just kept, and SetStyle applies it when the combo
    // becomes editable.
    if (ComboOf(this)->lineEdit()) ComboOf(this)->lineEdit()->setMaxLength(n > 0 ? n : 32767);
}

void TComboBox::SetDropDownCount(int n) {
    dropDownCount_ = n;
    ComboOf(this)->setMaxVisibleItems(n);
}

bool TComboBox::DroppedDown() const {
    return ComboOf(this)->view()->isVisible();
}

void TComboBox::SetDroppedDown(bool v) {
    if (v) {
        // Fired before the list opens, so that a handler can still fill it.
        Fire(OnDropDown, this);
        ComboOf(this)->showPopup();
    } else {
        ComboOf(this)->hidePopup();
    }
}

int TComboBox::SelStart() const {
    QLineEdit* e = ComboOf(this)->lineEdit();
    if (!e) return 0;
    // The cursor may stand at the far end of a selection: with "bc" selected in "abcd" it can be
    // at 3 while the start is 1.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TComboBox::SetSelStart(int v) {
    // Moving the cursor drops the selection, so set the start first and the length after it.
    if (QLineEdit* e = ComboOf(this)->lineEdit()) e->setCursorPosition(v);
}

int TComboBox::SelLength() const {
    QLineEdit* e = ComboOf(this)->lineEdit();
    return e && e->hasSelectedText() ? e->selectionLength() : 0;
}

void TComboBox::SetSelLength(int v) {
    if (QLineEdit* e = ComboOf(this)->lineEdit()) e->setSelection(SelStart(), v);
}

void TComboBox::SelectAll() {
    if (QLineEdit* e = ComboOf(this)->lineEdit()) e->selectAll();
}

void TComboBox::Clear() {
    items_->Clear();
    // Text typed into an editable combo does not depend on the entries, so it is cleared as a step
    // of its own.
    SetCaption(std::string());
}
