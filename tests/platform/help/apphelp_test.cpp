/*
 * Drives the Application object's help calls from a fixture file on drive C through to the viewer
 * window. Results are read back in two ways: from CurrentViewerState, and by finding the viewer's
 * widgets and clicking them. The clicks pass through the window handle, so the modal test fails if
 * an open dialog or message box blocks the viewer. The final test runs under a ScriptedUser, where
 * the request is matched against the script and no viewer opens.
 */
#include "help/apphelp.h"
#include "help/winhelp.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/testing/scripted_user.h"
#include "vcl/testmain.h"
#include "win16/machine.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class AppHelpTest : public ::testing::Test {
protected:
    // The root is reset first and the directory made next, because copy_file throws if the target
    // already exists or its directory does not.
    void SetUp() override {
        win16::ResetMachineRoot();
        std::filesystem::create_directories(vcl_test::MachineRoot() + "/drive_c/VK");
        std::filesystem::copy_file(FIXTURE_HLP, vcl_test::MachineRoot() + "/drive_c/VK/FIX.HLP");
        help::InstallApplicationHelp();
    }
    // Application outlives the fixture, so a hook or viewer left in place would carry over into
    // the next test.
    void TearDown() override {
        help::ResetViewer();
        Application->SetHelpHook(nullptr);
    }
};

TEST_F(AppHelpTest, HelpContextOpensTheViewerAtTheContext) {
    // Spelt in lower case although the file was copied as FIX.HLP, so this also checks that case
    // does not matter.
    Application->SetHelpFile("c:\\vk\\fix.hlp");
    EXPECT_TRUE(Application->HelpContext(1030));
    auto state = help::CurrentViewerState();
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.context, 1030u);
    EXPECT_EQ(state.topicTitle, "Setup");

    EXPECT_FALSE(Application->HelpContext(999));
    EXPECT_EQ(help::CurrentViewerState().message, "Help topic does not exist.");
}

// The viewer as a person finds it on the screen.
QWidget* ViewerWindow() {
    // The viewer is recognised by the text browser inside it. The result is null when no such
    // window is visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QTextBrowser*>()) return w;
    return nullptr;
}

// A click delivered through the window system, which drops it on a window that a modal
// window blocks.
void ClickAt(QWidget* target, QPoint at) {
    QWidget* top = target->window();
    // The event goes to the top-level window, so the point has to be in that window's coordinates.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, at));
}

void ClickButton(QWidget* viewer, const QString& caption) {
    // Leaves at the first button with this caption; the failure below is reached when none
    // matches.
    for (QPushButton* b : viewer->findChildren<QPushButton*>())
        if (b->text() == caption) return ClickAt(b, b->rect().center());
    ADD_FAILURE() << "no button " << caption.toStdString();
}

void ClickLink(QWidget* viewer, const QString& text) {
    auto* browser = viewer->findChild<QTextBrowser*>();
    QTextCursor found = browser->document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside(browser->document());
    // One character past the start puts the cursor rectangle between the link's first two letters
    // and not on its left edge.
    inside.setPosition(found.selectionStart() + 1);
    // cursorRect gives viewport coordinates, so the viewport is the click's target and not the
    // browser.
    ClickAt(browser->viewport(), browser->cursorRect(inside).center());
}

std::uint32_t ShownContext() {
    // Lets a click that is still queued take effect before the context is read.
    QApplication::processEvents();
    return help::CurrentViewerState().context;
}

TEST_F(AppHelpTest, ViewerAnswersRealClicksWhileAModalFormOrMessageBoxIsOpen) {
    Application->SetHelpFile("C:\\VK\\FIX.HLP");
    auto* dialog = new TForm(Application);
    dialog->SetCaption("Create database");
    bool ran = false;
    // Queued here but run by the event loop inside ShowModal, so the whole walk happens while the
    // dialog is modal.
    QTimer::singleShot(0, [&] {
        Dispatch([&] {
            ran = true;
            EXPECT_TRUE(Application->HelpContext(1030)); // F1 in the dialog
            QWidget* viewer = ViewerWindow();
            ASSERT_NE(viewer, nullptr);
            ShownContext();
            ClickButton(viewer, "&Contents");
            EXPECT_EQ(ShownContext(), 10u);
            ClickLink(viewer, "Printing");
            EXPECT_EQ(ShownContext(), 1020u);
            ClickButton(viewer, "&Back");
            EXPECT_EQ(ShownContext(), 10u);

            // A message box over the dialog: the viewer still answers, and the box's closing
            // leaves it usable under the dialog.
            QTimer::singleShot(50, [&, viewer] {
                ClickLink(viewer, "Setup");
                EXPECT_EQ(ShownContext(), 1030u);
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->done(QMessageBox::Ok);
                else
                    ADD_FAILURE() << "no message box";
            });
            // MessageDlg blocks until the box closes, so the timer that clicks and then closes the
            // box has to be started before this call.
            MessageDlg("Database already exists.", mtConfirmation, {mbYes, mbNo}, 0);
            QApplication::processEvents(); // the moment before the user's next click
            ClickButton(viewer, "&Contents");
            EXPECT_EQ(ShownContext(), 10u);

            // A later request reuses the same window.
            EXPECT_TRUE(Application->HelpContext(1020));
            EXPECT_EQ(ViewerWindow(), viewer);
            EXPECT_EQ(ShownContext(), 1020u);
            dialog->SetModalResult(mrOk);
        });
    });
    // A failed ASSERT inside the lambda leaves that lambda alone and skips the mrOk above. This
    // timer then ends the dialog with mrCancel, so the test fails instead of hanging.
    QTimer::singleShot(10000, [&] { Dispatch([&] { dialog->SetModalResult(mrCancel); }); });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_TRUE(ran);
    // With no modal window left, the viewer stands alone again.
    QApplication::processEvents();
    QWidget* viewer = ViewerWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowHandle()->transientParent(), nullptr);
    delete dialog;
}

TEST_F(AppHelpTest, UnderTheScriptedUserTheRequestIsRecorded) {
    Application->SetHelpFile("C:\\VK\\FIX.HLP");
    ScriptedUser user;
    // The expected context is queued before the request is made; verifyAllConsumed then checks
    // that the request really came.
    user.expectHelp(1020);
    Application->HelpContext(1020);
    user.verifyAllConsumed();
    EXPECT_FALSE(help::CurrentViewerState().visible);
}

} // namespace
