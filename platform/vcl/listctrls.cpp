#include "vcl/ansi.h"
#include "vcl/forms.h"
#include "vcl/listmodel.h"
#include "vcl/stdctrls.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <functional>

// List and combo boxes: the string lists they show and the Qt model between them.

// --- list model ---

int VclListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !list_ ? 0 : list_->Count();
}

QVariant VclListModel::data(const QModelIndex& index, int role) const {
    if (!list_ || !index.isValid() || index.row() >= list_->Count()) return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return AnsiToQString(list_->Strings(index.row()));
    return QVariant();
}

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
    explicit VclListDelegate(TListBox* box) : QStyledItemDelegate(box->Widget()), box_(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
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
        canvas.SetPainter(painter);
        canvas.SetDevice(painter->device());
        canvas.Font() = box_->Font();
        canvas.Brush().Color = (state & odSelected) ? clHighlight : box_->Color();
        if (state & odSelected) canvas.Font().SetColor(clHighlightText);
        Dispatch([&] {
            box_->DrawItem(index.row(), Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1),
                           state);
        });
        canvas.SetPainter(nullptr);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        int h = box_->ItemHeight();
        if (box_->Style() == lbOwnerDrawVariable && box_->OnMeasureItem)
            box_->OnMeasureItem(box_, index.row(), h);
        return QSize(option.rect.width(), h);
    }

private:
    TListBox* box_;
};

namespace {

// Runs its action when a mouse button goes down on the watched widget, before the widget acts.
class PressWatcher : public QObject {
public:
    PressWatcher(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) action_();
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

TListBox::TListBox(TComponent* AOwner)
    : TWinControl(AOwner, new QListView()), model_(new VclListModel()),
      items_(std::make_unique<TControlStrings>(model_)) {
    model_->setParent(Widget());
    model_->SetList(items_.get());
    View()->setModel(model_);
    View()->setUniformItemSizes(true);
    View()->setItemDelegate(new VclListDelegate(this));
    View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View()->setSelectionMode(QAbstractItemView::SingleSelection);
    model_->SetCanDefer([this] {
        return !Widget()->isVisible() && !View()->currentIndex().isValid() &&
               !View()->selectionModel()->hasSelection();
    });
    SetColor(clWindow);
    // The user changing the selection is a click, as for the system's list box.
    QObject::connect(View()->selectionModel(), &QItemSelectionModel::currentChanged, View(),
                     [this] {
                         ++currentChanges_;
                         if (!settingIndex_) Fire(OnClick, this);
                     });
    // A press on the row that is already current (selected or only outlined) is a click too,
    // as the system's list box reports every selecting click.
    View()->viewport()->installEventFilter(
        new PressWatcher(View(), [this] { changesAtPress_ = currentChanges_; }));
    QObject::connect(View(), &QListView::pressed, View(), [this](const QModelIndex& index) {
        if (index.isValid() && currentChanges_ == changesAtPress_) Fire(OnClick, this);
    });
    QObject::connect(View(), &QListView::doubleClicked, View(), [this] { Fire(OnDblClick, this); });
    Widget()->resize(121, 97);
}

TListBox::~TListBox() = default;

QListView* TListBox::View() const {
    return static_cast<QListView*>(Widget());
}

int TListBox::ItemIndex() const {
    model_->Flush();
    QModelIndex i = View()->currentIndex();
    if (!i.isValid()) return -1;
    if (!multiSelect_ && !View()->selectionModel()->isSelected(i)) return -1;
    return i.row();
}

void TListBox::SetItemIndex(int index) {
    model_->Flush();
    settingIndex_ = true;
    if (index < 0 || index >= items_->Count()) {
        View()->selectionModel()->clearCurrentIndex();
        if (!multiSelect_) View()->selectionModel()->clearSelection();
    } else {
        QModelIndex i = model_->index(index);
        View()->selectionModel()->setCurrentIndex(
            i, multiSelect_ ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
        View()->scrollTo(i);
    }
    settingIndex_ = false;
}

void TListBox::SetMultiSelect(bool v) {
    multiSelect_ = v;
    View()->setSelectionMode(!v                ? QAbstractItemView::SingleSelection
                             : extendedSelect_ ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::MultiSelection);
}

void TListBox::SetExtendedSelect(bool v) {
    extendedSelect_ = v;
    SetMultiSelect(multiSelect_);
}

bool TListBox::Selected(int index) const {
    model_->Flush();
    if (index < 0 || index >= items_->Count()) throw EListError("List index out of bounds");
    return View()->selectionModel()->isSelected(model_->index(index));
}

void TListBox::SetSelected(int index, bool selected) {
    model_->Flush();
    if (index < 0 || index >= items_->Count()) throw EListError("List index out of bounds");
    settingIndex_ = true;
    auto flags = selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    if (!multiSelect_ && selected) flags = QItemSelectionModel::ClearAndSelect;
    View()->selectionModel()->select(model_->index(index), flags);
    if (!multiSelect_ && selected)
        View()->selectionModel()->setCurrentIndex(model_->index(index),
                                                  QItemSelectionModel::NoUpdate);
    settingIndex_ = false;
}

int TListBox::SelCount() const {
    model_->Flush();
    if (!multiSelect_) return -1;
    return static_cast<int>(View()->selectionModel()->selectedRows().size());
}

int TListBox::TopIndex() const {
    model_->Flush();
    QModelIndex i = View()->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

void TListBox::SetTopIndex(int index) {
    model_->Flush();
    if (index >= 0 && index < items_->Count())
        View()->scrollTo(model_->index(index), QAbstractItemView::PositionAtTop);
}

void TListBox::SetItemHeight(int h) {
    itemHeight_ = h;
    View()->doItemsLayout();
}

void TListBox::SetStyle(TListBoxStyle s) {
    style_ = s;
    View()->setUniformItemSizes(s != lbOwnerDrawVariable);
    View()->doItemsLayout();
}

void TListBox::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s;
    View()->setFrameShape(s == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

int TListBox::ItemAtPos(TPoint p, bool existing) const {
    model_->Flush();
    QModelIndex i = View()->indexAt(QPoint(p.X, p.Y));
    if (i.isValid()) return i.row();
    return existing ? -1 : items_->Count();
}

TRect TListBox::ItemRect(int index) const {
    model_->Flush();
    QRect r = View()->visualRect(model_->index(index));
    return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

void TListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    canvas_.FillRect(rect);
    canvas_.TextOut(rect.Left + 2, rect.Top, items_->Strings(index));
}

bool TListBox::WidgetEvent(QEvent* event) {
    return TWinControl::WidgetEvent(event);
}

void TListBox::FontChanged() {
    TWinControl::FontChanged();
    QFontMetrics fm(Font().ToQFont());
    if (style_ == lbStandard) itemHeight_ = fm.height();
    View()->doItemsLayout();
}

// --- TComboBox ---

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner, new QComboBox()), model_(new VclListModel()),
      items_(std::make_unique<TControlStrings>(model_)) {
    model_->setParent(Widget());
    model_->SetList(items_.get());
    Combo()->setModel(model_);
    Combo()->setInsertPolicy(QComboBox::NoInsert);
    SetStyle(csDropDown);
    SetColor(clWindow);
    QObject::connect(Combo(), &QComboBox::activated, Combo(), [this] { Fire(OnClick, this); });
    QObject::connect(Combo(), &QComboBox::currentTextChanged, Combo(), [this] {
        if (!settingText_) Fire(OnChange, this);
    });
    Widget()->resize(145, 24);
}

TComboBox::~TComboBox() = default;

QComboBox* TComboBox::Combo() const {
    return static_cast<QComboBox*>(Widget());
}

void TComboBox::SetStyle(TComboBoxStyle s) {
    style_ = s;
    bool editable = s == csDropDown || s == csSimple;
    Combo()->setEditable(editable);
    if (editable && Combo()->lineEdit()) {
        Combo()->lineEdit()->installEventFilter(Widget()); // keys reach our filter via the combo
        Combo()->lineEdit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    }
}

std::string TComboBox::Caption() const {
    return QStringToAnsi(Combo()->currentText());
}

void TComboBox::SetCaption(const std::string& text) {
    settingText_ = true;
    int i = items_->IndexOf(text);
    if (style_ == csDropDownList) {
        Combo()->setCurrentIndex(i);
    } else {
        if (i >= 0 && items_->Strings(i) == text)
            Combo()->setCurrentIndex(i);
        else
            Combo()->setCurrentIndex(-1);
        Combo()->setEditText(AnsiToQString(text));
    }
    settingText_ = false;
}

int TComboBox::ItemIndex() const {
    if (style_ != csDropDownList && Combo()->currentIndex() >= 0 &&
        Combo()->currentText() != Combo()->itemText(Combo()->currentIndex()))
        return -1;
    return Combo()->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
    settingText_ = true;
    Combo()->setCurrentIndex(index >= 0 && index < items_->Count() ? index : -1);
    if (index < 0 && Combo()->isEditable()) Combo()->setEditText(QString());
    settingText_ = false;
}

void TComboBox::SetMaxLength(int n) {
    maxLength_ = n;
    if (Combo()->lineEdit()) Combo()->lineEdit()->setMaxLength(n > 0 ? n : 32767);
}

void TComboBox::SetDropDownCount(int n) {
    dropDownCount_ = n;
    Combo()->setMaxVisibleItems(n);
}

bool TComboBox::DroppedDown() const {
    return Combo()->view()->isVisible();
}

void TComboBox::SetDroppedDown(bool v) {
    if (v) {
        Fire(OnDropDown, this);
        Combo()->showPopup();
    } else {
        Combo()->hidePopup();
    }
}

int TComboBox::SelStart() const {
    QLineEdit* e = Combo()->lineEdit();
    if (!e) return 0;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TComboBox::SetSelStart(int v) {
    if (QLineEdit* e = Combo()->lineEdit()) e->setCursorPosition(v);
}

int TComboBox::SelLength() const {
    QLineEdit* e = Combo()->lineEdit();
    return e && e->hasSelectedText() ? e->selectionLength() : 0;
}

void TComboBox::SetSelLength(int v) {
    if (QLineEdit* e = Combo()->lineEdit()) e->setSelection(SelStart(), v);
}

void TComboBox::SelectAll() {
    if (QLineEdit* e = Combo()->lineEdit()) e->selectAll();
}

void TComboBox::Clear() {
    items_->Clear();
    SetCaption(std::string());
}
