/*
 * Ties class library controls to Qt widgets: an event filter on the widget turns Qt events into
 * the control's handlers, and setters push the control's state into the widget. Fonts, colours and
 * hints flow from parent to children until a child has its own. Handlers run under a depth
 * counter, so that exceptions and the closing of modal forms are dealt with at the outermost
 * event. A drag between controls is one shared state in the application object, moved on by the
 * source's mouse events. Parents keep their children in a list whose order also decides alignment.
 */
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/private/ansi.h"
#include "vcl/private/appstate.h"
#include "vcl/private/widgets.h"

#include "win16/machine.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

// --- dispatcher ---

namespace {
// Number of handlers now running inside one another; 0 means that the next Dispatch is the
// outermost one, which catches exceptions and checks the modal form.
int gDispatchDepth = 0;

// A modal form closes once the event that set its result has been handled.
void AfterOutermostEvent() {
    if (TForm* top = TopModalForm()) top->CheckModalClose();
}
} // namespace

int DispatchDepth() {
    return gDispatchDepth;
}

// While this object lives, events count as outermost again, so a nested event loop handles its own
// exceptions and modal closing. If it is made at depth 2, the next Dispatch runs its handler at
// depth 1, and the destructor puts the 2 back.
DispatchLevelReset::DispatchLevelReset() : saved_(gDispatchDepth) {
    gDispatchDepth = 0;
}
DispatchLevelReset::~DispatchLevelReset() {
    gDispatchDepth = saved_;
}

// Nested calls only count and let exceptions pass, so an error unwinds through all the inner
// handlers to the outermost call, which reports it. EAbort ends there in silence, and EHalt
// becomes a request to the application to stop.
void Dispatch(const std::function<void()>& handler) {
    if (gDispatchDepth > 0) {
        ++gDispatchDepth;
        // A destructor does the decrement because the handler may throw past this point.
        struct Leave {
            ~Leave() { --gDispatchDepth; }
        } leave;
        handler();
        return;
    }
    ++gDispatchDepth;
    try {
        handler();
    } catch (const EHalt& halt) {
        Application->HaltRequested(halt.ExitCode);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // The depth is back at 0 while the error is handled, so that events arriving meanwhile,
        // for instance from a message box, are outermost events with their own catch.
        --gDispatchDepth;
        Application->HandleException(nullptr, e);
        ++gDispatchDepth;
    }
    --gDispatchDepth;
    // Must follow the decrement: the modal form is checked with no handler left on the stack.
    AfterOutermostEvent();
}

// Unlike a nested Dispatch, this stops exceptions at its own level even inside another handler, so
// the code that sent the message carries on after it. The modal check is left to the outermost
// Dispatch.
void DispatchMessageHandler(const std::function<void()>& handler) {
    if (gDispatchDepth == 0) {
        Dispatch(handler);
        return;
    }
    // Keeps the depth from before the increment: entered at 2, the handler runs at 3, and both the
    // error handling and the return are at 2 again.
    const int depth = gDispatchDepth++;
    try {
        handler();
    } catch (const EHalt& halt) {
        Application->HaltRequested(halt.ExitCode);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        gDispatchDepth = depth;
        Application->HandleException(nullptr, e);
    }
    gDispatchDepth = depth;
}

// --- keys ---

Word VirtualKeyOf(int k) {
    // Letters, digits and function keys are consecutive in both numberings, so an offset is
    // enough: Key_C is Key_A + 2 and gives 'A' + 2, which is 'C'. Keys without a counterpart give
    // 0, the same value a handler uses to mark a key as consumed.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<Word>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<Word>('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<Word>(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; here it is plain VK_TAB, and the Shift shows in
    // the shift state.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

int QtKeyOf(Word vk) {
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
    // Searches through VirtualKeyOf instead of a second table, so the two directions cannot drift
    // apart. Where two Qt keys share a code, the listed one wins: VK_RETURN gives Key_Return and
    // VK_TAB gives Key_Tab. An unknown code gives 0.
    for (int k : {Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Shift, Qt::Key_Control,
                  Qt::Key_Alt, Qt::Key_Escape, Qt::Key_Space, Qt::Key_PageUp, Qt::Key_PageDown,
                  Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down,
                  Qt::Key_Insert, Qt::Key_Delete})
        if (VirtualKeyOf(k) == vk) return k;
    return 0;
}

TShiftState ShiftStateOf(unsigned mods, unsigned buttons) {
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier) s |= ssShift;
    if (mods & Qt::AltModifier) s |= ssAlt;
    if (mods & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

namespace {
// Buttons other than right and middle, including extra ones, count as the left button.
TMouseButton ButtonOf(Qt::MouseButton b) {
    return b == Qt::RightButton ? mbRight : b == Qt::MiddleButton ? mbMiddle : mbLeft;
}
Qt::CursorShape ShapeOf(TCursor c) {
    switch (c) {
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSize:
        return Qt::SizeAllCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
    case crVSplit:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
    case crHSplit:
        return Qt::SplitHCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
        return Qt::DragMoveCursor;
    case crNoDrop:
        return Qt::ForbiddenCursor;
    case crNone:
        return Qt::BlankCursor;
    default:
        return Qt::ArrowCursor;
    }
}
} // namespace

// --- event filter ---

class VclEventFilter : public QObject {
public:
    explicit VclEventFilter(TControl* control) : control_(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // control_ is set to null by the control's destructor before the widget goes, so late
        // events pass by. Returning true from WidgetEvent keeps the event from the widget; false
        // lets the widget handle it as usual.
        if (!control_ || watched != WidgetOf(control_)) return false;
        return control_->WidgetEvent(event);
    }
    TControl* control_;
};

// Paints a graphic or custom control through its Paint method.
class VclPaintWidget : public QWidget {
public:
    // Exactly one of graphic_ and custom_ is set. The control is still under construction when it
    // passes itself here, so the constructors may store the pointer but not use it.
    explicit VclPaintWidget(TGraphicControl* g) : graphic_(g) {}
    explicit VclPaintWidget(TCustomControl* c) : custom_(c) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        TCanvas& canvas = graphic_ ? graphic_->Canvas() : custom_->Canvas();
        SetDeviceOf(canvas, this);
        // The painter lives in this call's stack frame, so the canvas borrows it for the Paint
        // call and has to give it up before the function returns.
        SetPainterOf(canvas, &painter);
        Dispatch([&] {
            if (graphic_)
                graphic_->Paint();
            else
                custom_->Paint();
        });
        SetPainterOf(canvas, nullptr);
    }

private:
    TGraphicControl* graphic_ = nullptr;
    TCustomControl* custom_ = nullptr;
};

struct TControl::WidgetRef {
    // Becomes null by itself when Qt deletes the widget along with a parent widget, so that the
    // control's destructor does not delete it twice.
    QPointer<QWidget> widget;
};

// --- drag and drop between controls (the class library's own, not the desktop's) ---

namespace {
using vcl_detail::DragState;

// The drag under way belongs to the application object.
DragState& Drag() {
    return AppState().drag;
}

// Null when the point lies over no widget of this application or over one outside any control.
TControl* ControlAtGlobal(const QPoint& global) {
    QWidget* w = QApplication::widgetAt(global);
    return ControlFromWidget(w);
}

// One step of the drag: the control left behind gets dsDragLeave, the one now under the mouse
// dsDragEnter or dsDragMove. The cursor change at the end replaces the override cursor, so that
// one must have been set when the drag became active.
void DragMoveTo(const QPoint& global) {
    DragState& drag = Drag();
    TControl* target = ControlAtGlobal(global);
    if (target != drag.target && drag.target && drag.target->OnDragOver) {
        // OnDragOver needs an accept argument, but the answer of a control being left has no
        // meaning.
        bool dummy = false;
        QPoint p = WidgetOf(drag.target)->mapFromGlobal(global);
        drag.target->Fire(drag.target->OnDragOver, drag.target, drag.source, p.x(), p.y(),
                          dsDragLeave, dummy);
    }
    bool entering = target != drag.target;
    drag.target = target;
    drag.accepted = false;
    if (target && target->OnDragOver) {
        QPoint p = WidgetOf(target)->mapFromGlobal(global);
        // Starts as refused, so a target takes the drop only if its handler says so, and a control
        // without OnDragOver takes none.
        bool accept = false;
        target->Fire(target->OnDragOver, target, drag.source, p.x(), p.y(),
                     entering ? dsDragEnter : dsDragMove, accept);
        drag.accepted = accept;
    }
    QApplication::changeOverrideCursor(
        QCursor(ShapeOf(drag.accepted ? drag.source->DragCursor() : crNoDrop)));
}

void DragFinish(const QPoint& global, bool drop) {
    DragState& drag = Drag();
    TControl* source = drag.source;
    TControl* target = drop && drag.accepted ? drag.target : nullptr;
    // The shared state is cleared before handlers run, from the copies taken above: Dragging is
    // already false in them, and a drag they begin is not wiped out afterwards.
    drag = DragState{};
    QApplication::restoreOverrideCursor();
    QPoint p = target ? WidgetOf(target)->mapFromGlobal(global) : QPoint();
    if (target && target->OnDragDrop)
        target->Fire(target->OnDragDrop, target, source, p.x(), p.y());
    // The source hears last, after OnDragDrop. A null target tells it that the drop was cancelled
    // or refused, and the position is then 0, 0.
    if (source && source->OnEndDrag) source->Fire(source->OnEndDrag, source, target, p.x(), p.y());
}
} // namespace

// --- TControl ---

TControl::TControl(TComponent* AOwner, vcl_detail::NativeWidget widget)
    : TComponent(AOwner), widget_(new WidgetRef{widget.qt}) {
    // The link back from widget to control, which ControlFromWidget reads; the destructor clears
    // it.
    widget->setProperty("vclControl", QVariant::fromValue(static_cast<void*>(this)));
    filter_ = new VclEventFilter(this);
    widget->installEventFilter(filter_);
    widget->setFont(QtFontOf(font_));
    // A change made to the font directly ends following the parent, while one made by
    // ApplyParentFont, which sets applyingParent_, does not.
    font_.OnChange = [this](TObject*) {
        parentFont_ = applyingParent_;
        FontChanged();
    };
}

TControl::~TControl() {
    NotifyFreeing(); // before the widget goes: the notified may still look at this control
    DestroyComponents();
    // A drag must not keep a pointer to a control that is going, whichever end of it the control
    // was.
    if (Application && (Drag().source == this || Drag().target == this)) Drag() = DragState{};
    // From here on the filter ignores events, so that taking the control from its parent and
    // deleting the widget cannot call into a half-destroyed control.
    filter_->control_ = nullptr;
    if (parent_) parent_->RemoveControl(this);
    // Null when Qt has already deleted the widget.
    if (QWidget* w = widget_->widget) {
        w->removeEventFilter(filter_);
        w->setProperty("vclControl", QVariant());
        delete w;
    }
    delete filter_;
    delete widget_;
}

// Gives null once the widget has been destroyed, as widget_ holds it through a QPointer.
QWidget* vcl_detail::Access::Widget(const TControl& control) {
    return control.widget_->widget;
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    popupMenu_ = menu;
    // Lets Notification clear popupMenu_ when the menu is freed before the control. Notification
    // compares with the current menu, so the end of an earlier one changes nothing.
    FreeNotification(menu);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

TControl* ControlFromWidget(QWidget* w) {
    // A widget may be an inner part of a control and carry no property; the nearest marked
    // ancestor is then the control it belongs to.
    for (; w; w = w->parentWidget()) {
        QVariant v = w->property("vclControl");
        if (v.isValid()) return static_cast<TControl*>(v.value<void*>());
    }
    return nullptr;
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    QWidget* w = WidgetOf(this);
    // QWidget::setParent moves the widget to 0, 0 and hides it, so the geometry is saved here and
    // put back below, and the visibility is set anew from visible_.
    QRect g = w->geometry();
    if (parent) {
        w->setParent(parent->ClientWidget());
        w->setGeometry(g);
        parent->InsertControl(this);
        ApplyParentFont();
        ApplyParentColor();
        ApplyParentShowHint();
        w->setVisible(visible_);
    } else {
        // The widget becomes a window of its own and stays hidden. ~TWinControl relies on this to
        // keep Qt from deleting children that it does not own.
        w->setParent(nullptr);
    }
    ParentChanged();
    // Comes last, when the control is in the parent's list with its visibility set, since Realign
    // goes by both.
    if (parent) parent->Realign();
}

// Does the bookkeeping of SetParent without touching the widget: its Qt parent, geometry and
// visibility stay as they are, and neither ParentChanged nor Realign is called. Attaching to the
// same parent again moves the control to the end of the list.
void TControl::AttachToParent(TWinControl* parent) {
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (!parent) return;
    parent->InsertControl(this);
    ApplyParentFont();
    ApplyParentColor();
    ApplyParentShowHint();
}

int TControl::Left() const {
    return WidgetOf(this)->x();
}
int TControl::Top() const {
    return WidgetOf(this)->y();
}
int TControl::Width() const {
    return WidgetOf(this)->width();
}
int TControl::Height() const {
    return WidgetOf(this)->height();
}
void TControl::SetLeft(int v) {
    SetBounds(v, Top(), Width(), Height());
}
void TControl::SetTop(int v) {
    SetBounds(Left(), v, Width(), Height());
}
void TControl::SetWidth(int v) {
    SetBounds(Left(), Top(), v, Height());
}
void TControl::SetHeight(int v) {
    SetBounds(Left(), Top(), Width(), v);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes become 0. For an aligned control the parent then has the last word: an alTop
    // control given 10, 10, 50, 20 in a parent 200 wide, with nothing above it, ends at 0, 0, 200,
    // 20, so only its height counts.
    WidgetOf(this)->setGeometry(left, top, std::max(0, width), std::max(0, height));
    if (parent_ && align_ != alNone) parent_->Realign();
}

TRect TControl::BoundsRect() const {
    // Right and bottom lie just outside the control: Left 10 with Width 30 gives Right 40.
    return Rect(Left(), Top(), Left() + Width(), Top() + Height());
}
int TControl::ClientWidth() const {
    return Width();
}
int TControl::ClientHeight() const {
    return Height();
}
void TControl::SetClientWidth(int v) {
    SetWidth(v);
}
void TControl::SetClientHeight(int v) {
    SetHeight(v);
}
TRect TControl::ClientRect() const {
    return Rect(0, 0, ClientWidth(), ClientHeight());
}

void TControl::SetAlign(TAlign align) {
    align_ = align;
    // Needed for alNone too, as the siblings may take the space that the control no longer claims.
    if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Without a parent only the wish is recorded; SetParent applies it to the widget later.
    if (parent_) {
        QWidget* w = WidgetOf(this);
        w->setVisible(visible);
        // The window system moves the focus out of what it hides only onto a control still
        // shown; with none the focus would stay in the hidden control and take keys unseen.
        // It goes to the form instead, from which Tab finds the next control.
        if (QWidget* f = QApplication::focusWidget();
            !visible && f && (f == w || w->isAncestorOf(f)))
            f->clearFocus();
        // Realign passes over invisible controls, so hiding frees their space and showing claims
        // it again.
        if (align_ != alNone) parent_->Realign();
    }
}

bool TControl::Showing() const {
    if (!visible_) return false;
    // The topmost control asks its widget, as its window may not be on screen yet; below it the
    // visible_ flags decide, whatever the widgets report.
    if (!parent_) return WidgetOf(this)->isVisible();
    return parent_->Showing();
}

void TControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Qt disables the child widgets along with this one, but their own enabled_ stays as set. That
    // is why CanFocus looks at the whole chain of parents.
    WidgetOf(this)->setEnabled(enabled);
}

bool TControl::HintActive() const {
    return showHint_ && Application && Application->ShowHint();
}

void TControl::ApplyHint() {
    // Text before "|" is the short hint, as the class library reads hint strings.
    std::string shortHint = hint_.substr(0, hint_.find('|'));
    // With hint "Save|Writes the file" the tooltip is "Save"; a hint without "|" is shown whole.
    // HintActive is read now, not when the mouse rests, so a change in what it depends on needs
    // another call.
    WidgetOf(this)->setToolTip(HintActive() ? AnsiToQString(shortHint) : QString());
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    ApplyHint();
}

void TControl::SetShowHint(bool show) {
    showHint_ = show;
    // A value of its own cuts the control off from its parent; children that still follow get it
    // through the loop below, level by level.
    parentShowHint_ = false;
    ApplyHint();
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i)
            w->Controls(i)->ApplyParentShowHint();
}

void TControl::SetParentShowHint(bool v) {
    parentShowHint_ = v;
    ApplyParentShowHint();
}

void TControl::ApplyParentShowHint() {
    // The recursion ends at a control with its own setting, so the subtree below that one is left
    // alone.
    if (!parentShowHint_ || !parent_) return;
    showHint_ = parent_->ShowHint();
    ApplyHint();
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i)
            w->Controls(i)->ApplyParentShowHint();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
} // OnChange survives assignment

void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    ApplyParentFont();
}

void TControl::ApplyParentFont() {
    if (!parentFont_ || !parent_) return;
    // Without this flag the OnChange handler from the constructor would take the assignment for a
    // font of the control's own and stop following the parent.
    applyingParent_ = true;
    font_.Assign(parent_->Font());
    applyingParent_ = false;
    parentFont_ = true;
    // Also passes the font on to the children, so one change at the top reaches each descendant
    // that follows its parent without a break.
    FontChanged();
}

void TControl::FontChanged() {
    QWidget* w = WidgetOf(this);
    if (!w) return;
    w->setFont(QtFontOf(font_));
    QPalette pal = w->palette();
    // Only the enabled states take the font's colour: a disabled control keeps its grey text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(group, role, ToQColor(font_.Color()));
    w->setPalette(pal);
    if (auto* wc = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < wc->ControlCount(); ++i)
            wc->Controls(i)->ApplyParentFont();
}

void TControl::SetColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    ColorChanged();
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    ApplyParentColor();
}

void TControl::ApplyParentColor() {
    if (!parentColor_ || !parent_) return;
    color_ = parent_->Color();
    ColorChanged();
}

void TControl::ColorChanged() {
    QWidget* w = WidgetOf(this);
    QPalette pal = w->palette();
    // Widgets differ in the role they paint their background with, so the colour goes into all
    // three. Without auto-fill a plain child widget would show its parent's background instead.
    pal.setColor(QPalette::Window, ToQColor(color_));
    pal.setColor(QPalette::Base, ToQColor(color_));
    pal.setColor(QPalette::Button, ToQColor(color_));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    if (auto* wc = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < wc->ControlCount(); ++i)
            wc->Controls(i)->ApplyParentColor();
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (cursor == crDefault)
        WidgetOf(this)->unsetCursor();
    else
        WidgetOf(this)->setCursor(QCursor(ShapeOf(cursor)));
}

void TControl::SetCaption(const std::string& caption) {
    // Only records the text; the widget is not touched here.
    caption_ = caption;
}

// With immediate the drag is active at once. Otherwise it stays pending until WidgetEvent sees the
// mouse travel far enough from the start point, so that a plain click remains a click.
void TControl::BeginDrag(bool immediate) {
    DragState& drag = Drag();
    drag = DragState{};
    drag.source = this;
    drag.start = QCursor::pos();
    drag.pending = !immediate;
    if (immediate) {
        // The override cursor must exist before DragMoveTo, which only changes it; DragFinish
        // takes it away.
        QApplication::setOverrideCursor(QCursor(ShapeOf(crNoDrop)));
        DragMoveTo(QCursor::pos());
    }
}

void TControl::EndDrag(bool drop) {
    // Ignored unless this control is the source. Even with drop true, the target must have
    // accepted the last move to receive anything.
    if (Drag().source == this) DragFinish(QCursor::pos(), drop);
}

bool TControl::Dragging() const {
    return Drag().source == this && !Drag().pending;
}

void TControl::BringToFront() {
    WidgetOf(this)->raise();
}
void TControl::SendToBack() {
    WidgetOf(this)->lower();
}
void TControl::Invalidate() {
    // Only queues a paint, and several requests may merge into one; Repaint and Update paint
    // before they return.
    WidgetOf(this)->update();
}
void TControl::Repaint() {
    WidgetOf(this)->repaint();
}
void TControl::Update() {
    WidgetOf(this)->repaint();
}

TPoint TControl::ClientToScreen(TPoint p) const {
    QPoint g = WidgetOf(this)->mapToGlobal(QPoint(p.X, p.Y));
    return Point(g.x(), g.y());
}

TPoint TControl::ScreenToClient(TPoint p) const {
    QPoint g = WidgetOf(this)->mapFromGlobal(QPoint(p.X, p.Y));
    return Point(g.x(), g.y());
}

void TControl::Click() {
    Fire(OnClick, this);
}
void TControl::DblClick() {
    Fire(OnDblClick, this);
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    // Climbs to the topmost control, so a form yields itself, and a control whose top is not a
    // form yields null.
    while (c->parent_)
        c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

// Mouse and menu events as seen before the widget gets them. False lets the widget do its usual
// work as well; true is returned for the moves of an active drag and for a popup menu that was
// shown.
bool TControl::WidgetEvent(vcl_detail::NativeEvent native) {
    QEvent* event = native;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (dragMode_ == dmAutomatic && me->button() == Qt::LeftButton) BeginDrag(false);
        TShiftState s = ShiftStateOf(me->modifiers(), me->buttons());
        Fire(OnMouseDown, this, ButtonOf(me->button()), s, int(me->position().x()),
             int(me->position().y()));
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Qt sends this event in place of the second press, so OnMouseDown is fired here too, with
        // ssDouble to tell them apart.
        TShiftState s = ShiftStateOf(me->modifiers(), me->buttons()) | ssDouble;
        Fire(OnMouseDown, this, ButtonOf(me->button()), s, int(me->position().x()),
             int(me->position().y()));
        return false;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (DragState& drag = Drag(); drag.source == this) {
            QPoint g = me->globalPosition().toPoint();
            // The distance is the sum of both axes: 3 across and 2 down makes 5 and starts the
            // drag, 2 and 2 does not.
            if (drag.pending && (g - drag.start).manhattanLength() >= 5) {
                drag.pending = false;
                QApplication::setOverrideCursor(QCursor(ShapeOf(crNoDrop)));
            }
            if (!drag.pending) {
                DragMoveTo(g);
                return true;
            }
        }
        Fire(OnMouseMove, this, ShiftStateOf(me->modifiers(), me->buttons()),
             int(me->position().x()), int(me->position().y()));
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (DragState& drag = Drag(); drag.source == this) {
            // The mouse never went far enough, so this was a click and no drag event is fired.
            // After a real drag OnDragDrop and OnEndDrag come before OnMouseUp.
            if (drag.pending)
                drag = DragState{};
            else
                DragFinish(me->globalPosition().toPoint(), true);
        }
        Fire(OnMouseUp, this, ButtonOf(me->button()), ShiftStateOf(me->modifiers(), me->buttons()),
             int(me->position().x()), int(me->position().y()));
        return false;
    }
    case QEvent::ContextMenu:
        if (popupMenu_) {
            popupMenu_->Popup(static_cast<QContextMenuEvent*>(event)->globalPos().x(),
                              static_cast<QContextMenuEvent*>(event)->globalPos().y());
            return true;
        }
        return false;
    default:
        return false;
    }
}

// --- TWinControl ---

TWinControl::TWinControl(TComponent* AOwner, vcl_detail::NativeWidget widget)
    : TControl(AOwner, widget) {}

TWinControl::~TWinControl() {
    // Owned children go while this is still a TWinControl: each takes itself out of its parent's
    // controls_, a member that no longer exists when ~TControl runs.
    DestroyComponents();
    // Children owned by someone else outlive us: detach them so that Qt does not delete them.
    while (!controls_.empty())
        controls_.back()->SetParent(nullptr);
}

vcl_detail::NativeWidget TWinControl::ClientWidget() const {
    // The widget that SetParent places children in and whose size AlignRect offers to Realign;
    // here it is the control's own.
    return WidgetOf(this);
}

TRect TWinControl::AlignRect() const {
    QWidget* client = ClientWidget();
    return Rect(0, 0, client->width(), client->height());
}

void TWinControl::InsertControl(TControl* control) {
    // The order of insertion matters: among controls with the same alignment, the earlier one sits
    // nearer the edge.
    controls_.push_back(control);
}

void TWinControl::RemoveControl(TControl* control) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it != controls_.end()) controls_.erase(it);
    // The remaining controls close the gap. This is also reached from the child's destructor, so
    // nothing more than its alignment may be asked of it here.
    if (control->Align() != alNone) Realign();
}

bool TWinControl::CanFocus() const {
    // One hidden or disabled parent is enough to rule the focus out.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

// The class library's notion: the active control of the active form (the window system may
// hand out the real focus later).
bool TWinControl::Focused() const {
    TForm* form = ParentForm();
    if (!form) return false;
    return form->ActiveControl() == this && Screen->ActiveForm() == form;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // Tracked before Qt is asked, because the real focus may arrive later and Focused should not
    // wait for it.
    if (TForm* form = ParentForm()) form->TrackActiveControl(this);
    WidgetOf(this)->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetTabOrder(int order) {
    tabOrder_ = order;
    if (!Parent()) return;
    // Qt chains focus in the order of the calls; rebuild the chain of our siblings.
    std::vector<TWinControl*> sibs;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(Parent()->Controls(i))) sibs.push_back(w);
    // Equal orders keep their order of insertion. With A at 2, B at 0 and C at 1 the chain is
    // built as B to C, then C to A.
    std::stable_sort(sibs.begin(), sibs.end(),
                     [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
    for (size_t i = 1; i < sibs.size(); ++i)
        QWidget::setTabOrder(WidgetOf(sibs[i - 1]), WidgetOf(sibs[i]));
}

void TWinControl::SetTabStop(bool v) {
    tabStop_ = v;
    // Without a tab stop the control can still be focused by a click; only Tab passes it by.
    WidgetOf(this)->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinControl::Realign() {
    // Moving a child may lead back here, for example through a resize handler that sets bounds;
    // such inner calls are dropped.
    if (aligning_) return;
    aligning_ = true;
    TRect a = AlignRect();
    // r is the space still free, and each pass cuts from it. In 200 by 100, an alTop of height 20
    // gets the full width, an alLeft of width 50 then gets 0, 20, 50, 80, and alClient the rest:
    // 50, 20, 150, 80. Several alClient controls all get the same rest. Controls with alNone match
    // no pass and stay put.
    QRect r(a.Left, a.Top, a.Width(), a.Height());
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : controls_) {
            if (c->Align() != pass || !c->Visible()) continue;
            QWidget* w = WidgetOf(c);
            switch (pass) {
            case alTop:
                w->setGeometry(r.left(), r.top(), r.width(), w->height());
                r.setTop(r.top() + w->height());
                break;
            case alBottom:
                // QRect's bottom is the last row inside: for height 100 it is 99, so a control 20
                // high goes to 99 + 1 - 20 = 80, and the new bottom is 79.
                w->setGeometry(r.left(), r.bottom() + 1 - w->height(), r.width(), w->height());
                r.setBottom(r.bottom() - w->height());
                break;
            case alLeft:
                // Top and bottom controls may have used more than the whole height, which leaves a
                // negative rest.
                w->setGeometry(r.left(), r.top(), w->width(), std::max(0, r.height()));
                r.setLeft(r.left() + w->width());
                break;
            case alRight:
                w->setGeometry(r.right() + 1 - w->width(), r.top(), w->width(),
                               std::max(0, r.height()));
                r.setRight(r.right() - w->width());
                break;
            default:
                w->setGeometry(r.left(), r.top(), std::max(0, r.width()), std::max(0, r.height()));
                break;
            }
        }
    }
    aligning_ = false;
}

void TWinControl::Resized() {
    // Children are moved first, so that OnResize finds them in their new places.
    Realign();
    Fire(OnResize, this);
}

// --- keys: down and up, press, help, then the form's own ---

namespace {
// Key up and down go to the form first when it previews keys (a form's own keys do not).
TForm* PreviewingForm(const TWinControl* control, TForm* form) {
    return form && form != control && form->KeyPreview() ? form : nullptr;
}

// True when a handler consumed the key (set it to 0).
bool KeyUp(TWinControl& control, TForm* preview, const QKeyEvent& ke, TShiftState shift) {
    Word key = VirtualKeyOf(ke.key());
    if (key && preview) control.Fire(preview->OnKeyUp, preview, key, shift);
    if (key) control.Fire(control.OnKeyUp, &control, key, shift);
    // A key that had no code from the start is 0 as well, but nobody consumed it; the second test
    // tells the two apart.
    return key == 0 && VirtualKeyOf(ke.key()) != 0;
}

bool KeyDown(TWinControl& control, TForm* preview, const QKeyEvent& ke, TShiftState shift) {
    Word key = VirtualKeyOf(ke.key());
    if (!key) return false;
    if (preview) control.Fire(preview->OnKeyDown, preview, key, shift);
    // When the previewing form has set the key to 0, the control's own handler is not asked.
    if (key) control.Fire(control.OnKeyDown, &control, key, shift);
    return key == 0;
}

// A typed character: handlers may change it (the widget then gets the new one) or consume
// it; characters outside the character set only beep.
bool CharacterPress(TWinControl& control, TForm* preview, QWidget* widget, const QKeyEvent& ke) {
    const QString text = ke.text();
    // The caller has made sure that the text is exactly one character. One that the character set
    // lacks is swallowed here before any handler sees it.
    if (!IsAnsiChar(text[0])) {
        win16::MessageBeep(0);
        return true;
    }
    const std::string ansi = QStringToAnsi(text);
    char ch = ansi[0];
    if (preview) control.Fire(preview->OnKeyPress, preview, ch);
    if (ch) control.Fire(control.OnKeyPress, &control, ch);
    if (ch == 0) return true;
    if (ch == ansi[0]) return false;
    // The new character enters through the event filter again: an 'a' changed to 'A' comes back as
    // 'A', the handlers leave it as it is, and the widget types it. The original event is
    // swallowed.
    QKeyEvent replaced(QEvent::KeyPress, ke.key(), ke.modifiers(),
                       AnsiToQString(std::string(1, ch)));
    QApplication::sendEvent(widget, &replaced);
    return true;
}

// Enter, Escape and Backspace reach the control's own OnKeyPress as characters too.
bool ControlCharacterPress(TWinControl& control, const QKeyEvent& ke) {
    const int k = ke.key();
    if (k != Qt::Key_Return && k != Qt::Key_Escape && k != Qt::Key_Backspace) return false;
    if (!control.OnKeyPress) return false;
    char ch = k == Qt::Key_Return ? '\r' : k == Qt::Key_Escape ? 27 : 8;
    // Only 0 has an effect here: it swallows the key. Any other change to the character is ignored
    // and the widget gets the original key.
    control.Fire(control.OnKeyPress, &control, ch);
    return ch == 0;
}

// Alt with a character key is the system's key (accelerators, menus), never a typed character.
bool SystemCharacter(const QKeyEvent& ke) {
    const QString text = ke.text();
    // Ctrl together with Alt is left out because Windows reports AltGr that way, and AltGr types
    // characters.
    return (ke.modifiers() & Qt::AltModifier) && !(ke.modifiers() & Qt::ControlModifier) &&
           text.size() == 1 && text[0].unicode() >= 32;
}

bool KeyPress(TWinControl& control, TForm* preview, QWidget* widget, const QKeyEvent& ke) {
    const QString text = ke.text();
    if (SystemCharacter(ke)) return false;
    // Codes below 32 are control characters, and keys such as the arrows carry no text; both go on
    // to ControlCharacterPress.
    if (text.size() == 1 && text[0].unicode() >= 32 && !(ke.modifiers() & Qt::ControlModifier))
        return CharacterPress(control, preview, widget, ke);
    return ControlCharacterPress(control, ke);
}

// F1 opens the help at the context of the nearest control that has one.
bool HelpKey(TWinControl& control, const QKeyEvent& ke) {
    if (ke.key() != Qt::Key_F1 || ke.modifiers() != Qt::NoModifier) return false;
    for (TControl* c = &control; c; c = c->Parent())
        if (c->HelpContext() != 0) {
            // A context of 0 means none of its own: a button with 0 on a form with 120 opens 120.
            int ctx = c->HelpContext();
            Dispatch([ctx] { Application->HelpContext(ctx); });
            return true;
        }
    return false;
}
} // namespace

bool TWinControl::KeyEvent(vcl_detail::NativeEvent native) {
    QEvent* event = native;
    const auto& ke = *static_cast<QKeyEvent*>(event);
    const TShiftState shift = ShiftStateOf(ke.modifiers());
    TForm* form = ParentForm();
    TForm* preview = PreviewingForm(this, form);
    if (event->type() == QEvent::KeyRelease) return KeyUp(*this, preview, ke, shift);
    // The first step that takes the key ends the chain. The form's own keys come late, so a
    // control's handler can consume Enter or Escape before the form acts on it. If no step takes
    // the key, the widget handles it.
    if (KeyDown(*this, preview, ke, shift)) return true;
    if (KeyPress(*this, preview, WidgetOf(this), ke)) return true;
    if (HelpKey(*this, ke)) return true;
    if (form && FormKey(*form, ke.key(), ke.modifiers())) return true;
    // An Alt key that no accelerator took only beeps, as the system does; an edit box would
    // otherwise type its letter.
    if (!SystemCharacter(ke)) return false;
    win16::MessageBeep(0);
    return true;
}

bool TWinControl::WidgetEvent(vcl_detail::NativeEvent native) {
    QEvent* event = native;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return KeyEvent(event);
    case QEvent::FocusIn:
        // Recorded before OnEnter, so the handler already finds this control active in its form. A
        // form that gets the focus itself does not become its own active control.
        if (TForm* form = ParentForm(); form && form != this) form->TrackActiveControl(this);
        Fire(OnEnter, this);
        return false;
    case QEvent::FocusOut:
        Fire(OnExit, this);
        return false;
    case QEvent::Resize:
        Resized();
        return false;
    default:
        return TControl::WidgetEvent(event);
    }
}

// --- graphic and custom controls ---

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner, new VclPaintWidget(this)) {
    // Painting starts with the control's font instead of the canvas's own default.
    canvas_.Font() = Font();
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner, new VclPaintWidget(this)) {}

// For a control that brings its own widget: there is no VclPaintWidget then, and so no call of
// Paint from its paintEvent.
TCustomControl::TCustomControl(TComponent* AOwner, vcl_detail::NativeWidget widget)
    : TWinControl(AOwner, widget) {}
