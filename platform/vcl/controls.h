#pragma once
// Controls: the common base of everything placed on a form, wrapping one Qt widget each.

#include "vcl/graphics.h"

#include <functional>
#include <string>
#include <vector>

// Qt stays behind the classes: widgets and events appear here only as handles that the toolkit
// side (vcl/private/) defines.
class TWinControl;
class TPopupMenu;
namespace vcl_detail {
struct Access;
struct NativeWidget;
struct NativeEvent;
}

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle; // controls use bsNone and bsSingle
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};
using TShiftState = unsigned;
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum TDragMode { dmManual, dmAutomatic };

using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSize = -5,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
                  crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15,
                  crMultiDrag = -16;

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrOK = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                       mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8;

// Virtual-key codes as the handlers receive them ('A'..'Z', '0'..'9' are their characters).
constexpr Word VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
               VK_MENU = 18, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34,
               VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
               VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115,
               VK_F5 = 116, VK_F6 = 117, VK_F7 = 118, VK_F8 = 119, VK_F9 = 120, VK_F10 = 121,
               VK_F11 = 122, VK_F12 = 123;

using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// Every call from the toolkit into a program handler goes through here: at the outermost level
// an exception is handed to Application->HandleException and the program goes on; inside a
// handler (a handler calling Click(), say) exceptions propagate to the calling handler.
void Dispatch(const std::function<void()>& handler);
// A handler run for a window message that may arrive while other handlers run (activation,
// showing, hiding, a modal form's end): its exception is shown here, at any depth, and never
// returns into the code that caused the message, as the window procedure's own guard does.
void DispatchMessageHandler(const std::function<void()>& handler);
// Nesting depth of handlers; a modal loop or a script acting as the user starts from zero.
int DispatchDepth();

class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // For containers whose Qt widget places the child itself (notebook pages): the parent
    // relation without moving the widget.
    void AttachToParent(TWinControl* parent);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const;
    virtual int ClientWidth() const;
    virtual int ClientHeight() const;
    virtual void SetClientWidth(int v);
    virtual void SetClientHeight(int v);
    TRect ClientRect() const;
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent up to a shown form.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool v);

    TFont& Font() { return font_; } // changes apply to the control at once
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    virtual std::string Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);
    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }

    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode) { dragMode_ = mode; }
    void BeginDrag(bool immediate);
    void EndDrag(bool drop);
    bool Dragging() const;
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor c) { dragCursor_ = c; }

    void BringToFront();
    void SendToBack();
    void Invalidate();
    void Repaint();
    void Refresh() { Repaint(); }
    void Update();
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    // As the user clicking it: runs OnClick through the dispatcher.
    virtual void Click();
    virtual void DblClick();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    // Runs an event handler the way the toolkit does (dispatcher; no-op when empty).
    template <class F, class... A> void Fire(const F& event, A&&... args) {
        if (event) Dispatch([&] { event(std::forward<A>(args)...); });
    }

protected:
    // The widget is owned by the control; derived classes pass the widget they made.
    TControl(TComponent* AOwner, vcl_detail::NativeWidget widget);

    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void ParentChanged() {}
    // Toolkit events of the widget reach here first; true when consumed.
    virtual bool WidgetEvent(vcl_detail::NativeEvent event);
    // The form the control lies on, or null.
    class TForm* ParentForm() const;
    bool HintActive() const;
    void ApplyHint();
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TWinControl;
    friend class TForm;
    friend class VclEventFilter;
    friend struct vcl_detail::Access;
    void ApplyParentFont();
    void ApplyParentColor();
    void ApplyParentShowHint();

    class VclEventFilter* filter_ = nullptr;
    struct WidgetRef;
    WidgetRef* widget_ = nullptr;
    TWinControl* parent_ = nullptr;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TFont font_;
    bool parentFont_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TCursor cursor_ = crDefault;
    std::string caption_;
    int helpContext_ = 0;
    TPopupMenu* popupMenu_ = nullptr;
    TDragMode dragMode_ = dmManual;
    TCursor dragCursor_ = crDrag;
    bool applyingParent_ = false;
};

class TWinControl : public TControl {
public:
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }

    bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);

    // Lays the aligned children out: top, bottom, left, right, then client.
    void Realign();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnResize;

    // The part of the client area that aligned children share (inside bevels and borders).
    virtual TRect AlignRect() const;

protected:
    // The widget children are placed in (a form's client area, a group box's inside).
    virtual vcl_detail::NativeWidget ClientWidget() const;
    TWinControl(TComponent* AOwner, vcl_detail::NativeWidget widget);
    ~TWinControl() override;
    bool WidgetEvent(vcl_detail::NativeEvent event) override;
    // Key handling common to every windowed control; true when the key was consumed.
    bool KeyEvent(vcl_detail::NativeEvent event);
    virtual void Resized();

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    std::vector<TControl*> controls_;
    int tabOrder_ = 0;
    bool tabStop_ = true;
    bool aligning_ = false;
};

// A control without a window of its own that paints itself (labels, bevels, images...).
class TGraphicControl : public TControl {
public:
    TCanvas& Canvas() { return canvas_; }

protected:
    explicit TGraphicControl(TComponent* AOwner);
    virtual void Paint() {}

private:
    friend class VclPaintWidget;
    TCanvas canvas_;
};

// A windowed control that paints itself: the base of custom controls of other units.
class TCustomControl : public TWinControl {
public:
    TCanvas& Canvas() { return canvas_; }

protected:
    explicit TCustomControl(TComponent* AOwner);
    TCustomControl(TComponent* AOwner, vcl_detail::NativeWidget widget);
    virtual void Paint() {}

private:
    friend class VclPaintWidget;
    TCanvas canvas_;
};
