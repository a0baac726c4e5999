// A copy killed at each step of a change where files and rows part, and a commit that fails
// after the cache was written: the next open shows the tree of the tables, every annex row
// has its file and no file is left that no row names. And no message box of a change keeps
// the write lock while it waits for the user.

#include "consistency.h"
#include "editing_fixture.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/move.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/forms/gestfolder.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

#include <QProcess>

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <sqlite3.h>

using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

namespace {

bool Holds(const Lines& tree, const std::string& title) {
    for (const std::string& line : tree)
        if (line.find_first_not_of('\t') != std::string::npos &&
            line.substr(line.find_first_not_of('\t')) == title)
            return true;
    return false;
}

// A connection of its own to one table file of dir, as another program would open it.
class RawTable {
public:
    RawTable(const std::string& hostFile) { sqlite3_open(hostFile.c_str(), &db_); }
    ~RawTable() { sqlite3_close(db_); }
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

// ROOT: Notes, Recipes (Soup with two annexes and a keyword, Bread), Empty; the cache saved
// by the program, so that the next open trusts it.
class KilledChanges : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        OpenSample();
        AddAnnexRow(AddSoupKeywordAndAnnex(), "_2000002.TXT", "B.TXT", "Second", "second annex");
        MakeFile("C:\\SRC\\A.TXT", "a new annex");
        Reopen();
        SaveOutlineCache(*frm);
        tree = Tree();
        CloseDatabase(*frm);
    }

    // The copy runs the command and dies at the step; then this copy opens the database.
    void KillAt(const std::string& command, const std::string& step) {
        QProcess copy;
        copy.start(VK_CRASH_COPY_EXE, {"once", QString::fromStdString(dir),
                                       QString::fromStdString(command),
                                       QString::fromStdString(step)});
        ASSERT_TRUE(copy.waitForFinished(60000));
        ASSERT_EQ(copy.exitStatus(), QProcess::CrashExit)
            << "the copy never reached " << step << ": "
            << copy.readAllStandardError().toStdString();
        Open(dir);
        ASSERT_FALSE(DatabaseDir.empty());
        EXPECT_THAT(Inconsistencies(*frm), IsEmpty());
        CloseDatabase(*frm);
        Open(dir);
    }

    Lines tree;
};

TEST_F(KilledChanges, BeforeTheCommitNothingOfTheChangeRemains) {
    const Lines files{"_1000001.TXT", "_2000002.TXT"};
    const struct {
        const char* command;
        const char* step;
    } cases[] = {
        {"add-topic", "annex copied"},  // a new annex file, no row yet
        {"add-topic", "cache placed"},  // the new cache in place, rows not committed
        {"delete-topic", "cache placed"}, // rows deleted in the transaction, files kept
        {"delete-folder", "cache placed"},
        {"remove-annex", "cache placed"},
        {"move", "cache placed"}, // same lines at other places: only the old cache will do
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " killed at " + c.step);
        const std::string before = Snapshot();
        KillAt(c.command, c.step);
        EXPECT_EQ(Tree(), tree); // the committed cache, its sibling order included
        EXPECT_EQ(AnnexFiles(), files);
        EXPECT_EQ(Snapshot(), before);
        CloseDatabase(*frm);
    }
}

TEST_F(KilledChanges, AfterTheCommitTheChangeStandsWhole) {
    KillAt("add-topic", "committed");
    EXPECT_TRUE(Holds(Tree(), "Stew"));
    EXPECT_EQ(AnnexFiles().size(), 3u);
    CloseDatabase(*frm);

    // Dead after the first of the two annex files of the deleted topic went: the other goes
    // at the next open.
    KillAt("delete-topic", "annex removed");
    EXPECT_FALSE(Holds(Tree(), "Soup"));
    EXPECT_EQ(AnnexFiles().size(), 1u); // Stew's
    EXPECT_TRUE(Rows("ANNEX", {"AnnexTitle"}) == Lines{"Recipe card"});
}

TEST_F(KilledChanges, LeftoversOfADeadSaveAreMendedAtOpen) {
    // What only a dead copy leaves: a half-written cache, an annex put aside by an older
    // version, and the list of a command's annex files, one of them an unfinished copy. An
    // annex file of an older database unpacked here, and a file of someone else, stay.
    WriteFile(dir + "\\OUTLINE.VKO.~4242-0.tmp", "ROOT\r\n\tHalf");
    MakeFile(dir + "\\ANXFILES\\~VKD0001.TMP", "put aside");
    MakeFile(dir + "\\ANXFILES\\_7777777.TXT", "half copied");
    WriteFile(dir + "\\~VKA12AB.LST", "_7777777.TXT\r\n_1000001.TXT\r\n..\\OUTLINE.VKO\r\n");
    MakeFile(dir + "\\ANXFILES\\_5555555.TXT", "older database");
    MakeFile(dir + "\\ANXFILES\\README.TXT", "mine");
    Open(dir);
    EXPECT_EQ(AnnexFiles(), (Lines{"README.TXT", "_1000001.TXT", "_2000002.TXT", "_5555555.TXT"}));
    EXPECT_FALSE(FileExists(dir + "\\~VKA12AB.LST"));
    EXPECT_FALSE(std::filesystem::exists(Host(dir + "\\OUTLINE.VKO.~4242-0.tmp")));
    EXPECT_EQ(Tree(), tree);
}

TEST_F(KilledChanges, ACommitThatFailsAfterTheCacheWritePutsTheCacheBack) {
    Open(dir);
    const std::string before = Snapshot();
    Select("Soup");
    ConfirmDelTopic = false;
    const int savedTimeout = Session->BusyTimeout();
    Session->SetBusyTimeout(200);
    {
        // A reader that does not let go: the commit waits for it, then fails.
        RawTable reader(Host(dir + "\\ENVIRNMT.DB"));
        ASSERT_EQ(reader.Exec("BEGIN; SELECT * FROM ENVIRNMT;"), SQLITE_OK);
        EXPECT_ANY_THROW(frm->mnuSupprimerArticleClick(nullptr));
        reader.Exec("COMMIT");
    }
    Session->SetBusyTimeout(savedTimeout);
    EXPECT_EQ(Tree(), tree);
    EXPECT_EQ(Snapshot(), before);
    Reopen();
    EXPECT_EQ(Tree(), tree);
    EXPECT_THAT(Inconsistencies(*frm), IsEmpty());
}

// Whether another program could take the write lock at the moment a message box is shown.
class LockProbe : public ScriptedUser {
public:
    explicit LockProbe(std::string hostFile) : hostFile_(std::move(hostFile)) {}
    int Message(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                int helpContext) override {
        RawTable other(hostFile_);
        lockFree_.push_back(other.Exec("BEGIN IMMEDIATE") == SQLITE_OK);
        other.Exec("ROLLBACK");
        return ScriptedUser::Message(text, type, buttons, helpContext);
    }
    std::vector<bool> lockFree_;

private:
    std::string hostFile_;
};

TEST_F(KilledChanges, MessagesOfAChangeWaitForTheUserWithoutTheLock) {
    Open(dir);
    ASSERT_TRUE(DeleteRowBehind("TOPIC", "ixTopicTitle", "Soup"));
    ASSERT_TRUE(DeleteRowBehind("FOLDER", "ixFolderTitle", "Empty"));
    ASSERT_TRUE(DeleteRowBehind("TOPIC", "ixTopicTitle", "Notes"));
    ConfirmDelTopic = ConfirmMoveItem = false;
    LockProbe probe(Host(dir + "\\FOLDER.DB"));
    const auto folderTitle = [&] {
        probe.onModal<TfrmGestFolder>([](TfrmGestFolder& d) {
            d.txtTitle->SetText("Full");
            d.btnOK->Click();
        });
    };
    const struct {
        const char* what;
        std::function<void()> dialog; // what comes before the change
        std::function<void()> run;
        const char* message;
    } cases[] = {
        {"delete topic", nullptr,
         [&] {
             Select("Soup");
             frm->mnuSupprimerArticleClick(nullptr);
         },
         "Cannot access topic."},
        {"modify folder", folderTitle,
         [&] {
             Select("Empty");
             frm->mnuModifyFolderClick(nullptr);
         },
         "The Folder you want to modify doesn't exist."},
        {"move", nullptr,
         [&] {
             MoveOutlineItem(*frm, FindOutlineItem(*frm, "Notes"),
                             FindOutlineItem(*frm, "Recipes"));
         },
         "Cannot access source topic."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        probe.lockFree_.clear();
        if (c.dialog) c.dialog();
        probe.expectMessage(c.message, mtError, {mbOK, mbHelp}, 0).answer(mrOk);
        c.run();
        probe.verifyAllConsumed();
        EXPECT_EQ(probe.lockFree_, std::vector<bool>{true});
    }
}
