#pragma once
// The standard controls: label, edit, memo, list box, combo box, buttons, check and radio
// buttons, group box.

#include "vcl/controls.h"

#include <memory>
#include <string>
#include <vector>

class VclListModel;
namespace vcl_detail {
class ViewportFilter;
}

// Items of a list or combo box: a string list that its control shows as it changes.
class TControlStrings : public TStringList {
public:
    explicit TControlStrings(VclListModel* model) : model_(model) {}

protected:
    void BeforeInsert(int index) override;
    void AfterInsert(int index) override;
    void BeforeDelete(int index) override;
    void AfterDelete(int index) override;
    void ItemChanged(int index) override;
    void BeforeReset() override;
    void AfterReset() override;

private:
    VclListModel* model_;
};

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    void SetCaption(const std::string& caption) override;
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* control);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool v);

protected:
    void FontChanged() override;
    void ColorChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void UpdateText();
    TWinControl* focusControl_ = nullptr;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool showAccelChar_ = true;
};

// The common base of the edit controls: the text, its selection and the clipboard, on one
// line (TEdit) or several (TMemo).
class TCustomEdit : public TWinControl {
public:
    // The widget side of the edit: a line editor or a plain-text editor.
    class EditBox;
    ~TCustomEdit() override;
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n); // 0: no limit
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    bool Modified() const;
    void SetModified(bool v);
    // In a memo, positions count a line end as two characters (CR LF), as in Caption().
    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    std::string SelText() const;
    void SetSelText(const std::string& s);
    void SelectAll();
    void Clear();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    TNotifyEvent OnChange;

protected:
    TCustomEdit(TComponent* AOwner, std::unique_ptr<EditBox> box);
    bool WidgetEvent(vcl_detail::NativeEvent event) override;
    bool settingText_ = false;

private:
    std::unique_ptr<EditBox> box_;
    int maxLength_ = 0;
    TBorderStyle borderStyle_ = bsSingle;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner);
    std::string Caption() const override; // the text
    void SetCaption(const std::string& text) override;
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c);
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char c);
    // Typed text passes through the OEM character set and back (characters without an OEM
    // form are changed as the system would).
    bool OEMConvert() const { return oemConvert_; }
    void SetOEMConvert(bool v) { oemConvert_ = v; }
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool v) { autoSelect_ = v; }

protected:
    bool WidgetEvent(vcl_detail::NativeEvent event) override;

private:
    TEditCharCase charCase_ = ecNormal;
    char passwordChar_ = 0;
    bool oemConvert_ = false;
    bool autoSelect_ = true;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo;
// The lines of a memo, read from and written to its text.
class TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TMemo* memo) : memo_(memo) {}
    int Count() const override;
    std::string Strings(int index) const override;
    void SetStrings(int index, const std::string& s) override;
    TObject* Objects(int) const override { return nullptr; }
    void SetObjects(int, TObject*) override {}
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void SetText(const std::string& text) override;

private:
    TMemo* memo_;
    int updating_ = 0;
};

class TMemo : public TCustomEdit {
public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;
    TStrings& Lines() { return *lines_; }
    // The whole text with CR LF line ends (no line end after the last line).
    std::string Caption() const override;
    void SetCaption(const std::string& text) override;
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool v);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool v) { wantReturns_ = v; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }
    // Scrolls the caret into view.
    void ScrollToCaret();

protected:
    bool WidgetEvent(vcl_detail::NativeEvent event) override;
    void FontChanged() override;

private:
    friend class TMemoStrings;
    std::unique_ptr<TMemoStrings> lines_;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool wantTabs_ = false;
    bool wantReturns_ = true;
    bool hideSelection_ = true;
    TAlignment alignment_ = taLeftJustify;
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum TOwnerDrawFlag : unsigned {
    odSelected = 1,
    odGrayed = 2,
    odDisabled = 4,
    odChecked = 8,
    odFocused = 16
};
using TOwnerDrawState = unsigned;
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* AOwner);
    ~TListBox() override;
    TStrings& Items() { return *items_; }
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool v) { items_->SetSorted(v); }
    // -1 when nothing is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool v);
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool v);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const; // -1 without multiple selection, as the class library reports it
    int TopIndex() const;
    void SetTopIndex(int index);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle s);
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool v) { integralHeight_ = v; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    int ItemAtPos(TPoint p, bool existing) const;
    TRect ItemRect(int index) const;
    void Clear() { items_->Clear(); }
    TCanvas& Canvas() { return canvas_; }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // For owner-drawn descendants.
    virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);

protected:
    bool WidgetEvent(vcl_detail::NativeEvent event) override;
    void FontChanged() override;

private:
    friend class VclListDelegate;
    // The user's presses and keys, as the system's list box takes them; the view itself
    // selects nothing.
    bool MouseInput(vcl_detail::NativeEvent event);
    bool KeyInput(vcl_detail::NativeEvent event); // a key press
    int CaretRow() const;
    int KeyTarget(int key, int from) const;
    int LetterTarget(char letter, int from) const;
    void MoveTo(int row, unsigned mods, bool byMouse);
    void SelectRange(int from, int to, bool keepOthers);
    void SetCaret(int row);
    void SpaceKey(unsigned mods);
    // The current row and the selected ranges, to tell whether an action changed them.
    std::vector<int> Snapshot() const;
    vcl_detail::ViewportFilter* viewportFilter_ = nullptr;
    VclListModel* model_; // owned by the widget
    std::unique_ptr<TControlStrings> items_;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    int itemHeight_ = 13;
    TListBoxStyle style_ = lbStandard;
    bool integralHeight_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    TCanvas canvas_;
    int anchor_ = -1; // where a Shift range starts in an extended selection
    bool dragging_ = false;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);
    ~TComboBox() override;
    TStrings& Items() { return *items_; }
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool v) { items_->SetSorted(v); }
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s);
    std::string Caption() const override; // the text
    void SetCaption(const std::string& text) override;
    int ItemIndex() const;
    void SetItemIndex(int index);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int n);
    bool DroppedDown() const;
    void SetDroppedDown(bool v);
    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    void SelectAll();
    void Clear();

    TNotifyEvent OnChange; // the text changed (typing or choosing)
    TNotifyEvent OnDropDown;

private:
    VclListModel* model_; // owned by the widget
    std::unique_ptr<TControlStrings> items_;
    TComboBoxStyle style_ = csDropDown;
    int maxLength_ = 0;
    int dropDownCount_ = 8;
    bool settingText_ = false;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    void SetCaption(const std::string& caption) override;
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    // The button's modal result goes to its form before OnClick runs, so that the handler can
    // set it back to mrNone and keep the form open.
    void Click() override;

    // The enabled, visible default (or cancel) button of a form, or null.
    static TButton* FindDefaultOrCancel(TWinControl* root, bool findDefault);

protected:
    TButton(TComponent* AOwner, vcl_detail::NativeWidget widget);
    virtual void ButtonClicked();

private:
    void Connect();
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    void SetCaption(const std::string& caption) override;
    // Setting it (in code too) runs OnClick when it changes, as in the class library.
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState s);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    void Click() override; // as the user: toggles, then OnClick

private:
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TAlignment alignment_ = taRightJustify;
    bool syncing_ = false;
};

class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    void SetCaption(const std::string& caption) override;
    // Checking one unchecks its siblings; runs OnClick when it becomes checked.
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    void Click() override; // as the user: checks it, then OnClick

private:
    bool checked_ = false;
    bool syncing_ = false;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    void SetCaption(const std::string& caption) override;
    TRect AlignRect() const override;
};

// The caption without accelerator marks.
std::string StripAccel(const std::string& caption);
// The accelerator letter of a caption (upper-cased), or 0.
char AccelChar(const std::string& caption);
// Alt+letter on a form: the control whose caption has that accelerator acts (a label focuses
// its focus control, a button or check box is clicked); true when one did.
bool RunAccelerator(TWinControl* root, char letter);
