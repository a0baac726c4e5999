/*
 * Exercises the scripted user against a small modal dialog. Handlers and expected messages are
 * registered first, then ShowModal runs and the script clicks and types from within it. One test
 * follows a refusal and a later acceptance; the other checks that the script itself reports
 * surprises and leftovers.
 */
#include "vcl/dialogs.h"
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

    // OK carries mrOk as its modal result, which would close the dialog. Setting mrNone here
    // withdraws it, so an empty name leaves the dialog open with the focus in the field.
    void btnOKClick(TObject*) {
        if (txtName->Text().empty()) {
            MessageDlg("Name missing.", mtError, {mbOK, mbHelp}, 77);
            txtName->SetFocus();
            SetModalResult(mrNone);
        }
    }
};

TEST(ScriptedDialog, RefusesBadInputAndStaysOpenThenAccepts) {
    TfrmDemo* dlg = NewForm<TfrmDemo>(Application);
    ScriptedUser user;
    // This only registers the script; it runs during ShowModal, by which time the message expected
    // below is registered too. The first click meets an empty name and the second finds "Recipes".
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
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.onModal<TfrmDemo>([](TfrmDemo& d) {
                // The empty name raises a message nobody expects, which is the failure wanted
                // here. Cancel then closes the dialog so that ShowModal can return.
                d.btnOK->Click();
                d.btnCancel->Click();
            });
            dlg->ShowModal();
        },
        "Unexpected message box \"Name missing.\"");
    // The leftover expectation is reported when the user object is destroyed, so its whole life
    // must lie inside the checked block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.expectMessage("Never shown.", mtInformation, {mbOK}, 0);
        },
        "never came");
    delete dlg;
}

} // namespace
