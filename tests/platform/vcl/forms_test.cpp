/*
 * Exercises forms as a program and its user meet them: modal results, activation order, errors in
 * handlers, halting, menus, colours, cursors and sizes. Most tests build a small dialog that
 * writes its events to a log shared by the fixture. A scripted user, told beforehand what to do,
 * then acts while ShowModal runs, or zero-length timers send real keys and clicks into the nested
 * loop. Scripts, expected messages and timers must be set up before the call that blocks. The last
 * test starts a copy of the test program to see what path it reports for itself.
 */
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"
#include "vcl/testing/scripted_user.h"
#include "vcl/testmain.h"
#include "win16/ansi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QProcess>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// A dialog with OK (modal result OK), Cancel and a log of its events.
class TfrmLog : public TForm {
public:
    TEdit* txt;
    TButton* btnOK;
    TButton* btnCancel;
    // Not owned. It points at the fixture's log, so a form must be deleted before its test ends.
    std::vector<std::string>* log;
    std::string name;
    // Makes the OK handler take back the modal result, as a handler does when its input is not
    // valid.
    bool refuseOK = false;
    // Makes the close query answer no, which keeps the form open whatever asked it to close.
    bool refuseClose = false;

    TfrmLog(TComponent* owner, std::vector<std::string>* l, std::string n)
        : TForm(owner), log(l), name(std::move(n)) {
        SetCaption(name);
        SetBorderStyle(bsDialog);
        txt = new TEdit(this);
        txt->SetParent(this);
        btnOK = MakeButton("OK", mrOk, 10);
        btnOK->SetDefault(true);
        btnCancel = MakeButton("Cancel", mrCancel, 100);
        btnCancel->SetCancel(true);
        // The button's modal result is already on the form when this handler runs. That is why
        // setting mrNone here keeps the dialog open; were the result set after the handler, the
        // reset would be lost.
        btnOK->OnClick = [this](TObject*) {
            Note("ok");
            if (refuseOK) SetModalResult(mrNone);
        };
        OnActivate = [this](TObject*) { Note("activate"); };
        OnDeactivate = [this](TObject*) { Note("deactivate"); };
        // Notes the query even when it refuses, so the log shows that closing was tried.
        OnCloseQuery = [this](TObject*, bool& can) {
            Note("closequery");
            can = !refuseClose;
        };
    }
    // Makes a button owned by the form, which frees it. All buttons share one row and size, so the
    // caller has to choose left edges at least 75 apart.
    TButton* MakeButton(const std::string& caption, int result, int left) {
        auto* b = new TButton(this);
        b->SetParent(this);
        b->SetCaption(caption);
        b->SetModalResult(result);
        b->SetBounds(left, 60, 75, 25);
        return b;
    }
    // Entries read "name:event", so that one log can hold the interleaved events of several forms.
    void Note(const std::string& what) { log->push_back(name + ":" + what); }
};

class FormsTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    // The application owns the form, but each test deletes its own, since the form holds a pointer
    // to the log of this fixture.
    TfrmLog* Make(const std::string& name) { return NewForm<TfrmLog>(Application, &log, name); }
};

// Each case acts on a fresh dialog from inside its modal loop and names the result ShowModal must
// return. Where closing is refused, the case then closes the dialog another way; otherwise
// ShowModal would have no result to return.
TEST_F(FormsTest, ModalResultRules) {
    struct Case {
        const char* what;
        std::function<void(TfrmLog&)> act;
        int result;
    } cases[] = {
        {"OK closes", [](TfrmLog& d) { d.btnOK->Click(); }, mrOk},
        {"a handler resetting to none keeps it open",
         [](TfrmLog& d) {
             // The first click gives mrOk and the handler takes it back. The Cancel click then
             // proves that the dialog was still usable.
             d.refuseOK = true;
             d.btnOK->Click();
             EXPECT_FALSE(d.ModalClosed());
             d.btnCancel->Click();
         },
         mrCancel},
        {"system-menu close is Cancel", [](TfrmLog& d) { d.SystemClose(); }, mrCancel},
        {"a refused close query keeps it open",
         [](TfrmLog& d) {
             d.refuseClose = true;
             d.btnOK->Click();
             EXPECT_FALSE(d.ModalClosed());
             // A refused query also clears the result. Without that the old mrOk would still be
             // waiting to close the form.
             EXPECT_EQ(d.ModalResult(), mrNone);
             d.refuseClose = false;
             d.btnOK->Click();
         },
         mrOk},
        {"setting the result in code closes",
         [](TfrmLog& d) {
             d.SetModalResult(mrYes);
             // Setting the result does not close the form by itself; the check after it does. In
             // this case no button click is there to make that check.
             d.CheckModalClose();
         },
         mrYes},
    };
    for (auto& c : cases) {
        TfrmLog* d = Make("d");
        ScriptedUser user;
        // Registered before ShowModal, which does not return until the script has closed the
        // dialog.
        user.onModal<TfrmLog>(c.act);
        EXPECT_EQ(d->ShowModal(), c.result) << c.what;
        EXPECT_FALSE(d->Visible()) << c.what;
        delete d;
    }
}

TEST_F(FormsTest, ActivationOrderWithNestedModalForms) {
    TfrmLog* main = Make("main");
    TfrmLog* outer = Make("outer");
    TfrmLog* inner = Make("inner");
    main->Show();
    // Drops the events of showing the main form, so that the log starts with the first modal one.
    log.clear();
    ScriptedUser user;
    // The scripts are used in the order given: this one for the outer form, the next for the inner
    // form that it opens.
    user.onModal<TfrmLog>([&](TfrmLog& d) {
        EXPECT_EQ(&d, outer);
        d.Note("script");
        inner->ShowModal();
        d.btnOK->Click();
    });
    user.onModal<TfrmLog>([&](TfrmLog& d) { d.btnCancel->Click(); });
    outer->ShowModal();
    // A form is deactivated before the next one is activated, and closing runs query,
    // deactivation, then activation of the form underneath. The inner form is ended with Cancel,
    // whose click is not logged, so its query follows its activation directly. The outer form is
    // activated twice: when it opens and when the inner one closes.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "main:deactivate", "outer:activate", "outer:script", "outer:deactivate",
                       "inner:activate", "inner:closequery", "inner:deactivate", "outer:activate",
                       "outer:ok", "outer:closequery", "outer:deactivate", "main:activate"}));
    EXPECT_EQ(Screen->ActiveForm(), main);
    delete inner;
    delete outer;
    delete main;
}

TEST_F(FormsTest, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
    TfrmLog* d = Make("d");
    // With mrNone a click on OK runs the handler without closing the dialog, so the script can
    // click it twice.
    d->btnOK->SetModalResult(mrNone);
    int clicks = 0;
    d->btnOK->OnClick = [&](TObject*) {
        ++clicks;
        throw EInOutError(5);
    };
    ScriptedUser user;
    user.onModal<TfrmLog>([](TfrmLog& f) {
        f.btnOK->Click();
        f.btnOK->Click();
        f.btnCancel->Click();
    });
    // One expected message for each of the two clicks. Error 5 is shown by its text, and the modal
    // loop survives it both times.
    user.expectMessage("File access denied.", mtError, {mbOK}, 0);
    user.expectMessage("File access denied.", mtError, {mbOK}, 0);
    EXPECT_EQ(d->ShowModal(), mrCancel);
    EXPECT_EQ(clicks, 2);
    delete d;
}

TEST_F(FormsTest, InsideAHandlerExceptionsReachTheCallingHandler) {
    TfrmLog* d = Make("d");
    d->btnOK->OnClick = [](TObject*) { throw EConvertError("bad"); };
    bool caught = false;
    // The inner Click is called from a running handler, so its exception must come out of that
    // call and not be shown to the user. Showing it there would keep calling code from dealing
    // with failures.
    d->btnCancel->OnClick = [&](TObject*) {
        try {
            d->btnOK->Click();
        } catch (const EConvertError&) {
            caught = true;
        }
    };
    d->btnCancel->Click(); // as the user: the outer handler sees the inner exception
    EXPECT_TRUE(caught);
    delete d;
}

// The halt has to unwind through a modal loop nested in another form's click handler. The
// statement after ShowModal must not run, while the outer Click still returns to the test with the
// program marked as terminated and exit code 3.
TEST_F(FormsTest, HaltInsideAModalFormEndsTheProgramWithItsCode) {
    TfrmLog* d = Make("d");
    d->btnOK->OnClick = [](TObject*) { Halt(3); };
    ScriptedUser user;
    user.onModal<TfrmLog>([](TfrmLog& f) { f.btnOK->Click(); });
    bool afterShowModal = false;
    TButton* starter = d->btnCancel;
    TfrmLog* host = Make("host");
    host->btnOK->OnClick = [&](TObject*) {
        d->ShowModal();
        afterShowModal = true;
    };
    starter = host->btnOK;
    starter->Click();
    EXPECT_FALSE(afterShowModal);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ExitCode(), 3);
    delete host;
    delete d;
}

// Real events: no script, the real nested loop, keys and clicks sent to the widgets.
TEST_F(FormsTest, ModalDialogDrivenByRealKeysAndMouse) {
    TfrmLog* d = Make("real");
    d->SetHelpContext(42);
    int helped = 0;
    // The hook keeps a reference to a local variable, so it is removed again before the test
    // returns. Returning true tells the application that the help request was dealt with.
    Application->SetHelpHook([&](const std::string&, int ctx) {
        helped = ctx;
        return true;
    });
    // A zero timer fires only once an event loop runs, and here that is the loop inside ShowModal,
    // so the keys arrive when the dialog is up.
    QTimer::singleShot(0, [&] {
        QWidget* edit = WidgetOf(d->txt);
        edit->setFocus();
        QTest::keyClicks(edit, "abc");
        QTest::keyClick(edit, Qt::Key_F1);
        QTest::keyClick(edit, Qt::Key_Return); // the default button
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_EQ(d->txt->Text(), "abc");
    // F1 was pressed in the edit, which has no help context of its own set here, and the context
    // of the form was used.
    EXPECT_EQ(helped, 42);

    d->refuseOK = true;
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(WidgetOf(d->btnOK), Qt::LeftButton); // refused: stays open
        // A second timer lets the loop go round once after the refused click. Checking at once
        // could miss a dialog that closes only when control gets back to its loop.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(d->Visible());
            QTest::keyClick(WidgetOf(d->txt), Qt::Key_Escape); // the cancel button
        });
    });
    EXPECT_EQ(d->ShowModal(), mrCancel);
    Application->SetHelpHook(nullptr);
    delete d;
}

// Handlers that run while another handler is busy (a timer while a clicked button's handler
// lets messages through; the activation that a modal dialog's end gives back to its owner)
// have their errors shown, and the handler around them goes on.
TEST_F(FormsTest, ErrorsOfHandlersRunInsideAnotherHandlerAreShownAndItGoesOn) {
    ScriptedUser user;
    TfrmLog* main = Make("main");
    TButton* wait = main->MakeButton("Wait", mrNone, 190);
    TButton* open = main->MakeButton("Open", mrNone, 280);
    main->Show();

    auto* timer = new TTimer(main);
    timer->SetInterval(1);
    // Stays off until the Wait button is clicked, so that its error arises inside that button's
    // handler.
    timer->SetEnabled(false);
    timer->OnTimer = [timer](TObject*) {
        // Switched off before the throw. This stops a second error and also ends the wait loop
        // below, which watches Enabled.
        timer->SetEnabled(false);
        throw EConvertError("'x' is not a valid integer value");
    };
    bool waited = false;
    wait->OnClick = [&](TObject*) {
        timer->SetEnabled(true);
        QElapsedTimer clock;
        clock.start();
        // The time limit keeps a timer that never fires from hanging the test; the missing message
        // is then reported by verifyAllConsumed.
        while (timer->Enabled() && clock.elapsed() < 5000)
            Application->ProcessMessages();
        waited = true;
    };
    // The exception text has no full stop at its end; the message shown to the user has one added.
    user.expectMessage("'x' is not a valid integer value.", mtError, {mbOK}, 0).answer(mrOk);
    QTest::mouseClick(WidgetOf(wait), Qt::LeftButton);
    user.verifyAllConsumed();
    EXPECT_TRUE(waited);

    TfrmLog* dialog = Make("dialog");
    bool opened = false;
    open->OnClick = [&](TObject*) {
        // Set only now, with the main form already active, so that the throw comes from the
        // activation at the dialog's end and not from the first showing.
        main->OnActivate = [](TObject*) {
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
        };
        // ShowModal still returns mrOk: the error in the owner's activation is shown and does not
        // replace the result.
        EXPECT_EQ(dialog->ShowModal(), mrOk);
        opened = true;
    };
    user.onModal<TfrmLog>([](TfrmLog& d) { d.btnOK->Click(); });
    user.expectMessage("Cannot focus a disabled or invisible window.", mtError, {mbOK}, 0)
        .answer(mrOk);
    QTest::mouseClick(WidgetOf(open), Qt::LeftButton);
    user.verifyAllConsumed();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(Application->Terminated());
    // Taken off before the forms are deleted, because another activation would throw again with no
    // message expected.
    main->OnActivate = nullptr;
    delete dialog;
    delete main;
}

// The application's reset between tests leaves nothing of the last one: a halt it asked for
// does not end a later modal form that the program merely terminates, and its drag is over.
TEST_F(FormsTest, TheApplicationsResetEndsAPendingHaltAndADrag) {
    Application->HaltRequested(3);
    Application->ResetForTest();
    EXPECT_FALSE(Application->Terminated());
    TfrmLog* d = Make("d");
    // Terminating ends the modal loop quietly with mrCancel. If the halt from above were still
    // pending, ShowModal would throw instead.
    d->OnShow = [](TObject*) { Application->Terminate(); };
    TModalResult result = mrNone;
    EXPECT_NO_THROW(result = d->ShowModal());
    EXPECT_EQ(result, mrCancel);
    // Needed again, because the Terminate call above has left the application marked as
    // terminated.
    Application->ResetForTest();

    TfrmLog* host = Make("host");
    host->Show();
    host->btnOK->BeginDrag(true);
    EXPECT_TRUE(host->btnOK->Dragging());
    Application->ResetForTest();
    EXPECT_FALSE(host->btnOK->Dragging());
    // Takes off an override cursor that the drag may have left. Qt ignores the call when there is
    // none.
    QApplication::restoreOverrideCursor();
    delete host;
    delete d;
}

// The same key press is sent three times, and the count stays at 1 after the first: with menu A
// shown it hits, with menu B shown it does not, and with A back but the item disabled it does not
// either. Menu A belongs to the form all along, so being shown is what counts.
TEST_F(FormsTest, MenuShortCutsWorkOnlyWhileTheirMenuBarIsShown) {
    TfrmLog* f = Make("f");
    auto* menuA = new TMainMenu(f);
    auto* menuB = new TMainMenu(f);
    auto* fileA = new TMenuItem(f);
    fileA->SetCaption("&File");
    auto* newA = new TMenuItem(f);
    newA->SetCaption("&New");
    newA->SetShortCut(ShortCut('N', ssCtrl));
    int hitsA = 0, titleClicks = 0;
    newA->OnClick = [&](TObject*) { ++hitsA; };
    fileA->OnClick = [&](TObject*) { ++titleClicks; };
    fileA->Add(newA);
    menuA->Items().Add(fileA);
    f->SetMenu(menuA);
    f->Show();
    QTest::keyClick(WidgetOf(f->txt), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(hitsA, 1);
    f->SetMenu(menuB);
    QTest::keyClick(WidgetOf(f->txt), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(hitsA, 1);
    f->SetMenu(menuA);
    newA->SetEnabled(false);
    QTest::keyClick(WidgetOf(f->txt), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(hitsA, 1);
    SubMenuOf(fileA)->popup(QPoint(0, 0)); // dropping the menu down runs the title's event
    SubMenuOf(fileA)->hide();
    // Exactly one, from the drop-down: the shortcut ran the event of its own item but not that of
    // the title above it.
    EXPECT_EQ(titleClicks, 1);
    delete f;
}

// The menu bar is the system's: it keeps the menu colours whatever colour the form has, set
// before or after the menu.
TEST_F(FormsTest, TheMenuBarKeepsTheMenuColoursOfAnyForm) {
    // The form gets one colour before the menu is attached and another after it, since either
    // order could let the form's palette reach the bar.
    TfrmLog* f = Make("f");
    f->SetColor(TColor(0xDBFFFF));
    auto* menu = new TMainMenu(f);
    auto* file = new TMenuItem(f);
    file->SetCaption("&File");
    menu->Items().Add(file);
    f->SetMenu(menu);
    f->SetColor(clAqua);
    f->Show();
    const QPalette bar = MenuBarOf(menu, WidgetOf(f))->palette();
    EXPECT_EQ(bar.color(QPalette::Window), ToQColor(clMenu));
    EXPECT_EQ(bar.color(QPalette::Active, QPalette::WindowText), ToQColor(clMenuText));
    // Shows that the form did take its colour; otherwise the checks on the bar would prove
    // nothing.
    EXPECT_EQ(WidgetOf(f)->palette().color(QPalette::Window), ToQColor(clAqua));
    delete f;
}

// As the system draws them: the control with the focus is marked from the moment a form shows,
// before any Tab, and a selection keeps the selection colours when its control loses the focus.
TEST_F(FormsTest, TheFocusIsMarkedAtOnceAndSelectionsHaveTheSystemsColours) {
    TfrmLog* f = Make("f");
    f->Show();
    f->btnOK->SetFocus();
    for (int showing = 1; showing <= 2; ++showing) { // a form shown again marks it again
        QStyleOptionButton option;
        // Qt fills this state from an attribute of the window that it normally sets on keyboard
        // navigation. No key has been pressed here, so the form must have set it itself.
        option.initFrom(WidgetOf(f->btnOK));
        EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange) << showing;
        f->Hide();
        f->Show();
    }
    auto* list = new TListBox(f);
    list->SetParent(f);
    // Qt uses the inactive group when the window is not the active one, and many styles give it
    // paler colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QPalette pal = WidgetOf(list)->palette();
        EXPECT_EQ(pal.color(group, QPalette::Highlight), ToQColor(clHighlight));
        EXPECT_EQ(pal.color(group, QPalette::HighlightedText), ToQColor(clHighlightText));
    }
    delete f;
}

// Qt keeps override cursors on a stack. Setting the hourglass twice must not push two of them, or
// the single return to the default would leave one showing.
TEST_F(FormsTest, ScreenCursorIsApplicationWideAndTheLastCallDecides) {
    Screen->SetCursor(crHourGlass);
    Screen->SetCursor(crHourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(FormsTest, AFixedBorderDialogCanStillBeResizedByTheProgram) {
    TfrmLog* d = Make("fixed"); // bsDialog
    // The form is shown once before the new sizes are set, because a fixed border is kept by
    // limits on the widget, and those have to move along with the program's sizes.
    d->SetClientWidth(200);
    d->Show();
    d->Hide();
    d->SetClientWidth(300);
    d->SetHeight(150);
    d->Show();
    EXPECT_EQ(d->ClientWidth(), 300);
    EXPECT_EQ(d->Height(), 150);
    EXPECT_EQ(WidgetOf(d)->maximumWidth(), 300); // the user still cannot size it
    delete d;
}

TEST_F(FormsTest, ScreenCentreAndClientSize) {
    TfrmLog* f = Make("c");
    f->SetPosition(poScreenCenter);
    // The sizes are set after the position, so the centre has to be worked out from the final size
    // when the form shows. The outer width and height count, and the division drops a half pixel.
    f->SetClientWidth(200);
    f->SetClientHeight(100);
    f->Show();
    EXPECT_EQ(f->ClientWidth(), 200);
    EXPECT_EQ(f->ClientHeight(), 100);
    EXPECT_EQ(f->Left(), (Screen->Width() - f->Width()) / 2);
    EXPECT_EQ(f->Top(), (Screen->Height() - f->Height()) / 2);
    delete f;
}

} // namespace

namespace {

// A copy of this test program in a directory whose name holds a letter of the Windows
// character set gives its own DOS path with that letter, so that what lies beside a program
// so installed is found.
TEST(ApplicationExeName, KeepsTheLettersOfTheProgramsDirectory) {
    // The copy started below runs this same test. The variable tells it to print its path and
    // leave, which also stops it from starting copies without end.
    if (std::getenv("VK_SAY_EXE_NAME")) {
        std::printf("exe=%s\n", Application->ExeName().c_str());
        return;
    }
    namespace fs = std::filesystem;
    // In this path the letter takes two bytes of UTF-8; in the Windows character set it is the
    // single byte DC.
    const std::string dir = vcl_test::MachineRoot() + "/M\u00dcNCHEN";
    fs::create_directories(dir);
    // Copies the running program through the link Linux keeps to it, so the test does not need to
    // know where it was built.
    fs::copy_file(fs::read_symlink("/proc/self/exe"), dir + "/VCLTESTS.EXE");
    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VK_SAY_EXE_NAME", "1");
    copy.setProcessEnvironment(env);
    copy.start(QString::fromStdString(dir + "/VCLTESTS.EXE"),
               {"--gtest_filter=ApplicationExeName.*"});
    ASSERT_TRUE(copy.waitForFinished(30000));
    std::string said;
    // The copy prints the test framework's lines as well; the one marked "exe=" is picked out, and
    // its first four characters are dropped.
    for (const QByteArray& line : copy.readAllStandardOutput().split('\n'))
        if (line.startsWith("exe=")) said = line.mid(4).toStdString();
    // The path starts at the host's root, which is drive Z. It is converted first, and then the
    // slashes are turned round.
    std::string expected = "Z:" + win16::Utf8ToAnsi(dir + "/VCLTESTS.EXE");
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(said, expected);
}

} // namespace
