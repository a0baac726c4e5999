/*
 * Runs the open, close and create commands of the main form through their menu handlers, then
 * checks the open directory, the visible menu and panel, the recent list and the files on disk.
 * Modal dialogs are answered by a ScriptedUser: the answers are queued first, the handler is
 * called next, and verifyAllConsumed comes last. A successful open passes from the directory
 * dialog to the globals, the recent list, its file and the menus. The creation tests also call
 * CreateDatabaseFiles directly, some with hand-made template packs. State such as DatabaseDir,
 * Starting and FirstTime is global, so the order of steps within a test matters.
 */
#include "database_fixture.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/commands/dbcommands.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/forms/erropendb.h"
#include "knowledge_base/forms/getdb.h"
#include "knowledge_base/globals.h"

#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/filectrl.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"
#include "vcl/testing/scripted_user.h"

#include <sqlite3.h>

#include <filesystem>

using Lines = std::vector<std::string>;

class DatabaseCommandsTest : public DatabaseTest {
protected:
    // The directory dialog, answered with dir and OK (or Cancel).
    void ChooseDirectory(ScriptedUser& user, const std::string& dir, const char* caption,
                         bool ok = true) {
        // The script runs when the dialog opens, after this function has returned, hence the
        // capture by value. For caption only the pointer is copied, so the text must live on until
        // then, as string literals do.
        user.onModal<TfrmGetDB>([=](TfrmGetDB& d) {
            EXPECT_EQ(d.Caption(), caption);
            d.DirList->SetDirectory(dir);
            (ok ? d.btnOK : d.btnAnnuler)->Click();
        });
    }
    // The ScriptedUser exists for this call only; tests that script further dialogs create their
    // own afterwards. If the handler throws, verifyAllConsumed is skipped and the exception
    // reaches the test.
    void OpenThroughMenu(const std::string& dir) {
        ScriptedUser user;
        ChooseDirectory(user, dir, "Open database");
        frm->mnuOpenDb2Click(nullptr);
        user.verifyAllConsumed();
    }
    Lines Recent() {
        Lines lines;
        for (int i = 0; i < frm->lstLastBases->Count(); ++i)
            lines.push_back(frm->lstLastBases->Strings(i));
        return lines;
    }
    // Replaces the template pack that CreateDatabaseFiles unpacks.
    void WriteTemplate(const std::string& bytes) { WriteFile(ProgramDir + "DB.BIN", bytes); }
};

TEST_F(DatabaseCommandsTest, OpenShowsTheDatabaseAndRemembersIt) {
    std::string dir = NewDatabase();
    OpenThroughMenu(dir);
    EXPECT_EQ(DatabaseDir, dir);
    EXPECT_TRUE(frm->PanelAllClient->Visible());
    EXPECT_EQ(frm->Menu(), frm->MainMenu);
    EXPECT_EQ(Recent(), (Lines{dir}));
    // The list file holds one path per line, each ended by CR LF, with the newest first.
    EXPECT_EQ(ReadFile(ProgramDir + "VELKARO.LSB"), dir + "\r\n");
    EXPECT_TRUE(frm->mnuLB1Nom1->Visible());
    // A menu caption is the entry's number as access key, a blank and the path. Items without an
    // entry stay hidden, as the second one does here.
    EXPECT_EQ(frm->mnuLB2Nom1->Caption(), "&1 " + dir);
    EXPECT_FALSE(frm->mnuLB1Nom2->Visible());
    EXPECT_TRUE(frm->mnuLB1Tiret->Visible());

    // The same directory again: closed, reopened, still one entry at the top.
    OpenThroughMenu(dir);
    EXPECT_EQ(DatabaseDir, dir);
    EXPECT_EQ(Recent(), (Lines{dir}));
}

// The open database must not be closed before the dialog is confirmed; otherwise Cancel would
// leave DatabaseDir empty.
TEST_F(DatabaseCommandsTest, CancelLeavesTheOpenDatabaseAsItWas) {
    std::string dir = NewDatabase();
    std::string other = NewDatabase("OTHER");
    OpenThroughMenu(dir);
    for (const char* caption : {"Open database", "Create database"}) {
        ScriptedUser user;
        ChooseDirectory(user, other, caption, false);
        if (std::string(caption) == "Open database")
            frm->mnuOpenDb2Click(nullptr);
        else
            frm->mnuCreerDatabase2Click(nullptr);
        user.verifyAllConsumed();
        EXPECT_EQ(DatabaseDir, dir) << caption;
        EXPECT_EQ(frm->Menu(), frm->MainMenu);
    }
}

TEST_F(DatabaseCommandsTest, FailedOpenLeavesNoDatabaseAndTheRecentListAlone) {
    std::string dir = NewDatabase();
    OpenThroughMenu(dir);
    // The directory exists but holds no tables, so choosing it works and opening it fails.
    CreateDir("C:\\NOTADB");
    ScriptedUser user;
    ChooseDirectory(user, "C:\\NOTADB", "Open database");
    user.onModal<TfrmErrOpenDb>([](TfrmErrOpenDb& d) { d.btnOui->Click(); });
    frm->mnuOpenDb2Click(nullptr);
    user.verifyAllConsumed();
    // The previous database was already closed when the open failed, and it is not reopened. The
    // recent list still names it and does not gain the failed directory.
    EXPECT_TRUE(DatabaseDir.empty());
    EXPECT_FALSE(frm->PanelAllClient->Visible());
    EXPECT_EQ(frm->Menu(), frm->SecondMenu);
    EXPECT_EQ(Recent(), (Lines{dir}));
}

TEST_F(DatabaseCommandsTest, NoInTheErrorDialogEndsTheProgramDuringStartUp) {
    CreateDir("C:\\NOTADB");
    Starting = true;
    ScriptedUser user;
    user.onModal<TfrmErrOpenDb>([](TfrmErrOpenDb& d) {
        d.btnNon->Click();
        EXPECT_TRUE(Application->Terminated());
        d.Close(); // the program is ending: the box goes with it
    });
    try {
        // The call is expected to leave by EHalt with exit code 0; returning normally means that
        // the program went on without a database.
        Open("C:\\NOTADB");
        ADD_FAILURE() << "the program went on";
    } catch (const EHalt& halt) {
        EXPECT_EQ(halt.ExitCode, 0);
    }
    // The flag is global, so it is put back after the test.
    Starting = false;
}

TEST_F(DatabaseCommandsTest, RecentListRules) {
    // Blank lines are skipped and the first five of the seven paths are kept, so C:\F and C:\G
    // drop out. Paths are taken as written, including lower case and a closing backslash.
    WriteFile(ProgramDir + "VELKARO.LSB",
              "\r\nc:\\db\\\r\n\r\nC:\\B\r\nC:\\C\r\nC:\\D\r\n\r\nC:\\E\r\nC:\\F\r\nC:\\G\r\n");
    LoadRecentDatabases(*frm);
    EXPECT_EQ(Recent(), (Lines{"c:\\db\\", "C:\\B", "C:\\C", "C:\\D", "C:\\E"}));
    EXPECT_FALSE(frm->mnuLB1Nom1->Visible()); // menus wait for the first open

    // Entry 1 through its menu item, without its backslash.
    std::string dir = NewDatabase();
    // The database must exist before this click, as the entry names its directory in lower case.
    // Opening strips the backslash, and "c:\db" differs from the listed "c:\db\", so it enters at
    // the top as a new entry and pushes out C:\E.
    frm->mnuLB1Nom1Click(nullptr);
    EXPECT_EQ(DatabaseDir, "c:\\db");
    // Only an exact match moves; the sixth entry drops out.
    EXPECT_EQ(Recent(), (Lines{"c:\\db", "c:\\db\\", "C:\\B", "C:\\C", "C:\\D"}));

    // The same path in other letters is another entry.
    OpenThroughMenu(dir);
    EXPECT_EQ(Recent(), (Lines{dir, "c:\\db", "c:\\db\\", "C:\\B", "C:\\C"}));
    EXPECT_EQ(ReadFile(ProgramDir + "VELKARO.LSB"),
              dir + "\r\nc:\\db\r\nc:\\db\\\r\nC:\\B\r\nC:\\C\r\n");
}

// A recent-list file that cannot be written (a directory has its name): the error reaches the
// user, and the database is shown as after any open, its recent entries in the menus and the
// first-time notice gone.
TEST_F(DatabaseCommandsTest, ARecentListThatCannotBeWrittenLeavesTheOpenedFaceWhole) {
    const std::string dir = NewDatabase();
    // With a directory of that name in the way, creating the file fails.
    std::filesystem::create_directory(Host(ProgramDir + "VELKARO.LSB"));
    FirstTime = true;
    frm->PnlFirstTime->Show();
    try {
        OpenThroughMenu(dir);
        ADD_FAILURE() << "the refused write was not reported";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + ProgramDir + "VELKARO.LSB");
    }
    // The error comes from writing the list, yet all of the following must hold: an exception
    // there may not cut short the update of menus, panels and FirstTime.
    EXPECT_EQ(DatabaseDir, dir);
    EXPECT_EQ(frm->Menu(), frm->MainMenu);
    EXPECT_EQ(Recent(), (Lines{dir}));
    EXPECT_TRUE(frm->mnuLB1Nom1->Visible());
    EXPECT_FALSE(frm->PnlFirstTime->Visible());
    EXPECT_FALSE(FirstTime);
}

TEST_F(DatabaseCommandsTest, HelpButtonsOfBothDialogs) {
    ScriptedUser user;
    user.onModal<TfrmGetDB>([&user](TfrmGetDB& d) {
        // The help call is announced just before the button is clicked. Capturing user by
        // reference works because it outlives both dialogs.
        user.expectHelp(hcGetDatabase);
        d.btnAide->Click();
        d.btnAnnuler->Click();
    });
    frm->mnuOpenDb2Click(nullptr);
    CreateDir("C:\\NOTADB");
    user.onModal<TfrmErrOpenDb>([&user](TfrmErrOpenDb& d) {
        user.expectHelp(hcDatabaseNotOpened);
        d.btnAide->Click();
        d.btnOui->Click();
    });
    // Opening directly skips the directory dialog, so the error dialog is the only one scripted.
    Open("C:\\NOTADB");
    user.verifyAllConsumed();
}

TEST_F(DatabaseCommandsTest, CloseShowsTheFaceWithoutDatabase) {
    OpenThroughMenu(NewDatabase());
    frm->mnuCloseDatabaseClick(nullptr);
    EXPECT_TRUE(DatabaseDir.empty());
    EXPECT_FALSE(frm->PanelAllClient->Visible());
    EXPECT_EQ(frm->Menu(), frm->SecondMenu);
}

TEST_F(DatabaseCommandsTest, CreateOverAnExistingDatabase) {
    std::string dir = NewDatabase();
    AddFolder(dir, "Old folder", 0);
    OpenThroughMenu(dir);
    // AnnexDir follows the open database, so this file lands in its ANXFILES directory, where the
    // last check looks for it.
    WriteFile(AnnexDir + "_1234567.TXT", "old annex");
    // Writes OUTLINE.VKO, so that its survival after No and its removal after Yes can both be
    // seen.
    SaveOutlineCache(*frm);

    // The directory is open after either answer: No leaves it open, and Yes ends with the new
    // database open in the same place.
    auto createAnswering = [&](int answer) {
        ScriptedUser user;
        ChooseDirectory(user, dir, "Create database");
        user.expectMessage("Database already exists. Do you want to replace it?", mtConfirmation,
                           TMsgDlgButtons{mbYes, mbNo}, 0)
            .answer(answer);
        frm->mnuCreerDatabase2Click(nullptr);
        user.verifyAllConsumed();
        EXPECT_EQ(DatabaseDir, dir);
    };
    // No: nothing is closed or written.
    createAnswering(mrNo);
    EXPECT_TRUE(FileExists(dir + "\\OUTLINE.VKO"));
    EXPECT_EQ(RowCount(dir, "FOLDER"), 1);

    // Yes: the template replaces the tables, the cache goes, old annex files stay.
    createAnswering(mrYes);
    // The count drops from 1 to 0, and the outline shows the root with its placeholder line, so
    // the tables and the display are both fresh.
    EXPECT_EQ(RowCount(dir, "FOLDER"), 0);
    EXPECT_EQ(Tree(), (Lines{"ROOT", "\t< no topic >"}));
    EXPECT_FALSE(FileExists(dir + "\\OUTLINE.VKO"));
    EXPECT_TRUE(FileExists(dir + "\\ANXFILES\\_1234567.TXT"));
}

TEST_F(DatabaseCommandsTest, CreateWithoutTheTemplateSaysSoAndChangesNothing) {
    std::string dir = NewDatabase();
    OpenThroughMenu(dir);
    DeleteFile(ProgramDir + "DB.BIN");
    ScriptedUser user;
    // No directory dialog is scripted: the missing template is reported before a directory is
    // asked for.
    user.expectMessage("File DB.BIN not found.", mtError, TMsgDlgButtons{mbOK, mbHelp}, hcTemplateMissing)
        .answer(mrOk);
    frm->mnuCreerDatabase2Click(nullptr);
    user.verifyAllConsumed();
    EXPECT_EQ(DatabaseDir, dir);
}

// A copy that crashed in the middle of a change leaves a hot journal beside its table;
// creating a database over it must not let that journal roll old pages into the new table.
TEST_F(DatabaseCommandsTest, CreateOverACrashedCopysJournalGivesEmptyTables) {
    const std::string dir = NewDatabase("OLD");
    // The table needs many more pages than the one-page cache set below, or the update would stay
    // in memory and not reach the file.
    for (int i = 0; i < 300; ++i)
        AddFolder(dir, "Folder number " + std::to_string(i), 0);
    const std::filesystem::path table = Host(dir + "\\FOLDER.DB");
    const std::filesystem::path journal = table.string() + "-journal";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(table.c_str(), &db), SQLITE_OK);
        // A tiny cache makes the change spill to the table file, as a crash mid-way leaves it.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN;"
                               "UPDATE FOLDER SET FolderTitle = FolderTitle || ' changed';",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_TRUE(std::filesystem::exists(journal));
        // The copy is taken while the transaction is open, because ROLLBACK deletes the journal in
        // this mode. It gets its real name back only after the connection is closed, so that
        // SQLite leaves it alone.
        std::filesystem::copy_file(journal, journal.string() + ".keep");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        std::filesystem::rename(journal.string() + ".keep", journal);
    }
    EXPECT_TRUE(CreateDatabaseFiles(dir));
    // Checked before RowCount, because opening the table would make SQLite roll back a hot journal
    // and delete it, hiding that it had been left behind.
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_EQ(RowCount(dir, "FOLDER"), 0);
}

TEST_F(DatabaseCommandsTest, TemplateEntriesAreCopiedByteForByte) {
    // The length is given explicitly because the content holds a zero byte, at which a plain C
    // string would end. The seven bytes are A, CR, LF, B, 1A, 00 and LF; none of them may end or
    // alter the copy.
    std::string content("A\r\nB\x1a\0\n", 7);
    // An entry is a name line, a length line and that many raw bytes, with the next entry
    // following at once. Blanks around name and number are dropped, and a line may end in CR
    // alone. The line of dollar signs ends the pack, so AFTER.DAT is not created, while a length
    // of 0 still creates an empty file.
    WriteTemplate("  ONE.DAT  \r\n7\r\n" + content + "EMPTY.DAT\r\n0\r\nTWO.DAT\r   3\r" +
                  "xyz$$$$$$$$$$$$\r\nAFTER.DAT\r\n1\r\nz");
    CreateDir("C:\\NEW");
    EXPECT_TRUE(CreateDatabaseFiles("C:\\NEW"));
    EXPECT_EQ(ReadFile("C:\\NEW\\ONE.DAT"), content);
    EXPECT_EQ(ReadFile("C:\\NEW\\EMPTY.DAT"), "");
    EXPECT_EQ(ReadFile("C:\\NEW\\TWO.DAT"), "xyz");
    EXPECT_FALSE(FileExists("C:\\NEW\\AFTER.DAT"));
}

TEST_F(DatabaseCommandsTest, DamagedTemplatesRaiseTheDesignedErrors) {
    // A length that cannot be read as a number raises EConvertError; a refused name or an
    // impossible length raises EInOutError. Content cut short is filled up with 1A bytes: length 5
    // with only "ab" left gives "ab" and three of them. Names must be plain file names, without
    // drive, directory or leading slash. As nothing separates content from the next name,
    // "x/etc/OUT.DAT" after length 1 is the byte x followed by the name /etc/OUT.DAT.
    struct Case {
        const char* what;
        std::string pack;
        bool conversionError; // else the input/output error
        std::vector<std::pair<const char*, std::string>> written;
    } cases[] = {
        {"no end line", "A.DAT\r\n2\r\nab", true, {{"A.DAT", "ab"}}},
        {"content cut short", "A.DAT\r\n5\r\nab", true, {{"A.DAT", "ab\x1a\x1a\x1a"}}},
        {"length not a number", "A.DAT\r\ntwo\r\nab", true, {}},
        {"parent directory", "..\\OUT.DAT\r\n1\r\nx$$$$$$$$$$$$\r\n", false, {}},
        {"sub-directory", "SUB\\IN.DAT\r\n1\r\nx$$$$$$$$$$$$\r\n", false, {}},
        {"drive", "C:OUT.DAT\r\n1\r\nx$$$$$$$$$$$$\r\n", false, {}},
        {"absolute", "\\OUT.DAT\r\n1\r\nx$$$$$$$$$$$$\r\n", false, {}},
        {"length beyond the whole template", "A.DAT\r\n1\r\nxB.DAT\r\n2147483647\r\nab", false,
         {{"A.DAT", "x"}}},
        {"written before the refusal stays",
         "A.DAT\r\n1\r\nx/etc/OUT.DAT\r\n1\r\ny$$$$$$$$$$$$\r\n",
         false,
         {{"A.DAT", "x"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own directory, C:\T1 to C:\T9, so files left by one cannot satisfy
        // the checks of another.
        std::string dir = "C:\\T" + std::to_string(++n);
        CreateDir(dir);
        WriteTemplate(c.pack);
        if (c.conversionError)
            EXPECT_THROW(CreateDatabaseFiles(dir), EConvertError) << c.what;
        else
            EXPECT_THROW(CreateDatabaseFiles(dir), EInOutError) << c.what;
        // Entries unpacked before the error stay on disk; nothing is rolled back.
        for (const auto& [name, bytes] : c.written)
            EXPECT_EQ(ReadFile(dir + "\\" + name), bytes) << c.what;
        // From C:\T4 the name ..\OUT.DAT would end up as C:\OUT.DAT, so a refusal that came only
        // after writing would show here.
        for (const char* outside : {"C:\\OUT.DAT", "C:\\T\\IN.DAT", "C:\\PROG\\OUT.DAT"})
            EXPECT_FALSE(FileExists(outside)) << c.what;
    }
}
