/*
 * Carries text, selections, clicks and checked states between the program's controls and the Qt
 * widgets behind them. Many setters keep the program's value and then push it to the widget; Qt's
 * signals come back through lambdas that run the program's handlers, mostly by way of Fire or
 * Dispatch. Flags raised while a setter writes to its widget tell those lambdas that the change is
 * the program's own. Edits and memos share one set of public calls over an EditBox, whose memo
 * form counts a line end as two characters where Qt counts one. The lines of a memo have no
 * storage of their own: they are read from and written to the widget's document.
 */
#include "vcl/stdctrls.h"
#include "vcl/forms.h"
#include "vcl/private/ansi.h"
#include "vcl/private/editinput.h"
#include "vcl/private/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

// --- captions ---

QString CaptionToQt(const std::string& caption) {
    // Qt's buttons and group boxes mark accelerators with the same "&" and "&&", so only the
    // character set changes here.
    return AnsiToQString(caption);
}

// The caption without its accelerator marks: "A&&B&C" gives "A&BC". A single "&" at the very end
// has nothing to mark and is dropped.
std::string StripAccel(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&';
            // Steps onto the character after the mark; the loop's own step then passes it, so the
            // second "&" of a pair is not taken for a new mark.
            ++i;
            if (i < caption.size() && caption[i] != '&') out += caption[i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

// The letter after the first single "&", in upper case, or 0 when there is none: "Save && &Quit"
// gives 'Q'. Callers must compare with an upper-case letter.
char AccelChar(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return UpperCase(std::string(1, caption[i + 1]))[0];
        // Skips the second half of "&&", which would otherwise seem to mark the character after
        // it.
        ++i;
    }
    return 0;
}

// Only what the user sees answers: a control on a notebook's hidden page keeps its own Visible
// but its window is hidden, and its accelerator must not reach it.
bool RunAccelerator(TWinControl* root, char letter) {
    for (int i = 0; i < root->ControlCount(); ++i) {
        TControl* c = root->Controls(i);
        if (!c->Visible() || !c->Enabled() || WidgetOf(c)->isHidden()) continue;
        // A match that cannot be acted on, such as a label without a control to focus, does not
        // end the search: it goes on into the children and then to the next control. The first
        // control that can answer wins.
        if (AccelChar(c->Caption()) == letter) {
            if (auto* label = dynamic_cast<TLabel*>(c)) {
                if (label->FocusControl() && label->FocusControl()->CanFocus()) {
                    label->FocusControl()->SetFocus();
                    return true;
                }
            } else if (dynamic_cast<TButton*>(c) || dynamic_cast<TCheckBox*>(c) ||
                       dynamic_cast<TRadioButton*>(c)) {
                // The focus moves before the click, so the handler already finds the button
                // focused. A radio button may be chosen by the focus alone; the Click that follows
                // then finds it checked and fires nothing more.
                if (auto* w = dynamic_cast<TWinControl*>(c); w && w->CanFocus()) w->SetFocus();
                c->Click();
                return true;
            }
        }
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (RunAccelerator(w, letter)) return true;
    }
    return false;
}

namespace {
QString QtText(const std::string& s) {
    return AnsiToQString(s);
}
std::string AnsiText(const QString& s) {
    return QStringToAnsi(s);
}
} // namespace

// --- TLabel ---

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, new QLabel()) {
    WidgetAs<QLabel>(this)->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    SetParentColor(true);
}

// Works out the shown text and, for an automatic size, fits the label to it. It reads the caption,
// the focus control and the flags, so the setters of these store their value first and then call
// it.
void TLabel::UpdateText() {
    // Qt shows the accelerator only with a buddy; without one the "&" marks go.
    std::string shown = showAccelChar_ && !focusControl_ ? StripAccel(Caption()) : Caption();
    if (!showAccelChar_) {
        std::string doubled;
        for (char c : Caption()) {
            if (c == '&') doubled += '&';
            doubled += c;
        }
        shown = doubled;
    }
    WidgetAs<QLabel>(this)->setText(QtText(shown));
    WidgetAs<QLabel>(this)->setTextFormat(Qt::PlainText);
    // A wrapped label keeps the size it was given, since its text is to fill that width.
    if (autoSize_ && !wordWrap_) WidgetAs<QLabel>(this)->resize(WidgetAs<QLabel>(this)->sizeHint());
}

void TLabel::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    UpdateText();
}

void TLabel::SetFocusControl(TWinControl* control) {
    focusControl_ = control;
    // Asks to hear of the control's removal, which lets Notification drop the pointer before it
    // dangles.
    FreeNotification(control);
    WidgetAs<QLabel>(this)->setBuddy(control ? WidgetOf(control) : nullptr);
    UpdateText();
}

void TLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Qt::Alignment al = a == taCenter         ? Qt::AlignHCenter
                       : a == taRightJustify ? Qt::AlignRight
                                             : Qt::AlignLeft;
    // Qt centres a label's text vertically by default; the top flag keeps it at the upper edge of
    // a taller label.
    WidgetAs<QLabel>(this)->setAlignment(al | Qt::AlignTop);
}

void TLabel::SetAutoSize(bool v) {
    autoSize_ = v;
    UpdateText();
}

void TLabel::SetWordWrap(bool v) {
    wordWrap_ = v;
    WidgetAs<QLabel>(this)->setWordWrap(v);
    UpdateText();
}

void TLabel::SetTransparent(bool v) {
    transparent_ = v;
    WidgetAs<QLabel>(this)->setAutoFillBackground(!v);
}

void TLabel::SetShowAccelChar(bool v) {
    showAccelChar_ = v;
    UpdateText();
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    // The preferred size follows from the font, so an automatic size must be taken again after the
    // base class has applied the new one.
    if (autoSize_ && !wordWrap_) WidgetAs<QLabel>(this)->resize(WidgetAs<QLabel>(this)->sizeHint());
}

void TLabel::Notification(TComponent* component, TOperation operation) {
    TControl::Notification(component, operation);
    // Going through the setter clears the buddy as well as the pointer, and shows the caption
    // again without its accelerator mark.
    if (operation == opRemove && component == focusControl_) SetFocusControl(nullptr);
}

void TLabel::ColorChanged() {
    TControl::ColorChanged();
    // Set again after the base class has handled the colour, so that a transparent label stays
    // transparent when its colour changes.
    WidgetAs<QLabel>(this)->setAutoFillBackground(!transparent_);
}

// --- TCustomEdit ---

class TCustomEdit::EditBox {
public:
    explicit EditBox(QWidget* widget) : widget_(widget) {}
    virtual ~EditBox() = default;
    QWidget* Window() const { return widget_; }
    virtual bool MultiLine() const = 0;
    virtual void SetMaxLength(int n) = 0;
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool v) = 0;
    virtual void SetFrame(bool frame) = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool v) = 0;
    virtual int SelStart() const = 0;
    virtual void SetSelStart(int v) = 0;
    virtual int SelLength() const = 0;
    virtual void SetSelLength(int v) = 0;
    virtual std::string SelText() const = 0;
    virtual void SetSelText(const std::string& s) = 0;
    virtual void SelectAll() = 0;
    virtual void ClearSelection() = 0;
    virtual void Copy() = 0;
    virtual void Cut() = 0;

private:
    // Not deleted here: TCustomEdit hands the widget to TWinControl when it is constructed.
    QWidget* widget_;
};

// The base class is initialised before box_, so box->Window() is read while the parameter still
// holds the box; the move comes after.
TCustomEdit::TCustomEdit(TComponent* AOwner, std::unique_ptr<EditBox> box)
    : TWinControl(AOwner, box->Window()), box_(std::move(box)) {
    SetColor(clWindow);
}

// Defined here, where EditBox is a complete type, as the unique_ptr needs in order to delete it.
TCustomEdit::~TCustomEdit() = default;

// 0 means no limit. A one-line edit leaves the limit to Qt, while a memo reads it back through
// MaxLength() as keys arrive.
void TCustomEdit::SetMaxLength(int n) {
    maxLength_ = n;
    box_->SetMaxLength(n);
}
bool TCustomEdit::ReadOnly() const {
    return box_->ReadOnly();
}
void TCustomEdit::SetReadOnly(bool v) {
    box_->SetReadOnly(v);
}
void TCustomEdit::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s;
    box_->SetFrame(s != bsNone);
}
bool TCustomEdit::Modified() const {
    return box_->Modified();
}
void TCustomEdit::SetModified(bool v) {
    box_->SetModified(v);
}
int TCustomEdit::SelStart() const {
    return box_->SelStart();
}
void TCustomEdit::SetSelStart(int v) {
    box_->SetSelStart(v);
}
int TCustomEdit::SelLength() const {
    return box_->SelLength();
}
void TCustomEdit::SetSelLength(int v) {
    box_->SetSelLength(v);
}
std::string TCustomEdit::SelText() const {
    return box_->SelText();
}
void TCustomEdit::SetSelText(const std::string& s) {
    box_->SetSelText(s);
}
void TCustomEdit::SelectAll() {
    box_->SelectAll();
}
void TCustomEdit::Clear() {
    SetCaption(std::string());
}
// Removes the selected text itself, not just the highlight.
void TCustomEdit::ClearSelection() {
    box_->ClearSelection();
}
void TCustomEdit::CopyToClipboard() {
    box_->Copy();
}
void TCustomEdit::CutToClipboard() {
    box_->Cut();
}
// The text is already in ANSI when it reaches SetSelText, cut to one line or with its line ends as
// CR LF, as the box's MultiLine asks. It replaces the selection, or goes in at the caret when
// nothing is selected.
void TCustomEdit::PasteFromClipboard() {
    // Pasted characters outside the character set become "?", so nothing is lost silently.
    SetSelText(EditInputText(QApplication::clipboard()->text(), box_->MultiLine()));
}

namespace {
// The keyboard's paste goes through the control's own paste, which turns characters outside
// the character set into "?".
bool IsPasteKey(QEvent* event) {
    // The type is tested first because the cast is unchecked. Matching the standard sequence takes
    // in each key combination the platform has for pasting, not just one.
    return event->type() == QEvent::KeyPress &&
           static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste);
}
} // namespace

bool TCustomEdit::WidgetEvent(vcl_detail::NativeEvent native) {
    QEvent* event = native;
    // The key is consumed after the paste, or the toolkit would insert the clipboard a second
    // time. A read-only control leaves the key to the base class.
    if (IsPasteKey(event) && !ReadOnly()) {
        PasteFromClipboard();
        return true;
    }
    return TWinControl::WidgetEvent(event);
}

// --- TEdit ---

namespace {
class LineBox : public TCustomEdit::EditBox {
public:
    LineBox() : EditBox(new QLineEdit()) {}
    QLineEdit* Line() const { return static_cast<QLineEdit*>(Window()); }
    bool MultiLine() const override { return false; }
    // Qt needs a number even for "no limit", so 0 or less becomes 32767.
    void SetMaxLength(int n) override { Line()->setMaxLength(n > 0 ? n : 32767); }
    bool ReadOnly() const override { return Line()->isReadOnly(); }
    void SetReadOnly(bool v) override { Line()->setReadOnly(v); }
    void SetFrame(bool frame) override { Line()->setFrame(frame); }
    bool Modified() const override { return Line()->isModified(); }
    void SetModified(bool v) override { Line()->setModified(v); }
    int SelStart() const override {
        // Without a selection Qt gives -1 as its start; the caret's position stands in for it.
        return Line()->hasSelectedText() ? Line()->selectionStart() : Line()->cursorPosition();
    }
    // Moving the caret drops the selection, so a caller sets the start first and the length after
    // it.
    void SetSelStart(int v) override { Line()->setCursorPosition(v); }
    int SelLength() const override {
        return Line()->hasSelectedText() ? Line()->selectionLength() : 0;
    }
    void SetSelLength(int v) override { Line()->setSelection(SelStart(), v); }
    std::string SelText() const override { return AnsiText(Line()->selectedText()); }
    // Replaces the selection if there is one; Qt cuts what would exceed the maximum length.
    void SetSelText(const std::string& s) override { Line()->insert(QtText(s)); }
    void SelectAll() override { Line()->selectAll(); }
    void ClearSelection() override { Line()->del(); }
    void Copy() override { Line()->copy(); }
    void Cut() override { Line()->cut(); }
};
} // namespace

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner, std::make_unique<LineBox>()) {
    GuardEditInput(WidgetAs<QLineEdit>(this));
    QObject::connect(WidgetAs<QLineEdit>(this), &QLineEdit::textChanged, WidgetAs<QLineEdit>(this),
                     [this] {
                         // A text set by SetCaption while a handler is running calls OnChange
                         // directly, inside that handler. The user's typing, and a text set when
                         // no dispatch is under way, go through Fire.
                         if (!settingText_ || DispatchDepth() == 0)
                             Fire(OnChange, this);
                         else if (OnChange)
                             OnChange(this);
                     });
    WidgetOf(this)->resize(121, 24);
}

std::string TEdit::Caption() const {
    return AnsiText(WidgetAs<QLineEdit>(this)->text());
}

void TEdit::SetCaption(const std::string& text) {
    // setText signals the change before it returns, so the flag has to be up around the call for
    // the lambda to see it.
    settingText_ = true;
    const size_t limit = static_cast<size_t>(MaxLength());
    // One byte is one character in ANSI, so cutting bytes cuts characters: with a limit of 3,
    // "abcdef" becomes "abc". A limit of 0 leaves the text whole.
    std::string t = MaxLength() > 0 ? text.substr(0, limit) : text;
    WidgetAs<QLineEdit>(this)->setText(QtText(t));
    WidgetAs<QLineEdit>(this)->setModified(false);
    settingText_ = false;
}

// Text already in the control is converted at once; later keys are converted in WidgetEvent. The
// conversion goes through SetCaption, so it also clears Modified. ecNormal leaves the text as it
// stands.
void TEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    if (c == ecUpperCase) SetCaption(UpperCase(Caption()));
    if (c == ecLowerCase) SetCaption(LowerCase(Caption()));
}

void TEdit::SetPasswordChar(char c) {
    passwordChar_ = c;
    // Only whether the character is zero counts: the widget's style chooses the mask that is
    // drawn.
    WidgetAs<QLineEdit>(this)->setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
}

namespace {
// What becomes of a character that goes to the OEM set (code page 437) and back: letters
// without an OEM form lose their accent, other characters become "?".
char OemRoundTrip(char c) {
    // char may be signed, and then a byte above 0x7F would be negative and pass the test below as
    // if it were ASCII.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80) return c;
    static const std::string kept = "\xC4\xC5\xC6\xC7\xC9\xD1\xD6\xDC\xDF\xE0\xE1\xE2\xE4\xE5"
                                    "\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF1\xF2\xF3\xF4"
                                    "\xF6\xF7\xF9\xFA\xFB\xFC\xFF\xA1\xA2\xA3\xA5\xAA\xAB\xAC"
                                    "\xB0\xB1\xB2\xB5\xB7\xBA\xBB\xBC\xBD\xBF";
    if (kept.find(c) != std::string::npos) return c;
    // Read side by side with the string below: the byte at one position becomes the letter at the
    // same position, so 0xC0, the first, becomes 'A'. Both must keep the same length and order.
    static const char* const from = "\xC0\xC1\xC2\xC3\xC8\xCA\xCB\xCC\xCD\xCE\xCF\xD2\xD3\xD4"
                                    "\xD5\xD9\xDA\xDB\xDD\xE3\xF5\xFD";
    static const char* const to = "AAAAEEEIIIIOOOOUUUYaoy";
    // A zero byte would match the string's terminator, but it has already returned with the ASCII
    // characters.
    const char* p = std::strchr(from, c);
    return p ? to[p - from] : '?';
}
} // namespace

bool TEdit::WidgetEvent(vcl_detail::NativeEvent native) {
    QEvent* event = native;
    // Converts a typed character before the rest of the control sees it. With ecUpperCase, "a" is
    // replaced by a new key press carrying "A", and the first one is consumed.
    if (event->type() == QEvent::KeyPress && (charCase_ != ecNormal || oemConvert_)) {
        auto* ke = static_cast<QKeyEvent*>(event);
        QString text = ke->text();
        // Control characters and keys without text pass untouched. So do characters outside the
        // ANSI set, which have no byte to convert.
        if (text.size() == 1 && text[0].unicode() >= 32 && IsAnsiChar(text[0])) {
            std::string s = QStringToAnsi(text);
            std::string t = charCase_ == ecUpperCase   ? UpperCase(s)
                            : charCase_ == ecLowerCase ? LowerCase(s)
                                                       : s;
            // Comes after the change of case, because the OEM form depends on the letter that will
            // really be entered.
            if (oemConvert_) t[0] = OemRoundTrip(t[0]);
            // This also ends the resending: converting "A" again gives "A", so the second key
            // press goes on to the base class.
            if (t != s) {
                QKeyEvent replaced(QEvent::KeyPress, ke->key(), ke->modifiers(), QtText(t));
                QApplication::sendEvent(WidgetOf(this), &replaced);
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusIn && autoSelect_) {
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only arriving by Tab or Shift+Tab selects the text; a mouse click leaves the caret where
        // it was put. The event still goes on to the base class.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            WidgetAs<QLineEdit>(this)->selectAll();
    }
    return TCustomEdit::WidgetEvent(event);
}

// --- TMemo ---

namespace {
class PlainTextBox : public TCustomEdit::EditBox {
public:
    PlainTextBox() : EditBox(new QPlainTextEdit()) {}
    QPlainTextEdit* Plain() const { return static_cast<QPlainTextEdit*>(Window()); }
    bool MultiLine() const override { return true; }
    void SetMaxLength(int) override {} // checked as keys are typed
    bool ReadOnly() const override { return Plain()->isReadOnly(); }
    void SetReadOnly(bool v) override {
        // Comes first because Qt resets the interaction flags here; with false that alone makes
        // the text editable again.
        Plain()->setReadOnly(v);
        // A read-only memo still lets the user select and copy with the keyboard.
        if (v)
            Plain()->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                             Qt::TextSelectableByKeyboard);
    }
    void SetFrame(bool frame) override {
        Plain()->setFrameShape(frame ? QFrame::StyledPanel : QFrame::NoFrame);
    }
    bool Modified() const override { return Plain()->document()->isModified(); }
    void SetModified(bool v) override { Plain()->document()->setModified(v); }
    int SelStart() const override { return FromQtPos(Plain()->textCursor().selectionStart()); }
    void SetSelStart(int v) override {
        QTextCursor c = Plain()->textCursor();
        c.setPosition(ToQtPos(v));
        Plain()->setTextCursor(c);
    }
    int SelLength() const override {
        QTextCursor c = Plain()->textCursor();
        // Both ends are converted before subtracting, so each line end inside the selection counts
        // two: all of "ab", "cd" is 6 here and 5 in Qt.
        return FromQtPos(c.selectionEnd()) - FromQtPos(c.selectionStart());
    }
    void SetSelLength(int v) override {
        QTextCursor c = Plain()->textCursor();
        int start = SelStart();
        c.setPosition(ToQtPos(start));
        // The anchor stays at the start and the caret goes to the end. A negative length selects
        // nothing.
        c.setPosition(ToQtPos(start + std::max(0, v)), QTextCursor::KeepAnchor);
        Plain()->setTextCursor(c);
    }
    std::string SelText() const override {
        QString s = Plain()->textCursor().selectedText();
        // Qt separates the lines of selected text with U+2029. It must be replaced before the
        // conversion to ANSI, where it would become "?".
        s.replace(QChar(0x2029), "\r\n");
        return AnsiText(s);
    }
    void SetSelText(const std::string& s) override {
        std::string plain;
        for (size_t i = 0; i < s.size(); ++i) {
            // The CR of a pair is dropped and its LF kept, while a lone CR becomes LF: "a\r\nb\rc"
            // goes in as three lines.
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
            plain += s[i] == '\r' ? '\n' : s[i];
        }
        Plain()->textCursor().insertText(QtText(plain));
    }
    void SelectAll() override { Plain()->selectAll(); }
    void ClearSelection() override { Plain()->textCursor().removeSelectedText(); }
    void Copy() override { Plain()->copy(); }
    void Cut() override { Plain()->cut(); }

private:
    // Turns a position in the program's text into Qt's. With lines "ab" and "cd", position 4 is
    // the start of "cd": the first line takes 2 characters and 2 for its end, and Qt has that
    // place at 3. Positions before the text or past it are held to its first or last place.
    int ToQtPos(int pos) const {
        // Every line end before the position counts two characters here and one in Qt.
        QTextDocument* doc = Plain()->document();
        int winPos = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // A block's length includes its separator, which is not part of the line's text.
            int len = b.length() - 1;
            if (pos <= winPos + len || !b.next().isValid())
                return b.position() + std::clamp(pos - winPos, 0, len);
            winPos += len + 2;
            // The position fell between CR and LF, a place Qt does not have; it becomes the end of
            // the line. Position 3 in the example gives 2.
            if (pos < winPos) return b.position() + len;
        }
        return 0;
    }
    int FromQtPos(int pos) const {
        QTextBlock b = Plain()->document()->findBlock(pos);
        // The block's number is also the number of line ends before it, and each of those counts
        // one more here than in Qt: 3 in block 1 becomes 4.
        return pos + (b.isValid() ? b.blockNumber() : 0);
    }
};
} // namespace

TMemo::TMemo(TComponent* AOwner)
    : TCustomEdit(AOwner, std::make_unique<PlainTextBox>()),
      lines_(std::make_unique<TMemoStrings>(this)) {
    GuardEditInput(WidgetAs<QPlainTextEdit>(this));
    WidgetAs<QPlainTextEdit>(this)->setTabChangesFocus(true);
    WidgetAs<QPlainTextEdit>(this)->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QObject::connect(WidgetAs<QPlainTextEdit>(this), &QPlainTextEdit::textChanged,
                     WidgetAs<QPlainTextEdit>(this), [this] {
                         // Text set through SetCaption calls OnChange directly. Other changes,
                         // typed or made through the lines, go through Fire.
                         if (settingText_) {
                             if (OnChange) OnChange(this);
                         } else {
                             Fire(OnChange, this);
                         }
                     });
    // Also settles the wrapping, since SetScrollBars ends in SetWordWrap.
    SetScrollBars(ssNone);
    WidgetOf(this)->resize(185, 89);
}

TMemo::~TMemo() = default;

std::string TMemo::Caption() const {
    std::string text = AnsiText(WidgetAs<QPlainTextEdit>(this)->toPlainText());
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // Qt gives line ends as LF alone; the program reads CR LF, so lengths taken from this text
        // agree with SelStart and SelLength.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void TMemo::SetCaption(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            plain += '\n';
            // Takes the LF of a pair together with its CR, so that one line end does not become
            // two. A lone CR or LF is a line end by itself.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            plain += text[i];
        }
    }
    settingText_ = true;
    WidgetAs<QPlainTextEdit>(this)->setPlainText(QtText(plain));
    settingText_ = false;
}

void TMemo::SetScrollBars(TScrollStyle s) {
    scrollBars_ = s;
    bool h = s == ssHorizontal || s == ssBoth;
    bool v = s == ssVertical || s == ssBoth;
    WidgetAs<QPlainTextEdit>(this)->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
    WidgetAs<QPlainTextEdit>(this)->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    // A horizontal scroll bar means no wrapping, as in the system's edit control.
    SetWordWrap(wordWrap_);
}

void TMemo::SetWordWrap(bool v) {
    // Keeps what was asked for apart from what is in force: when a horizontal scroll bar is taken
    // away, SetScrollBars calls this with the kept value and the wrapping returns.
    wordWrap_ = v;
    bool wrap = v && scrollBars_ != ssHorizontal && scrollBars_ != ssBoth;
    WidgetAs<QPlainTextEdit>(this)->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth
                                                         : QPlainTextEdit::NoWrap);
}

void TMemo::SetWantTabs(bool v) {
    wantTabs_ = v;
    WidgetAs<QPlainTextEdit>(this)->setTabChangesFocus(!v);
}

void TMemo::SetHideSelection(bool v) {
    hideSelection_ = v;
    QPalette pal = WidgetAs<QPlainTextEdit>(this)->palette();
    // Read from the active colours, which are never changed here, so that turning the option off
    // can restore the inactive ones.
    QColor hi = pal.color(QPalette::Active, QPalette::Highlight);
    QColor hiText = pal.color(QPalette::Active, QPalette::HighlightedText);
    if (v) {
        // The selection remains but is painted like ordinary text while the window is inactive.
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Base));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Text));
    } else {
        pal.setColor(QPalette::Inactive, QPalette::Highlight, hi);
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText, hiText);
    }
    WidgetAs<QPlainTextEdit>(this)->setPalette(pal);
}

void TMemo::ScrollToCaret() {
    WidgetAs<QPlainTextEdit>(this)->ensureCursorVisible();
}

bool TMemo::WidgetEvent(vcl_detail::NativeEvent native) {
    QEvent* event = native;
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        // The base class sees the key, then it counts as handled whatever that returned, so that
        // the editor inserts no line. With Ctrl held the key goes on instead.
        if (enter && !wantReturns_ && !(ke->modifiers() & Qt::ControlModifier))
            return TWinControl::WidgetEvent(event) || true;
        // The selected text is about to be replaced, so it does not count: with a limit of 10 and
        // 10 characters, a key is swallowed, but with 3 of them selected 7 remain and it passes.
        // Backspace and Enter carry text below 32 and are not checked.
        if (MaxLength() > 0 && !ke->text().isEmpty() && ke->text()[0].unicode() >= 32 &&
            static_cast<int>(Caption().size()) - SelLength() >= MaxLength())
            return true;
    }
    return TCustomEdit::WidgetEvent(event);
}

void TMemo::FontChanged() {
    TWinControl::FontChanged();
    // Tab stops every eight average character widths, as the system's edit control sets them.
    QFontMetrics fm(QtFontOf(Font()));
    WidgetAs<QPlainTextEdit>(this)->setTabStopDistance(8 * fm.averageCharWidth());
}

// An empty document still has one block, so it counts 0; "a" counts 1 with or without a line end
// after it.
int TMemoStrings::Count() const {
    QTextDocument* doc = WidgetAs<QPlainTextEdit>(memo_)->document();
    int n = doc->blockCount();
    if (n > 0 && doc->lastBlock().length() <= 1) --n; // a last empty line is no line
    return n;
}

std::string TMemoStrings::Strings(int index) const {
    if (index < 0 || index >= Count()) throw EStringListError("List index out of bounds");
    return AnsiText(WidgetAs<QPlainTextEdit>(memo_)->document()->findBlockByNumber(index).text());
}

void TMemoStrings::SetStrings(int index, const std::string& s) {
    if (index < 0 || index >= Count()) throw EStringListError("List index out of bounds");
    QTextCursor c(WidgetAs<QPlainTextEdit>(memo_)->document()->findBlockByNumber(index));
    // The selection stops before the block's separator, so the new text replaces the line and
    // leaves its line end alone.
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(QtText(s));
}

void TMemoStrings::Insert(int index, const std::string& s) {
    int count = Count();
    if (index < 0 || index > count) throw EStringListError("List index out of bounds");
    QTextDocument* doc = WidgetAs<QPlainTextEdit>(memo_)->document();
    // Three cases: after "a" a break is needed before the new line; after "a" with its line end
    // the empty last block takes the text; an empty document takes it directly.
    if (index == count) {
        // Appending: after the text (and its final line end, if any).
        QTextCursor c(doc);
        c.movePosition(QTextCursor::End);
        bool lastEmpty = doc->lastBlock().length() <= 1;
        if (!lastEmpty || count == 0) {
            if (count > 0 || doc->characterCount() > 1) c.insertText("\n");
        }
        c.insertText(QtText(s));
        // An empty line needs its line end at once: a last empty line counts as none.
        if (s.empty()) c.insertText("\n");
        return;
    }
    QTextCursor c(doc->findBlockByNumber(index));
    // Goes in at the start of the line that had this index and pushes it down by one.
    c.insertText(QtText(s) + "\n");
}

void TMemoStrings::Delete(int index) {
    if (index < 0 || index >= Count()) throw EStringListError("List index out of bounds");
    QTextDocument* doc = WidgetAs<QPlainTextEdit>(memo_)->document();
    QTextBlock b = doc->findBlockByNumber(index);
    QTextCursor c(b);
    if (b.next().isValid()) {
        // Takes the line with its own line end, so the next line moves up into its place.
        c.setPosition(b.next().position(), QTextCursor::KeepAnchor);
    } else {
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        if (index > 0) {
            c.setPosition(b.position() - 1);
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
    }
    c.removeSelectedText();
}

void TMemoStrings::Clear() {
    memo_->Clear();
}

// The whole text at once: blank lines stay, and a long text (LoadFromFile) does not cost a
// line at a time. The lines are those Add would give: the break that ends the last line ends
// it, and a last line that is empty keeps a break of its own so that it counts.
void TMemoStrings::SetText(const std::string& text) {
    std::string body = text;
    // Remembered now because the next two lines remove the break, be it CR LF or a single
    // character.
    bool ended = !body.empty() && (body.back() == '\n' || body.back() == '\r');
    if (!body.empty() && body.back() == '\n') body.pop_back();
    if (!body.empty() && body.back() == '\r') body.pop_back();
    // "a\r\n\r\n" loses its last break, still ends in one, and gets it back, which makes two
    // lines; "a\r\n" stays "a", one line. A text of one break alone becomes one empty line.
    if (ended && (body.empty() || body.back() == '\n' || body.back() == '\r')) body += "\r\n";
    memo_->SetCaption(body);
}

void TMemoStrings::BeginUpdate() {
    // Calls may nest: only the outermost pair switches the painting off and on, and an EndUpdate
    // without its BeginUpdate does nothing.
    if (updating_++ == 0) WidgetAs<QPlainTextEdit>(memo_)->setUpdatesEnabled(false);
}

void TMemoStrings::EndUpdate() {
    if (updating_ > 0 && --updating_ == 0) WidgetAs<QPlainTextEdit>(memo_)->setUpdatesEnabled(true);
}

// --- TButton ---

TButton::TButton(TComponent* AOwner) : TButton(AOwner, new QPushButton()) {}

// Lets another constructor supply its own widget. It must be a QPushButton or derived from it,
// since WidgetAs casts without a check.
TButton::TButton(TComponent* AOwner, vcl_detail::NativeWidget widget)
    : TWinControl(AOwner, widget) {
    // In a dialog Qt would otherwise let a button become the default by taking the focus; here
    // only SetDefault does.
    WidgetAs<QPushButton>(this)->setAutoDefault(false);
    Connect();
    WidgetOf(this)->resize(75, 25);
}

void TButton::Connect() {
    QObject::connect(WidgetAs<QPushButton>(this), &QPushButton::clicked,
                     WidgetAs<QPushButton>(this),
                     [this] { Dispatch([this] { ButtonClicked(); }); });
}

void TButton::SetCaption(const std::string& caption) {
    // The base class gets the caption with its marks, which AccelChar later reads back through
    // Caption().
    TControl::SetCaption(caption);
    WidgetAs<QPushButton>(this)->setText(CaptionToQt(caption));
}

void TButton::SetDefault(bool v) {
    default_ = v;
    WidgetAs<QPushButton>(this)->setDefault(v);
}

void TButton::ButtonClicked() {
    // Set before the handler runs, so that OnClick can still change the form's result, for
    // instance back to mrNone.
    if (TForm* form = ParentForm(); form && modalResult_ != mrNone)
        form->SetModalResult(modalResult_);
    if (OnClick) OnClick(this);
}

// The program's click takes the same path as the user's, and a disabled button ignores it.
void TButton::Click() {
    if (!Enabled()) return;
    Dispatch([this] { ButtonClicked(); });
}

// Depth first, in the order of Controls: the first match wins, and null means none. A hidden or
// disabled container hides the buttons inside it from the search.
TButton* TButton::FindDefaultOrCancel(TWinControl* root, bool findDefault) {
    for (int i = 0; i < root->ControlCount(); ++i) {
        TControl* c = root->Controls(i);
        if (!c->Visible() || !c->Enabled()) continue;
        if (auto* b = dynamic_cast<TButton*>(c); b && (findDefault ? b->Default() : b->Cancel()))
            return b;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TButton* b = FindDefaultOrCancel(w, findDefault)) return b;
    }
    return nullptr;
}

// --- TCheckBox ---

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner, new QCheckBox()) {
    QObject::connect(WidgetAs<QCheckBox>(this), &QCheckBox::clicked, WidgetAs<QCheckBox>(this),
                     [this] {
                         if (syncing_) return;
                         // The user toggled it: take its new state, then the click.
                         Qt::CheckState s = WidgetAs<QCheckBox>(this)->checkState();
                         state_ = s == Qt::Checked            ? cbChecked
                                  : s == Qt::PartiallyChecked ? cbGrayed
                                                              : cbUnchecked;
                         Fire(OnClick, this);
                     });
    WidgetOf(this)->resize(97, 17);
}

void TCheckBox::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    WidgetAs<QCheckBox>(this)->setText(CaptionToQt(caption));
}

void TCheckBox::SetState(TCheckBoxState s) {
    // Setting the state it already has fires nothing; a real change fires OnClick even when the
    // program made it.
    if (s == state_) return;
    // Stored before the event, so that the handler reads the new state.
    state_ = s;
    syncing_ = true;
    WidgetAs<QCheckBox>(this)->setCheckState(s == cbChecked  ? Qt::Checked
                                             : s == cbGrayed ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
    syncing_ = false;
    Fire(OnClick, this);
}

void TCheckBox::SetAllowGrayed(bool v) {
    allowGrayed_ = v;
    WidgetAs<QCheckBox>(this)->setTristate(v);
}

void TCheckBox::SetAlignment(TAlignment a) {
    alignment_ = a;
    // taLeftJustify puts the caption to the left of the box, which Qt does by laying the widget
    // out from right to left.
    WidgetAs<QCheckBox>(this)->setLayoutDirection(a == taLeftJustify ? Qt::RightToLeft
                                                                     : Qt::LeftToRight);
}

void TCheckBox::Click() {
    if (!Enabled()) return;
    // Unchecked, checked, then grayed where that is allowed, and back to unchecked.
    TCheckBoxState next = state_ == cbUnchecked                 ? cbChecked
                          : state_ == cbChecked && allowGrayed_ ? cbGrayed
                                                                : cbUnchecked;
    Dispatch([&] { SetState(next); });
}

// --- TRadioButton ---

namespace {
// The system's radio buttons: one that gets the focus from the keyboard is chosen, and the
// arrows move round the buttons of its group (Tab reaches only the chosen one).
class RadioKeys : public QObject {
public:
    // The radio button's widget is passed as the parent, so the filter is deleted along with it.
    RadioKeys(QObject* parent, TRadioButton* button) : QObject(parent), button_(button) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // OtherFocusReason is what Qt's setFocus() gives by default, so focus moved by code
            // chooses the button too. Focus from the mouse is left out, because the click itself
            // does the choosing.
            if (!button_->Checked() &&
                (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                 reason == Qt::OtherFocusReason))
                button_->Click();
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        // Arrow keys of the numeric keypad carry the keypad flag and still count; with Shift, Ctrl
        // or Alt the key is left to the widget.
        if ((ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const int key = ke->key();
        if (key != Qt::Key_Up && key != Qt::Key_Left && key != Qt::Key_Down && key != Qt::Key_Right)
            return false;
        MoveInGroup(key == Qt::Key_Down || key == Qt::Key_Right ? 1 : -1);
        return true;
    }

private:
    void MoveInGroup(int step) {
        TWinControl* parent = button_->Parent();
        if (!parent) return;
        std::vector<TRadioButton*> group;
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* r = dynamic_cast<TRadioButton*>(parent->Controls(i));
                r && (r == button_ || r->CanFocus()))
                group.push_back(r);
        // Buttons with the same tab order keep their order among the parent's controls.
        std::stable_sort(group.begin(), group.end(),
                         [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
        const auto at = std::find(group.begin(), group.end(), button_) - group.begin();
        const auto n = static_cast<std::ptrdiff_t>(group.size());
        // Adding n keeps the value from going negative: from the first of three buttons, one step
        // back is (0 - 1 + 3) % 3 = 2, the last.
        TRadioButton* next = group[static_cast<std::size_t>((at + step + n) % n)];
        // Only the focus is moved here; the filter on the next button chooses it when the focus
        // arrives.
        if (next != button_) next->SetFocus();
    }

    TRadioButton* button_;
};
} // namespace

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner, new QRadioButton()) {
    WidgetAs<QRadioButton>(this)->setAutoExclusive(
        false); // siblings are unchecked by SetChecked, like the system
    QObject::connect(WidgetAs<QRadioButton>(this), &QRadioButton::clicked,
                     WidgetAs<QRadioButton>(this), [this] {
                         if (syncing_) return;
                         // With automatic exclusion off, Qt unchecks a chosen button that is
                         // clicked again. SetChecked then returns at once, since checked_ is
                         // already true, and the lines below put the mark back from checked_.
                         Dispatch([this] { SetChecked(true); });
                         syncing_ = true;
                         WidgetAs<QRadioButton>(this)->setChecked(checked_);
                         syncing_ = false;
                     });
    WidgetOf(this)->installEventFilter(new RadioKeys(WidgetOf(this), this));
    WidgetOf(this)->resize(113, 17);
}

void TRadioButton::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    WidgetAs<QRadioButton>(this)->setText(CaptionToQt(caption));
}

void TRadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    syncing_ = true;
    WidgetAs<QRadioButton>(this)->setChecked(v);
    syncing_ = false;
    // Tab stops only at the chosen button of the group.
    SetTabStop(v);
    // A button being unchecked ends here: it fires no OnClick and leaves its siblings alone, which
    // also stops the calls below from going round the group.
    if (!v) return;
    if (Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* r = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); r && r != this) {
                r->SetChecked(false);
                // Needed besides SetChecked(false), which returns early for a button that was
                // already unchecked and would leave its tab stop on.
                r->SetTabStop(false);
            }
    // Last, so that the handler finds the siblings already unchecked.
    Fire(OnClick, this);
}

void TRadioButton::Click() {
    if (!Enabled()) return;
    Dispatch([this] { SetChecked(true); });
}

// --- TGroupBox ---

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, new QGroupBox()) {
    WidgetOf(this)->resize(185, 105);
}

void TGroupBox::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    static_cast<QGroupBox*>(WidgetOf(this))->setTitle(CaptionToQt(caption));
}

// The area for aligned children: below one line of the title's font and 2 pixels inside the other
// edges. At 185 by 105 with a font height of 13, it runs from (2, 13) to (183, 103).
TRect TGroupBox::AlignRect() const {
    QFontMetrics fm(QtFontOf(Font()));
    return Rect(2, fm.height(), Width() - 2, Height() - 2);
}
