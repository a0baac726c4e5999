/*
 * Checks what opening a database does during start-up. One fixture names a directory without a
 * database in the settings, lets CreateForms try to open it and answers the error box with Yes or
 * No. The other builds a real database and checks which outline item is selected after opening.
 * Both work through globals such as DatabaseDir, Starting and OutlineItem, which have to be set
 * before the call that reads them and put back afterwards.
 */
#include "database_fixture.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/commands/dbcommands.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/forms/erropendb.h"
#include "knowledge_base/forms/presenta.h"
#include "knowledge_base/globals.h"
#include "knowledge_base/program.h"

#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/testing/scripted_user.h"
#include "win16/profile.h"

// The database named in the settings, opened by the main window's start-up.
class StartupOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        DatabaseDir.clear();
        CreateDir("C:\\PROG");
        Application->SetExeNameForTest("C:\\PROG\\VELKARO.EXE");
        win16::WriteProfileString("IDAPI", "DLLPATH", "C:\\IDAPI");
        // The directory exists but is left empty, so opening fails for lack of a database in it,
        // not for a missing path.
        CreateDir("C:\\NOTADB");
        win16::WritePrivateProfileString("DATABASE", "DatabaseName", "C:\\NOTADB", "VELKARO.INI");
    }
    void TearDown() override {
        // Also needed after the No answer, where the exception leaves CreateForms with the splash
        // and the forms already made.
        FreeSplashWindow();
        FreeForms();
        Starting = false;
        DatabaseDir.clear();
    }
};

TEST_F(StartupOpenTest, YesGoesOnWithoutADatabase) {
    ScriptedUser user;
    user.onModal<TfrmErrOpenDb>([](TfrmErrOpenDb& d) {
        EXPECT_EQ(d.lblRepertoire->Caption(), "C:\\NOTADB");
        EXPECT_TRUE(frmPresentation != nullptr); // the splash is still up behind it
        d.btnOui->Click();
    });
    CreateForms();
    user.verifyAllConsumed();
    EXPECT_TRUE(DatabaseDir.empty());
    EXPECT_FALSE(frmMain->PanelAllClient->Visible());
    EXPECT_EQ(frmMain->Menu(), frmMain->SecondMenu);
    EXPECT_EQ(frmMain->HelpContext(), hcDatabaseNotOpened);
    // The default "?" would show a missing entry, so "" means that the name was cleared and the
    // next start will not try it again.
    EXPECT_EQ(win16::GetPrivateProfileString("DATABASE", "DatabaseName", "?", "VELKARO.INI"), "");
}

TEST_F(StartupOpenTest, NoEndsTheProgramBeforeTheMainWindowShows) {
    ScriptedUser user;
    user.onModal<TfrmErrOpenDb>([](TfrmErrOpenDb& d) {
        d.btnNon->Click();
        d.Close(); // the program is ending: the box goes with it
    });
    try {
        CreateForms();
        // Reached only if CreateForms returns; the No answer must leave it through EHalt.
        ADD_FAILURE() << "the start-up went on";
    } catch (const EHalt& halt) {
        EXPECT_EQ(halt.ExitCode, 0);
    }
    ASSERT_TRUE(frmMain != nullptr);
    EXPECT_FALSE(frmMain->Visible());
    // The settings keep naming the database: nothing was written on the way out.
    EXPECT_EQ(win16::GetPrivateProfileString("DATABASE", "DatabaseName", "?", "VELKARO.INI"),
              "C:\\NOTADB");
}

class SavedItemTest : public DatabaseTest {};

TEST_F(SavedItemTest, StartUpSelectsTheSavedItemAndOtherOpensTheRoot) {
    std::string dir = NewDatabase();
    AddTopic(dir, "Bread", AddFolder(dir, "Recipes", 0), "Flour");
    // Written in lower case on purpose: the saved name must find "Bread" regardless of case.
    OutlineItem = "bread";
    // Open uses the saved item only while this flag is set, so it is raised just around the call.
    Starting = true;
    Open(dir);
    Starting = false;
    EXPECT_EQ(SelectedText(), "Bread");
    EXPECT_EQ(frm->lblMemo->Caption(), "Bread");
    EXPECT_EQ(frm->Memo->Lines().Text(), "Flour\r\n");

    CloseDatabase(*frm);
    Open(dir); // not starting: the root
    EXPECT_EQ(frm->Outline->SelectedItem(), 1);

    CloseDatabase(*frm);
    // No item has this name, so even at start-up the selection falls back to item 1, the root.
    OutlineItem = "Gone";
    Starting = true;
    Open(dir);
    Starting = false;
    EXPECT_EQ(frm->Outline->SelectedItem(), 1);
}
