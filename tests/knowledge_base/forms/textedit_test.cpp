/*
 * Drives the text window in its read-only and editing modes, together with its load, save and
 * select-all handlers. The fixture refills the shared global form with two known lines; Run then
 * sets the title and mode, queues an action that plays the user, calls Execute and returns its
 * result. Handlers that need no open window are called directly on the form, with answers to their
 * file dialogs queued beforehand. The scrolling test builds its own form and memo, because scroll
 * positions need a window that is shown and laid out. The last test goes through
 * ShowTopicTextReadOnly and checks that the window works on a copy of the topic's lines.
 */
#include "host_files.h"
#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/textedit.h"
#include "string_lists.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/testing/scripted_user.h"
#include "win16/paths.h"
#include "vcl/private/widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Returns the file's bytes behind a DOS path, so a test can compare line ends exactly.
std::string ReadHost(const std::string& dos) {
    return HostFileBytes(win16::HostPath(dos));
}

// A key typed into the memo, as the keyboard delivers it.
void TypeKey(TtextEdit& w, int key, const char* text) {
    auto* editor = WidgetOf(w.Memo)->findChild<QPlainTextEdit*>();
    // findChild looks only at descendants, so a memo whose own widget is the editor is caught by
    // the cast.
    if (editor == nullptr) editor = qobject_cast<QPlainTextEdit*>(WidgetOf(w.Memo));
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(editor, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
    // sendEvent delivers at once, so the memo has handled the key when TypeKey returns and the
    // event can live on the stack.
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString::fromLatin1(text));
    QApplication::sendEvent(editor, &release);
}

class TextEditTest : public ::testing::Test {
protected:
    ScriptedUser user;

    void SetUp() override {
        if (textEdit == nullptr) Application->CreateForm(textEdit);
        // The form outlives a test, so the memo is reset here. Its text becomes "first
        // line\r\nsecond\tline\r\n", which several tests compare against.
        textEdit->Memo->Lines().Clear();
        textEdit->Memo->Lines().Add("first line");
        textEdit->Memo->Lines().Add("second\tline");
    }
    // Title and mode are set before Execute because the window is expected to show them as soon as
    // it opens. The act runs while Execute blocks and has to close the window itself, or Execute
    // does not return.
    bool Run(bool readOnly, const std::function<void(TtextEdit&)>& act) {
        textEdit->ViewerTitle = "Title here";
        textEdit->ReadOnlyView = readOnly;
        user.onModal<TtextEdit>(act);
        const bool result = textEdit->Execute();
        user.verifyAllConsumed();
        return result;
    }
};

TEST_F(TextEditTest, ReadOnlyViewShowsTheFiveButtonBarAndCloseYieldsTrue) {
    EXPECT_TRUE(Run(true, [](TtextEdit& w) {
        EXPECT_EQ(w.Caption(), "Title here");
        EXPECT_TRUE(w.panelRead->Visible());
        EXPECT_FALSE(w.panelWrite->Visible());
        EXPECT_TRUE(w.Memo->ReadOnly());
        EXPECT_EQ(w.HelpContext(), hcTextViewer);
        // The window opens with the caret at the start and nothing selected, so the first key
        // typed in edit mode cannot replace the text.
        EXPECT_EQ(w.Memo->SelStart(), 0);
        EXPECT_EQ(w.Memo->SelLength(), 0);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // Sent as a real key event, since setting the text from code would not show whether the
        // read-only memo refuses typing.
        TypeKey(w, Qt::Key_X, "x");
        EXPECT_EQ(w.Memo->Lines().Text(), "first line\r\nsecond\tline\r\n");
        w.btnFermer->Click();
    }));
}

TEST_F(TextEditTest, EditModeTakesTypingAndTabs) {
    EXPECT_TRUE(Run(false, [](TtextEdit& w) {
        TypeKey(w, Qt::Key_Tab, "\t");
        TypeKey(w, Qt::Key_X, "x");
        // The Tab went into the text instead of moving the focus, and both characters landed
        // before "first line" because the caret starts at 0.
        EXPECT_EQ(w.Memo->Lines().Strings(0), "\txfirst line");
        w.btnOK->Click();
    }));
}

TEST_F(TextEditTest, EditModeOkYieldsTrueCancelAndSystemCloseYieldFalse) {
    struct Case {
        const char* what;
        // Each way of closing the window; calling Close directly stands for the system menu and
        // must count as a cancel.
        std::function<void(TtextEdit&)> close;
        bool expected;
    } cases[] = {
        {"OK", [](TtextEdit& w) { w.btnOK->Click(); }, true},
        {"Cancel", [](TtextEdit& w) { w.btnAnnuler->Click(); }, false},
        {"system menu", [](TtextEdit& w) { w.Close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(false,
                      [&](TtextEdit& w) {
                          EXPECT_TRUE(w.panelWrite->Visible());
                          EXPECT_FALSE(w.panelRead->Visible());
                          EXPECT_FALSE(w.Memo->ReadOnly());
                          EXPECT_EQ(w.HelpContext(), hcTextEditor);
                          c.close(w);
                      }),
                  c.expected);
    }
}

TEST_F(TextEditTest, CaptionsAndHintsAreTheEnglishOnes) {
    struct Case {
        TSpeedButton* button;
        const char* caption;
        const char* hint;
    } cases[] = {
        {textEdit->btnOK, "&OK", "Close & update"},
        {textEdit->btnAnnuler, "&Cancel", "Close and do not update"},
        {textEdit->btnCouper, "C&ut", "Cut"},
        {textEdit->btnCopier, "Cop&y", "Copy text"},
        {textEdit->btnColler, "&Paste", "Paste text from clipboard"},
        {textEdit->btnSelectAll, "Se&lect all", "Select all the text"},
        {textEdit->btnOpen, "Lo&ad...", "Load text from file"},
        {textEdit->btnSave, "&Save...", "Save text to file"},
        {textEdit->btnImprimer, "Pri&nt", "Print text"},
        {textEdit->btnFermer, "&Close", "Close window"},
        {textEdit->btnCopierRead, "C&opy", "Copy text"},
        {textEdit->btnSelectRead, "Se&lect all", "Select all the text"},
        {textEdit->btnSaveRead, "&Save...", "Save texte to file"},
        {textEdit->btnReadImprimer, "&Print", "Print text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.button->Caption(), c.caption);
        EXPECT_EQ(c.button->Hint(), c.hint);
    }
    EXPECT_EQ(textEdit->OpenDialog->Filter(), "Text files (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(textEdit->SaveDialog->Title(), "Save text to file");
}

TEST_F(TextEditTest, SaveAlwaysOpensWithAnEmptyNameAndWritesCrLfLines) {
    // A leftover name that must not show up when the dialog opens.
    textEdit->SaveDialog->SetFileName("C:\\OLD.TXT");
    // The cancelled round comes first: it also sets a name but must write nothing. After the
    // confirmed round the file exists, so the reverse order could not show that.
    for (bool confirm : {false, true}) {
        user.onDialog<TSaveDialog>([&](TSaveDialog& d) {
            EXPECT_EQ(d.FileName(), "");
            d.SetFileName("C:\\OUT.TXT");
            return confirm;
        });
        textEdit->btnSaveClick(nullptr);
        user.verifyAllConsumed();
        EXPECT_EQ(std::filesystem::exists(win16::HostPath("C:\\OUT.TXT")), confirm);
    }
    EXPECT_EQ(ReadHost("C:\\OUT.TXT"), "first line\r\nsecond\tline\r\n");
}

TEST_F(TextEditTest, LoadReplacesTheTextAndTheDialogKeepsTheName) {
    // Binary mode keeps "\r\n" as written on hosts that translate line ends. The temporary stream
    // closes at the end of the statement, so the file is complete before it is loaded.
    std::ofstream(win16::HostPath("C:\\IN.TXT"), std::ios::binary) << "alpha\r\nbeta\r\n";
    user.onDialog<TOpenDialog>([](TOpenDialog& d) {
        d.SetFileName("C:\\IN.TXT");
        return true;
    });
    textEdit->btnOpenClick(nullptr);
    // The final line break ends "beta" and does not start a third, empty line.
    EXPECT_EQ(LinesOf(textEdit->Memo->Lines()), (std::vector<std::string>{"alpha", "beta"}));

    // Next time the dialog starts from that name; cancelling changes nothing.
    user.onDialog<TOpenDialog>([](TOpenDialog& d) {
        EXPECT_EQ(d.FileName(), "C:\\IN.TXT");
        return false;
    });
    textEdit->btnOpenClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_EQ(LinesOf(textEdit->Memo->Lines()), (std::vector<std::string>{"alpha", "beta"}));
}

// A real window: the memo is scrolled to its top, and selecting all must not scroll it.
TEST_F(TextEditTest, SelectAllSelectsEveryCharacterWithoutScrolling) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    // Declared after the form, so it is destroyed first, while its parent still exists.
    TMemo memo(&form);
    memo.SetParent(&form);
    memo.SetAlign(alClient);
    memo.SetScrollBars(ssVertical);
    memo.Lines().SetText(text);
    form.Show();
    QApplication::processEvents();
    auto* editor = WidgetOf(&form)->findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    // Without a scroll range the position would be 0 whatever the code did, and the check after
    // selecting would prove nothing.
    ASSERT_GT(editor->verticalScrollBar()->maximum(), 0);
    editor->verticalScrollBar()->setValue(0);

    TopicMemoSelectAll(memo);
    QApplication::processEvents();
    EXPECT_EQ(editor->verticalScrollBar()->value(), 0);
    EXPECT_EQ(memo.SelStart(), 0);
    EXPECT_EQ(memo.SelText() + "\r\n", text);

    // The button's handler on the shared form gives the same result: everything but the final line
    // break.
    textEdit->btnSelectAllClick(nullptr);
    EXPECT_EQ(textEdit->Memo->SelText(), "first line\r\nsecond\tline");
    form.Hide();
}

TEST_F(TextEditTest, TopicTextOpensReadOnlyWithTheMainMemosLines) {
    TForm host(nullptr);
    TMemo topic(&host);
    topic.SetParent(&host);
    topic.Lines().SetText("topic text\r\n\tindented\r\nend\r\n");
    user.onModal<TtextEdit>([](TtextEdit& w) {
        EXPECT_EQ(w.Caption(), "Topic text");
        EXPECT_TRUE(w.ReadOnlyView);
        EXPECT_EQ(LinesOf(w.Memo->Lines()),
                  (std::vector<std::string>{"topic text", "\tindented", "end"}));
        // Emptying the window's memo must not reach the topic memo, whose three lines are counted
        // after the window closes.
        w.Memo->Lines().Clear();
        w.btnFermer->Click();
    });
    ShowTopicTextReadOnly(topic);
    user.verifyAllConsumed();
    EXPECT_EQ(topic.Lines().Count(), 3);
}

} // namespace
