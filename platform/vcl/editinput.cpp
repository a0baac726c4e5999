/*
 * Keeps text that reaches a line edit or a memo by paste, drop or input method within the ANSI
 * set. An event filter parented to the control sees the events first: pasted and middle-clicked
 * text is converted and inserted directly, while drops and rejected input-method commits are
 * rebuilt with acceptable text and sent to the control again. A flag lets those re-sent events
 * pass the same filter untouched.
 */
#include "vcl/private/editinput.h"

#include "vcl/private/ansi.h"
#include "win16/machine.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

// In a memo each kind of line end becomes "\r\n", so "a\nb\rc" gives "a\r\nb\r\nc"; a single-line
// control keeps only what precedes the first line end. Other control characters turn into one
// space each, and so does a tab when multiLine is false.
std::string EditInputText(const QString& text, bool multiLine) {
    const std::string ansi = QStringToAnsi(text);
    std::string out;
    out.reserve(ansi.size());
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(ansi[i]);
        if (c == '\r' || c == '\n') {
            if (!multiLine) break;
            // Steps over the second half of a pair, so "\r\n" counts as one line end and not two.
            if (c == '\r' && i + 1 < ansi.size() && ansi[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (c == '\t' && multiLine) {
            out += '\t';
        } else if (c < 32 || c == 127) {
            out += ' ';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

namespace {

// A memo's editor ends its lines with "\n".
QString ForEditor(const std::string& ansi) {
    QString text = AnsiToQString(ansi);
    text.replace("\r\n", "\n");
    return text;
}

// Only what typing could give: characters of the set, no control characters.
bool Typeable(const QString& text) {
    // Empty text passes, which lets input-method events without a commit string go on unchanged.
    for (QChar c : text)
        if (c.unicode() < 32 || !IsAnsiChar(c)) return false;
    return true;
}

QString TypeablePart(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c.unicode() >= 32 && IsAnsiChar(c)) out += c;
    return out;
}

// The control is the guard's QObject parent and deletes it. Returning true from eventFilter keeps
// the event from the control.
class EditInputGuard : public QObject {
public:
    EditInputGuard(QWidget* control, bool multiLine)
        : QObject(control), control_(control), multiLine_(multiLine) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Without this test a re-sent drop would be converted and sent again without end.
        if (resending_) return false;
        switch (event->type()) {
        case QEvent::ContextMenu:
            // The toolkit's own menu has a Paste that would skip the conversion, so it must not
            // open.
            return true;
        case QEvent::MouseButtonRelease:
            return MiddleButtonPaste(static_cast<QMouseEvent*>(event));
        case QEvent::Drop:
            return Drop(watched, static_cast<QDropEvent*>(event));
        case QEvent::InputMethod:
            return InputMethod(watched, static_cast<QInputMethodEvent*>(event));
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // The toolkit's own paste would take the clipboard as it is.
            if (key->matches(QKeySequence::Paste)) {
                if (!ReadOnly()) Insert(QApplication::clipboard()->text());
                return true;
            }
            // Single characters are refused by the control's own key handling; a key that
            // brings several (a composed sequence, a character beyond 16 bits) is refused here.
            QString text = key->text();
            if (text.size() > 1 && !Typeable(text)) {
                win16::MessageBeep(0);
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    // The static_cast relies on GuardEditInput making guards for these two classes only.
    bool ReadOnly() const {
        if (auto* edit = qobject_cast<QLineEdit*>(control_)) return edit->isReadOnly();
        return static_cast<QPlainTextEdit*>(control_)->isReadOnly();
    }

    void Insert(const QString& incoming) {
        const std::string ansi = EditInputText(incoming, multiLine_);
        if (auto* edit = qobject_cast<QLineEdit*>(control_)) {
            edit->deselect();
            edit->insert(AnsiToQString(ansi));
        } else {
            auto* editor = static_cast<QPlainTextEdit*>(control_);
            editor->textCursor().insertText(ForEditor(ansi));
            editor->ensureCursorVisible();
        }
    }

    // The press has placed the cursor; the release pastes the selection, converted.
    bool MiddleButtonPaste(QMouseEvent* event) {
        if (event->button() != Qt::MiddleButton) return false;
        QClipboard* clipboard = QApplication::clipboard();
        if (!ReadOnly() && clipboard->supportsSelection())
            Insert(clipboard->text(QClipboard::Selection));
        // Swallowed even when nothing was pasted, so the control does not paste the raw selection
        // itself.
        return true;
    }

    // The control handles the drop itself (position, moving a dragged selection), but of the
    // converted text alone.
    bool Drop(QObject* watched, QDropEvent* event) {
        const QMimeData* source = event->mimeData();
        if (!source || !source->hasText()) {
            event->ignore();
            return true;
        }
        QMimeData converted;
        const std::string ansi = EditInputText(source->text(), multiLine_);
        converted.setText(multiLine_ ? ForEditor(ansi) : AnsiToQString(ansi));
        // The new event holds only a pointer to converted, which must therefore live until Resend
        // returns.
        QDropEvent drop(event->position(), event->possibleActions(), &converted,
                        event->buttons(), event->modifiers());
        drop.setDropAction(event->dropAction());
        Resend(watched, &drop);
        // The drag source gets its answer from the original event, so the action and acceptance
        // the control chose are copied back to it.
        event->setDropAction(drop.dropAction());
        event->setAccepted(drop.isAccepted());
        return true;
    }

    bool InputMethod(QObject* watched, QInputMethodEvent* event) {
        const QString commit = event->commitString();
        if (Typeable(commit)) return false;
        win16::MessageBeep(0);
        // Preedit text, attributes and replacement range are carried over, so the composition goes
        // on and only the unacceptable characters of the commit are lost.
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(TypeablePart(commit), event->replacementStart(),
                                 event->replacementLength());
        Resend(watched, &filtered);
        return true;
    }

    // sendEvent returns after delivery, so the flag covers just that event. The target is the
    // watched object, which for a memo may be the viewport and not the editor.
    void Resend(QObject* watched, QEvent* event) {
        resending_ = true;
        QApplication::sendEvent(watched, event);
        resending_ = false;
    }

    QWidget* control_;
    bool multiLine_;
    bool resending_ = false;
};

} // namespace

void GuardEditInput(QLineEdit* edit) {
    edit->installEventFilter(new EditInputGuard(edit, false));
}

// A memo gets mouse and drop events at its viewport but keys and input-method events at the
// editor, so one guard watches both.
void GuardEditInput(QPlainTextEdit* editor) {
    auto* guard = new EditInputGuard(editor, true);
    editor->installEventFilter(guard);
    editor->viewport()->installEventFilter(guard);
}
