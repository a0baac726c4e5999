/*
 * Runs the session's transaction calls against FOLDER, TOPIC and ENVIRNMT and checks the row
 * counts, table states and files that result. The tables are separate objects that share one
 * Session and one database, so a transaction or write lock taken through one of them affects the
 * others. The last test works on the SQLite file itself, beneath the table layer.
 */
#include "fixture.h"

#include <sqlite3.h>

using dbetest::DbeTest;

namespace {

class TransactionTest : public DbeTest {};

TEST_F(TransactionTest, RollbackUndoesEveryTableAndCommitKeepsThem) {
    auto folder = Open("FOLDER");
    auto topic = Open("TOPIC");
    auto env = Open("ENVIRNMT");
    // The rollback pass goes first. It must leave nothing behind, so the commit pass then expects
    // a count of 1 and not 2.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        Session->StartTransaction(db);
        EXPECT_TRUE(Session->InTransaction(db));
        folder->Append();
        folder->FieldByName("FolderTitle").SetAsString("F");
        folder->Post();
        AddTopics(*topic, {"T"});
        env->Edit();
        env->FieldByName("UpdateCount")
            .SetAsInteger(env->FieldByName("UpdateCount").AsInteger() + 1);
        env->Post();
        commit ? Session->Commit(db) : Session->Rollback(db);
        EXPECT_FALSE(Session->InTransaction(db));
        for (TTable* t : {folder.get(), topic.get(), env.get()})
            t->Refresh();
        EXPECT_EQ(folder->RecordCount(), commit ? 1 : 0);
        EXPECT_EQ(topic->RecordCount(), commit ? 1 : 0);
        EXPECT_EQ(env->FieldByName("UpdateCount").AsInteger(), commit ? 1 : 0);
    }
}

TEST_F(TransactionTest, MisuseIsRefused) {
    auto env = Open("ENVIRNMT");
    EXPECT_THROW(Session->Commit(db), EDBEngineError);
    Session->StartTransaction(db);
    EXPECT_THROW(Session->StartTransaction(db), EDBEngineError);
    Session->Commit(db);
    Session->StartReadTransaction(db);
    EXPECT_THROW(env->Edit(), EDBEngineError);
    // The refused Edit leaves the table browsing, so nothing has to be cancelled before the
    // commit.
    EXPECT_EQ(env->State(), dsBrowse);
    Session->Commit(db);
    env->Edit(); // fine again
    env->Cancel();
}

TEST_F(TransactionTest, CancelledEditKeepsAnotherTablesPost) {
    auto env = Open("ENVIRNMT");
    auto topic = Open("TOPIC");
    env->Edit(); // takes the write lock
    AddTopics(*topic, {"kept"});
    env->Cancel(); // releases it without losing the topic
    topic->Refresh();
    EXPECT_EQ(topic->RecordCount(), 1);
}

TEST_F(TransactionTest, NetFileDirRefusesAMissingDirectory) {
    Session->SetNetFileDir(db);
    EXPECT_EQ(Session->NetFileDir(), db);
    try {
        Session->SetNetFileDir("C:\\NOWHERE");
        // Reached when the call returns without throwing, which fails the test.
        ADD_FAILURE();
    } catch (const EDBEngineError&) {
    }
    EXPECT_EQ(Session->NetFileDir(), db);
    Session->SetNetFileDir("");
}

} // namespace

namespace {

// Databases may lie on network shares, where WAL does not work: a file that was switched to
// WAL by someone else is put back into rollback-journal mode when it is opened.
TEST_F(TransactionTest, TableFilesStayInRollbackJournalMode) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(Host("TOPIC.DB").c_str(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // SQLite cannot take a file out of WAL while another connection holds it open, so this one
    // closes first.
    sqlite3_close(raw);
    {
        auto t = Open("TOPIC");
        AddTopics(*t, {"x"});
        // Checked while the table is still open, because SQLite deletes the -wal file when the
        // last connection closes.
        EXPECT_FALSE(std::filesystem::exists(Host("TOPIC.DB-wal")));
    }
    std::string header = dbetest::ReadFile(Host("TOPIC.DB")).substr(0, 20);
    EXPECT_EQ(header[18], 1); // file format: legacy (rollback journal), not 2 (WAL)
    EXPECT_EQ(header[19], 1);
}

} // namespace
