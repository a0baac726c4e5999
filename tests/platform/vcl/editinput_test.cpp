// Every route into an edit control gives exactly the text the program reads.

#include "vcl/private/editinput.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "win16/machine.h"
#include "vcl/private/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The tests spell non-ASCII text as UTF-8 byte escapes. With no length given, fromUtf8 stops at
// the first zero byte, so a test string cannot contain one.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Expected strings hold one byte per character in the Windows character set: é is E9 and the euro
// sign 80. A character outside the set becomes a single "?".
TEST(EditInputText, KeepsWhatTypingCouldGive) {
    struct Case {
        const char* utf8;
        // False ends the text at the first CR or LF and turns a tab into a space. True keeps tabs
        // and writes every break as CR LF, counting an existing pair once: "a\r\nb\nc\rd" gives
        // "a\r\nb\r\nc\r\nd".
        bool multiLine;
        std::string expected;
    } cases[] = {
        {"\xE6\x97\xA5\xE6\x9C\xAC-Tea", false, "?" "?-Tea"},
        {"caf\xC3\xA9 \xE2\x82\xAC", false, "caf\xE9 \x80"},
        {"\xF0\x9F\x98\x80!", false, "?!"}, // one character beyond 16 bits, one "?"
        {"\tFolder", false, " Folder"},
        {"Line\r\nnext", false, "Line"},
        {"Line\nnext", false, "Line"},
        {"Line\rnext", false, "Line"},
        {"A\x1a" "B\x01" "C\x7f", false, "A B C "},
        {"a\tb", true, "a\tb"},
        {"a\r\nb\nc\rd", true, "a\r\nb\r\nc\r\nd"},
        {"a\x1a" "b\x0c", true, "a b "},
        {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditInputText(U(c.utf8), c.multiLine), c.expected) << c.utf8;
}

// Puts a single-line and a multi-line control on one shown form, so that each route can be tried
// against both sets of rules.
class EditRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(Application);
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        edit = new TEdit(form);
        edit->SetParent(form);
        memo = new TMemo(form);
        memo->SetParent(form);
        memo->SetTop(40);
        form->Show();
    }
    // The form owns the controls created with it, so deleting it frees them too, including any
    // that a test adds.
    void TearDown() override { delete form; }

    // The cast is unchecked: it relies on a TEdit being backed by a QLineEdit, as the next one
    // relies on a TMemo being backed by a QPlainTextEdit.
    QLineEdit* LineEdit() const { return static_cast<QLineEdit*>(WidgetOf(edit)); }
    QPlainTextEdit* Editor() const { return static_cast<QPlainTextEdit*>(WidgetOf(memo)); }

    // What the control shows, read back as the program's text.
    std::string ShownInEdit() const { return EditInputText(LineEdit()->text(), false); }

    // Plays a drag as the toolkit delivers it, enter first and then drop. sendEvent returns only
    // after the event is handled, so the data can live on the stack.
    static void Drop(QWidget* target, const QString& text) {
        QMimeData data;
        data.setText(text);
        QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
    }

    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TMemo* memo = nullptr;
};

TEST_F(EditRoutesTest, NoToolkitContextMenu) {
    // A scrolling editor gets its mouse, menu and drop events through its viewport, so that is the
    // target here, not the editor itself.
    for (QWidget* target : {static_cast<QWidget*>(LineEdit()), Editor()->viewport()}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

TEST_F(EditRoutesTest, ClipboardKeysConvertControlCharacters) {
    // One clipboard text serves both controls: the edit stops before the line break and loses the
    // tab, while the memo keeps both. Each turns 1A into a space.
    QApplication::clipboard()->setText(U("\tA\x1a" "B\r\nC"));
    edit->SetFocus();
    QTest::keyClick(LineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), " A B");
    memo->SetFocus();
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->Text(), "\tA B\r\nC");
}

TEST_F(EditRoutesTest, DroppedTextIsConvertedAsPastedText) {
    Drop(LineEdit(), U("\xE6\x97\xA5\xE6\x9C\xAC-Tea\tcup\r\nsecond"));
    EXPECT_EQ(edit->Text(), "?" "?-Tea cup");
    EXPECT_EQ(ShownInEdit(), edit->Text());
    Drop(Editor()->viewport(), U("\xE6\x97\xA5-Tea\x1a\r\nsecond"));
    EXPECT_EQ(memo->Text(), "?-Tea \r\nsecond");
}

// The edit field of a combo box (the keyword dialog's) takes text as an edit box does.
TEST_F(EditRoutesTest, ComboBoxEditFieldTakesTextAsAnEditBoxDoes) {
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetTop(200);
    combo->SetStyle(csDropDown);
    combo->SetStyle(csDropDown); // a second call guards nothing twice
    // Qt gives a combo box a line edit only while it is editable, so the style has to be set
    // first.
    QLineEdit* field = ComboOf(combo)->lineEdit();
    ASSERT_NE(field, nullptr);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QApplication::clipboard()->setText(U("\xE6\x97\xA5\xE6\x9C\xAC-Tea\tcup"));
    combo->SetFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo->Caption(), "?" "?-Tea cup");
    EXPECT_EQ(EditInputText(field->text(), false), combo->Caption());
    // Emptied so that the next check sees the dropped text alone, not joined to the pasted text.
    field->clear();
    Drop(field, U("W\xC3\xA9\xE6\x97\xA5\r\nnext"));
    EXPECT_EQ(combo->Caption(), "W\xE9?");
}

// Unlike pasted text, a committed character outside the set leaves no "?": it is dropped with a
// beep, and the rest of the commit goes in.
TEST_F(EditRoutesTest, InputMethodAndMultiCharacterKeysKeepToTheCharacterSet) {
    edit->SetFocus();
    // The count is compared with this starting value, since earlier beeps may already be in it.
    const unsigned beeps = win16::MessageBeepCount();
    QInputMethodEvent commit;
    commit.setCommitString(U("\xE6\x97\xA5\xC3\xA9t\xC3\xA9"));
    QApplication::sendEvent(LineEdit(), &commit);
    EXPECT_EQ(edit->Text(), "\xE9t\xE9");
    EXPECT_GT(win16::MessageBeepCount(), beeps);

    // One key press whose text is a surrogate pair, two UTF-16 units; the edit must stay as it
    // was, without half a character.
    QKeyEvent emoji(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, U("\xF0\x9F\x98\x80"));
    QApplication::sendEvent(LineEdit(), &emoji);
    EXPECT_EQ(edit->Text(), "\xE9t\xE9");
}

TEST_F(EditRoutesTest, MiddleButtonPastesTheSelectionConverted) {
    // Only some platforms, such as X11, have a selection clipboard that the middle button pastes
    // from.
    if (!QApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "no selection clipboard on this platform";
    QApplication::clipboard()->setText(U("\xE6\x97\xA5-Tea\tx"), QClipboard::Selection);
    QTest::mouseClick(LineEdit(), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(edit->Text(), "?-Tea x");
    QApplication::clipboard()->setText(U("\xE6\x97\xA5-Tea\tx\x1a"), QClipboard::Selection);
    QTest::mouseClick(Editor()->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(memo->Text(), "?-Tea\tx ");
}

} // namespace
