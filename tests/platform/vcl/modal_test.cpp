/*
 * Runs modal forms, message boxes, help requests and file dialogs against a script of queued
 * steps. A test queues what it expects on a ScriptedUser and then calls ShowModal, MessageDlg or
 * Execute, which take the next step in order. A form step runs its handler while the form is open,
 * so clicks made there can raise boxes that use up later steps. Steps left over and windows that
 * fit no step become test failures, which some tests provoke on purpose.
 */
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/testing/scripted_user.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A small dialog as the program writes them: the OK handler refuses an empty name and keeps the
// dialog open.
class TfrmDemo : public TForm {
public:
    TEdit* txtName;
    TButton* btnOK;
    TButton* btnCancel;
    std::vector<std::string> log;

    explicit TfrmDemo(TComponent* owner) : TForm(owner) {
        SetCaption("Demo");
        SetBorderStyle(bsDialog);
        SetPosition(poScreenCenter);
        SetClientWidth(240);
        SetClientHeight(90);
        txtName = new TEdit(this);
        txtName->SetParent(this);
        txtName->SetBounds(8, 8, 220, 24);
        btnOK = new TButton(this);
        btnOK->SetParent(this);
        btnOK->SetCaption("OK");
        btnOK->SetModalResult(mrOk);
        btnOK->SetDefault(true);
        btnOK->SetBounds(8, 50, 75, 25);
        btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
        btnCancel = new TButton(this);
        btnCancel->SetParent(this);
        btnCancel->SetCaption("Cancel");
        btnCancel->SetModalResult(mrCancel);
        btnCancel->SetCancel(true);
        btnCancel->SetBounds(90, 50, 75, 25);
        OnActivate = [this](TObject*) { log.push_back("activate"); };
        OnDeactivate = [this](TObject*) { log.push_back("deactivate"); };
    }

    void btnOKClick(TObject*) {
        if (txtName->Text().empty()) {
            MessageDlg("Name missing.", mtError, {mbOK, mbHelp}, 77);
            txtName->SetFocus();
            // The button's own result has to be stored before this handler runs, so that mrNone
            // replaces mrOk here and the modal loop goes on. Without this line an empty name would
            // close the form with mrOk.
            SetModalResult(mrNone);
        }
    }
};

TEST(ScriptedDialog, RefusesBadInputAndStaysOpenThenAccepts) {
    TfrmDemo* dlg = NewForm<TfrmDemo>(Application);
    ScriptedUser user;
    // The form step counts as used before its handler runs, so the box raised by the first click
    // meets the message step queued below. The first click finds no text and is refused; the
    // second finds "Recipes", leaves mrOk alone and closes the form.
    user.onModal<TfrmDemo>([&](TfrmDemo& d) {
        d.btnOK->Click();
        EXPECT_FALSE(d.ModalClosed());
        EXPECT_TRUE(d.txtName->Focused());
        d.txtName->SetText("Recipes");
        d.btnOK->Click();
        EXPECT_TRUE(d.ModalClosed());
    });
    user.expectMessage("Name missing.", mtError, {mbOK, mbHelp}, 77).answer(mrOk);
    EXPECT_EQ(dlg->ShowModal(), mrOk);
    EXPECT_EQ(dlg->txtName->Text(), "Recipes");
    EXPECT_FALSE(dlg->Visible());
    user.verifyAllConsumed();
    delete dlg;
}

TEST(ScriptedDialog, UnexpectedMessageAndLeftoverExpectationsFail) {
    TfrmDemo* dlg = NewForm<TfrmDemo>(Application);
    // The macro wants exactly one failure with this text in it. Cancel is clicked after the
    // refused OK because a form left open would be reported as a second failure.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.onModal<TfrmDemo>([](TfrmDemo& d) {
                d.btnOK->Click();
                d.btnCancel->Click();
            });
            dlg->ShowModal();
        },
        "Unexpected message box \"Name missing.\"");
    // Nothing checks the script explicitly here, so the report must come when the user goes out of
    // scope.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.expectMessage("Never shown.", mtInformation, {mbOK}, 0);
        },
        "never came");
    delete dlg;
}

// What another copy did meanwhile can put a message in place of the expected form.
TEST(ScriptedDialog, AToleratedMessageLeavesTheNextStepPendingUntilForgotten) {
    ScriptedUser user;
    user.tolerate("Topic inaccessible.", mrOk);
    user.onModal<TfrmDemo>([](TfrmDemo& d) { d.btnCancel->Click(); });
    // The tolerated text is answered without using up the form step, though that is next in the
    // queue, and the box is still recorded in messages().
    EXPECT_EQ(mrOk, MessageDlg("Topic inaccessible.", mtError, {mbOK, mbHelp}, 0));
    EXPECT_EQ(1u, user.messages().size());
    EXPECT_FALSE(user.allConsumed());
    user.forgetPending();
    EXPECT_TRUE(user.allConsumed());
}

// A window that closes itself from a timer, as the wait and progress windows do.
class TfrmWait : public TForm {
public:
    TTimer* timProc;
    int ticks = 0;
    explicit TfrmWait(TComponent* owner) : TForm(owner) {
        timProc = new TTimer(this);
        timProc->SetEnabled(false);
        timProc->SetInterval(1);
        timProc->OnTimer = [this](TObject*) {
            if (++ticks == 3) {
                // Stopping comes before the box, since another tick while it is open would take
                // ticks past the 3 that the test checks.
                timProc->SetEnabled(false);
                MessageDlg("Done.", mtInformation, {mbOK}, 0);
                SetModalResult(mrOk);
            }
        };
        OnActivate = [this](TObject*) { timProc->SetEnabled(true); };
    }
};

TEST(ScriptedDialog, SelfClosingFormsRunTheirRealLoopAndStillMeetTheScript) {
    TfrmWait* wait = NewForm<TfrmWait>(Application);
    ScriptedUser user;
    // No handler acts on this form: its own timer ends the loop on the third tick.
    user.letRun<TfrmWait>(std::chrono::seconds(5));
    user.expectMessage("Done.", mtInformation, {mbOK}, 0);
    EXPECT_EQ(wait->ShowModal(), mrOk);
    EXPECT_EQ(wait->ticks, 3);
    delete wait;
}

TEST(ScriptedDialog, ExpectationsAddedInsideAHandlerComeNext) {
    TfrmDemo* dlg = NewForm<TfrmDemo>(Application);
    ScriptedUser user;
    user.onModal<TfrmDemo>([&](TfrmDemo& d) {
        // These two steps go in front of "After.", which is already waiting. The order met is the
        // box with Help pressed, the help request 77, and then "After.".
        user.expectMessage("Name missing.", mtError, {mbOK, mbHelp}, 77).pressHelp();
        user.expectHelp(77);
        d.btnOK->Click();
        d.btnCancel->Click();
    });
    user.expectMessage("After.", mtWarning, {mbYes, mbNo}, 0).answer(mrNo);
    EXPECT_EQ(dlg->ShowModal(), mrCancel);
    EXPECT_EQ(MessageDlg("After.", mtWarning, {mbYes, mbNo}, 0), mrNo);
    EXPECT_EQ(user.helpRequests(), std::vector<int>{77});
    delete dlg;
}

TEST(ScriptedDialog, UnexpectedModalFormFailsAndIsCancelled) {
    TfrmDemo* dlg = NewForm<TfrmDemo>(Application);
    // Starts at a value other than mrCancel, so the check below proves that ShowModal returned and
    // its result was assigned.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            result = dlg->ShowModal();
        },
        "Unexpected modal form");
    EXPECT_EQ(result, mrCancel);
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.onModal<TfrmDemo>([](TfrmDemo&) {});
            dlg->ShowModal();
        },
        "left the modal form");
    delete dlg;
}

TEST(ScriptedDialog, CommonDialogsAreAnsweredByScript) {
    TSaveDialog save(nullptr);
    save.SetDefaultExt("vkx");
    save.SetFilter("Export files|*.vkx|All files|*.*");
    TOpenDialog open(nullptr);
    open.SetOptions(ofFileMustExist);
    ScriptedUser user;
    user.onDialog<TSaveDialog>([](TSaveDialog& d) {
        EXPECT_EQ(d.FilterPairs().size(), 2u);
        EXPECT_EQ(d.FilterPairs()[0].second, "*.vkx");
        d.SetFileName("C:\EXPORT");
        return true;
    });
    user.onDialog<TOpenDialog>([](TOpenDialog&) { return false; });
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), "C:\EXPORT.vkx"); // the default extension, as the dialog adds it
    EXPECT_FALSE(open.Execute());
    // Returning true is not enough here: with ofFileMustExist set, a name without a file behind it
    // is refused.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser u;
            u.onDialog<TOpenDialog>([](TOpenDialog& d) {
                d.SetFileName("C:\\NO_SUCH.TXT");
                return true;
            });
            open.Execute();
        },
        "would not accept");
}

} // namespace
