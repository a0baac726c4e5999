// Errors at start-up and in event handlers: each is shown in the error box and the program goes
// on; none ends it.

#include "startup_fixture.h"

#include "knowledge_base/forms/erropendb.h"

#include "dbe/dbtables.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"
#include "win16/files.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/profile.h"

#include <sqlite3.h>

#include <QAction>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Runs SQL on a table file of a database, behind the program's back.
void Sql(const std::string& dbDir, const std::string& table, const std::string& sql) {
    const std::string file = win16::HostPath(dbDir + "\\" + table + ".DB");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Overwrites the last page of a table file: it opens, its rows do not all read.
void DamagePages(const std::string& dbDir, const std::string& table) {
    const std::string file = win16::HostPath(dbDir + "\\" + table + ".DB");
    const auto size = std::filesystem::file_size(file);
    ASSERT_GT(size, 4 * 4096u);
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(size - 4096));
    out << std::string(4096, '\x5a');
}

struct FaultyStart {
    const char* name;
    std::function<void(const std::string& dbDir)> damage;
    std::string message;
};

class FaultyStartTest : public StartupTest, public ::testing::WithParamInterface<FaultyStart> {};

// Each fault of the last database is shown in the error box; the main window then comes up
// without a database, and the next start does not meet the fault again.
TEST_P(FaultyStartTest, ShowsTheErrorThenTheWindowWithoutADatabase) {
    RegisterBde();
    const std::string dir = NewDatabase("C:\\VK_DB");
    GetParam().damage(dir);
    WriteSetting("DatabaseName", dir, "DATABASE");
    user.expectMessage(GetParam().message, mtError, {mbOK}, 0).answer(mrOk);
    Start();
    user.verifyAllConsumed();
    ASSERT_NE(frmMain, nullptr);
    EXPECT_FALSE(Starting);
    EXPECT_EQ(DatabaseDir, "");
    EXPECT_EQ(frmMain->Menu(), frmMain->SecondMenu);
    EXPECT_FALSE(frmMain->PanelAllClient->Visible());
    EXPECT_EQ(ReadSetting("DatabaseName", "DATABASE"), "");
    frmMain->Show();
    EXPECT_TRUE(frmMain->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyStartTest,
    ::testing::Values(
        FaultyStart{"DamagedTopicTable",
                    [](const std::string& dir) {
                        for (int i = 0; i < 200; ++i)
                            Sql(dir, "TOPIC",
                                "INSERT INTO TOPIC (TopicTitle, TopicMemo) VALUES ('T" +
                                    std::to_string(i) + "', '" + std::string(200, 'm') + "')");
                        DamagePages(dir, "TOPIC");
                    },
                    "Table file is damaged: C:\\VK_DB."},
        FaultyStart{"KeyHoldingText",
                    [](const std::string& dir) {
                        Sql(dir, "FOLDER",
                            "INSERT INTO FOLDER (FolderParent, FolderTitle) VALUES ('abc', 'F')");
                    },
                    "'abc' is not a valid integer value."},
        FaultyStart{"CounterFieldMissing",
                    [](const std::string& dir) {
                        Sql(dir, "ENVIRNMT", "ALTER TABLE ENVIRNMT DROP COLUMN UpdateCount");
                    },
                    "Field 'UpdateCount' not found."},
        FaultyStart{"KeyWiderThan32Bits",
                    [](const std::string& dir) {
                        Sql(dir, "FOLDER",
                            "INSERT INTO FOLDER (FolderKey, FolderParent, FolderTitle) "
                            "VALUES (2147483648, 0, 'Wide')");
                    },
                    "'2147483648' is not a valid integer value."}),
    [](const ::testing::TestParamInfo<FaultyStart>& info) { return info.param.name; });

const char* const RefusedSettings = "Unable to write to VELKARO.INI.";

// A settings file that refuses every write, as a read-only file or a directory of that name
// does: the start shows the error once and opens the last database all the same.
class RefusedSettingsTest : public StartupTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        RegisterBde();
        NewDatabase("C:\\VK_DB");
        const std::string ini = win16::GetWindowsDirectory() + "\\VELKARO.INI";
        if (GetParam()) {
            WriteSetting("DatabaseName", "C:\\VK_DB", "DATABASE");
            ASSERT_EQ(win16::SetFileAttributes(ini, 1), 0);
        } else {
            // A directory cannot name the last database: none is opened.
            ASSERT_EQ(win16::CreateDirectory(ini), 0);
        }
    }
    bool ReadOnlyFile() const { return GetParam(); }
};

TEST_P(RefusedSettingsTest, StartShowsTheErrorAndQuitStillEndsTheProgram) {
    user.expectMessage(RefusedSettings, mtError, {mbOK}, 0).answer(mrOk);
    Start();
    user.verifyAllConsumed();
    EXPECT_FALSE(Starting);
    EXPECT_FALSE(frmMain->PnlFirstTime->Visible() && ReadOnlyFile());
    if (ReadOnlyFile()) {
        EXPECT_EQ(DatabaseDir, "C:\\VK_DB");
        EXPECT_EQ(frmMain->Menu(), frmMain->MainMenu);
        EXPECT_TRUE(frmMain->mnuLB1Nom1->Visible());
    } else {
        EXPECT_EQ(frmMain->Menu(), frmMain->SecondMenu);
    }

    // Each activation writes the font keys: refused, shown, and the normal cursor comes back.
    Screen->SetCursor(crHourGlass);
    user.expectMessage(RefusedSettings, mtError, {mbOK}, 0).answer(mrOk);
    frmMain->Show();
    user.verifyAllConsumed();
    EXPECT_EQ(Screen->Cursor(), crDefault);

    const std::string stale = TempDir + "~VKR00AB.TMP";
    win16::HFILE handle;
    ASSERT_EQ(win16::DosCreate(stale, handle), 0);
    win16::DosClose(handle);
    user.expectMessage(RefusedSettings, mtError, {mbOK}, 0).answer(mrOk);
    ActionOf(frmMain->mnuQuitter)->trigger();
    user.verifyAllConsumed();
    EXPECT_FALSE(frmMain->Visible());
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(DatabaseDir, "");
    EXPECT_FALSE(frmMain->TBFolder->Active());
    EXPECT_FALSE(win16::FileExists(stale));
}

INSTANTIATE_TEST_SUITE_P(Settings, RefusedSettingsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ReadOnlyFile" : "Directory";
                         });

// The database-error dialog reached from a menu command, answered through real events: the
// menu's action, the real nested loop of the dialog, real keys and clicks on its widgets.
class MenuOpenErrorTest : public StartupTest {
protected:
    void StartWithTwoRecentDatabases() {
        RegisterBde();
        NewDatabase("C:\\VK_DB");
        win16::CreateDirectory("C:\\NOTDB");
        WriteSetting("DatabaseName", "C:\\VK_DB", "DATABASE");
        Start();
        ASSERT_EQ(DatabaseDir, "C:\\VK_DB");
        frmMain->lstLastBases->Add("C:\\NOTDB");
        frmMain->Show();
    }

    // Picks "2 C:\NOTDB" in the File menu; `answer` acts on the dialog once its loop runs.
    void OpenSecondRecentAndAnswer(std::function<void(TfrmErrOpenDb&)> answer) {
        user.letRun<TfrmErrOpenDb>(std::chrono::seconds(10), [answer](TfrmErrOpenDb& d) {
            QTimer::singleShot(0, [&d, answer] { answer(d); });
        });
        ActionOf(frmMain->mnuLB1Nom2)->trigger();
        user.verifyAllConsumed();
    }

    void ExpectNoDatabaseAndTheWindowLive() {
        EXPECT_FALSE(Application->Terminated());
        EXPECT_EQ(DatabaseDir, "");
        EXPECT_EQ(frmMain->Menu(), frmMain->SecondMenu);
        EXPECT_FALSE(frmMain->PanelAllClient->Visible());
        EXPECT_TRUE(frmMain->Visible());
        EXPECT_EQ(Screen->ActiveForm(), frmMain.get());
        EXPECT_EQ(ReadSetting("DatabaseName", "DATABASE"), "");
    }
};

TEST_F(MenuOpenErrorTest, YesByMouseOrAltYLeavesTheWindowWithoutADatabase) {
    const std::vector<std::pair<const char*, std::function<void(TfrmErrOpenDb&)>>> answers = {
        {"mouse on Yes",
         [](TfrmErrOpenDb& d) { QTest::mouseClick(WidgetOf(d.btnOui), Qt::LeftButton); }},
        {"Alt+Y",
         [](TfrmErrOpenDb& d) { QTest::keyClick(WidgetOf(d.btnNon), Qt::Key_Y, Qt::AltModifier); }},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        StartWithTwoRecentDatabases();
        OpenSecondRecentAndAnswer(answer);
        ExpectNoDatabaseAndTheWindowLive();
        // The program goes on: its menus still work.
        ActionOf(frmMain->mnuLB1Nom1)->trigger();
        EXPECT_EQ(DatabaseDir, "C:\\VK_DB");
        TearDown();
    }
}

// Without a database open, a recent entry whose directory has gone: the same dialog, the same
// answer.
TEST_F(MenuOpenErrorTest, AGoneRecentDirectoryWithoutADatabaseOpenEndsWithoutOne) {
    StartWithTwoRecentDatabases();
    ActionOf(frmMain->mnuCloseDatabase)->trigger();
    ASSERT_EQ(DatabaseDir, "");
    ASSERT_EQ(win16::RemoveDirectory("C:\\NOTDB"), 0);
    OpenSecondRecentAndAnswer(
        [](TfrmErrOpenDb& d) { QTest::mouseClick(WidgetOf(d.btnOui), Qt::LeftButton); });
    ExpectNoDatabaseAndTheWindowLive();
}

// The dialog has no close box; the window system may still ask it to close (Alt+F4): that
// counts as no answer, and the command ends without a database.
TEST_F(MenuOpenErrorTest, AskedToCloseByTheWindowSystemItEndsWithoutADatabase) {
    StartWithTwoRecentDatabases();
    OpenSecondRecentAndAnswer([](TfrmErrOpenDb& d) {
        QCloseEvent close;
        QApplication::sendEvent(WidgetOf(&d), &close);
    });
    ExpectNoDatabaseAndTheWindowLive();
}

TEST_F(MenuOpenErrorTest, NoOrEnterOnTheFocusedNoEndsTheProgramWithoutSaving) {
    const std::vector<std::pair<const char*, std::function<void(TfrmErrOpenDb&)>>> answers = {
        {"Enter", [](TfrmErrOpenDb& d) { QTest::keyClick(WidgetOf(d.btnNon), Qt::Key_Return); }},
        {"mouse on No",
         [](TfrmErrOpenDb& d) { QTest::mouseClick(WidgetOf(d.btnNon), Qt::LeftButton); }},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        StartWithTwoRecentDatabases();
        OpenSecondRecentAndAnswer(answer);
        EXPECT_TRUE(Application->Terminated());
        EXPECT_EQ(Application->ExitCode(), 0);
        EXPECT_EQ(ReadSetting("WindowLeft"), "<missing>"); // no closing handler ran
        TearDown();
        Application->ResetForTest();
        Application->SetExeNameForTest("C:\\PROG\\VELKARO");
    }
}

} // namespace
