// The main window's commands on the shown topic's text, end to end on the started program.
#include "startup_fixture.h"

#include "knowledge_base/forms/textedit.h"
#include "vcl/buttons.h"
#include "vcl/clipbrd.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

#include <string>

namespace {

// Each test starts with a known text in the memo, its first word selected and a marker on the
// clipboard.
class TopicTextCommands : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        RegisterBde();
        Start();
        // The text holds a line break, a TAB and a final line end, so a change to any of them
        // shows up in the comparisons.
        frmMain->Memo->Lines().SetText("Soup of the day\r\nwith\tbread\r\n");
        frmMain->Memo->SetSelStart(0);
        frmMain->Memo->SetSelLength(4);
        // The marker tells a copy that did nothing from one that copied an empty text.
        Clipboard()->SetAsText("before");
    }
    // Sets the state directly, so the tests do not depend on which topic is shown.
    static void EnableTopicButtons(bool enabled) {
        for (TSpeedButton* b : {frmMain->btnCopier, frmMain->btnSelectAll, frmMain->btnEdit})
            b->SetEnabled(enabled);
    }
};

TEST_F(TopicTextCommands, CopyAndSelectAllActOnlyWhileTheirButtonsAreEnabled) {
    EnableTopicButtons(false);
    frmMain->mnuCopierClick(nullptr);
    EXPECT_EQ(Clipboard()->AsText(), "before");
    frmMain->mnuSelectAllClick(nullptr);
    EXPECT_EQ(frmMain->Memo->SelLength(), 4);

    EnableTopicButtons(true);
    frmMain->mnuCopierClick(nullptr);
    EXPECT_EQ(Clipboard()->AsText(), "Soup");
    frmMain->mnuSelectAllClick(nullptr);
    EXPECT_EQ(frmMain->Memo->SelStart(), 0);
    // The selected text lacks the final CR LF that Lines().Text() includes.
    EXPECT_EQ(frmMain->Memo->SelText(), "Soup of the day\r\nwith\tbread");
    frmMain->btnCopier->Click();
    // Line ends on the host's clipboard are the host's.
    std::string copied = Clipboard()->AsText();
    // Without the CRs the comparison holds whether the host ends lines with LF or CR LF.
    std::erase(copied, '\r');
    EXPECT_EQ(copied, "Soup of the day\nwith\tbread");
}

TEST_F(TopicTextCommands, EditShowsTheTopicTextReadOnlyAndLeavesTheMemo) {
    EnableTopicButtons(true);
    // Both fields get values from another use of the window, which the command has to replace.
    textEdit->ReadOnlyView = false;
    textEdit->ViewerTitle = "left over";
    user.onModal<TtextEdit>([](TtextEdit& w) {
        EXPECT_EQ(w.Caption(), "Topic text");
        EXPECT_TRUE(w.Memo->ReadOnly());
        EXPECT_TRUE(w.panelRead->Visible());
        EXPECT_EQ(w.Memo->Lines().Text(), "Soup of the day\r\nwith\tbread\r\n");
        // The memo in the main window still has four characters selected; that selection must not
        // carry over.
        EXPECT_EQ(w.Memo->SelStart(), 0);
        EXPECT_EQ(w.Memo->SelLength(), 0);
        // Changes the viewer's copy, so the last check can show that nothing is written back to
        // the main memo.
        w.Memo->Lines().SetText("changed");
        w.btnFermer->Click();
    });
    frmMain->btnEdit->Click();
    user.verifyAllConsumed();
    EXPECT_EQ(frmMain->Memo->Lines().Text(), "Soup of the day\r\nwith\tbread\r\n");
}

} // namespace
