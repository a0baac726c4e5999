/*
 * Provokes failures in table access and checks which kind of EDBEngineError each one raises and
 * what still works afterwards. The failures come from spoiled host files, names that do not exist,
 * a duplicate key and a file that may not grow. Those that show on opening go through OpenFails;
 * the others catch the exception around the step that fails. The last test checks the opposite,
 * that stale lock files cause no error.
 */
#include "fixture.h"

#include "dbe/private/connection.h"

using dbetest::DbeTest;

namespace {

class ErrorTest : public DbeTest {
protected:
    // The kind of EDBEngineError that opening `table` raises.
    TDbeError OpenFails(const std::string& table, const std::string& index = "") {
        TTable t(nullptr);
        t.SetDatabaseName(db);
        t.SetTableName(table);
        t.SetIndexName(index);
        try {
            t.Open();
        } catch (const EDBEngineError& e) {
            EXPECT_FALSE(t.Active());
            EXPECT_FALSE(e.Message().empty());
            return e.Kind();
        }
        // Reached only if the table opened. The failure is recorded here, and General is returned
        // just to give the function a value.
        ADD_FAILURE() << table << " opened";
        return TDbeError::General;
    }
};

TEST_F(ErrorTest, TableFilesThatCannotBeUsed) {
    std::string sqliteHeader = "SQLite format 3";
    // The SQLite signature is 16 bytes: these 15 characters and a zero byte, which is added apart
    // because building the string from the literal stops at its terminator.
    sqliteHeader += '\0';
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> spoil;
        TDbeError kind;
    } cases[] = {
        {"missing", [](const std::string& p) { std::filesystem::remove(p); },
         TDbeError::TableNotFound},
        {"text file", [](const std::string& p) { dbetest::WriteFile(p, "not a table at all\r\n"); },
         TDbeError::NotATable},
        {"empty file", [](const std::string& p) { dbetest::WriteFile(p, ""); },
         TDbeError::NotATable},
        {"another program's database",
         [](const std::string& p) { dbe::CreateTableFile(p, "OTHER", "CREATE TABLE OTHER (x)"); },
         TDbeError::NotATable},
        {"header then garbage",
         [&](const std::string& p) {
             dbetest::WriteFile(p, sqliteHeader + std::string(5000, '\x7f'));
         },
         TDbeError::NotATable},
        {"pages overwritten",
         [](const std::string& p) {
             std::string bytes = dbetest::ReadFile(p);
             // The first 100 bytes are the SQLite file header. Leaving them intact keeps the file
             // recognisable as a table, so the error is Damaged and not NotATable.
             for (size_t i = 100; i < bytes.size(); ++i)
                 bytes[i] = '\x5a';
             dbetest::WriteFile(p, bytes);
         },
         TDbeError::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables are made anew for each case, so that one case does not depend on the damage
        // done by the one before.
        dbetest::MakeDatabase(db);
        c.spoil(Host("TOPIC.DB"));
        EXPECT_EQ(OpenFails("TOPIC"), c.kind);
        // The other tables of the directory still open.
        EXPECT_EQ(Open("FOLDER")->RecordCount(), 0);
    }
}

TEST_F(ErrorTest, TruncatedTableIsDamagedNotACrash) {
    {
        // The inner block closes the table before its file is cut. The 300 long titles make it
        // larger than 8192 bytes, so halving it removes pages that are in use.
        auto t = Open("TOPIC");
        Session->StartTransaction(db);
        for (int i = 0; i < 300; ++i)
            AddTopics(*t, {"topic " + std::to_string(i) + std::string(30, 'x')});
        Session->Commit(db);
    }
    std::string bytes = dbetest::ReadFile(Host("TOPIC.DB"));
    ASSERT_GT(bytes.size(), 8192u);
    dbetest::WriteFile(Host("TOPIC.DB"), bytes.substr(0, bytes.size() / 2));
    TTable t(nullptr);
    t.SetDatabaseName(db);
    t.SetTableName("TOPIC");
    t.SetIndexName("ixTopicTitle");
    try {
        t.Open();
        // Damage may show on opening or only when a missing page is read, so the walk in index
        // order and the jump to the last row are inside the try as well.
        for (t.First(); !t.Eof(); t.Next()) {
        }
        t.Last();
        ADD_FAILURE() << "a damaged table read through";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Kind(), TDbeError::Damaged) << e.Message();
    }
    t.Close();
    EXPECT_FALSE(t.Active());
}

TEST_F(ErrorTest, MissingIndex) {
    EXPECT_EQ(OpenFails("TOPIC", "ixNoSuchIndex"), TDbeError::IndexNotFound);
    EXPECT_EQ(OpenFails("TOPIC", "ixFolderTitle"), TDbeError::IndexNotFound); // another table's
}

TEST_F(ErrorTest, KeyViolationOnAUniqueIndexLeavesTheRowInInsert) {
    auto annex = Open("ANNEX");
    annex->Append();
    annex->FieldByName("AnnexInternalName").SetAsString("_1234567.TXT");
    annex->Post();
    annex->Append();
    // Differs from the first name only in the case of its extension, so the unique index must
    // ignore case to refuse it.
    annex->FieldByName("AnnexInternalName").SetAsString("_1234567.txt");
    try {
        annex->Post();
        ADD_FAILURE();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Kind(), TDbeError::KeyViolation) << e.Message();
    }
    // The refused row stays in insert state until Cancel drops it, so a caller could still correct
    // the key and post again.
    EXPECT_EQ(annex->State(), dsInsert);
    annex->Cancel();
    EXPECT_EQ(annex->RecordCount(), 1);
}

TEST_F(ErrorTest, FullDiskIsReportedAndLosesNothingWritten) {
    auto topic = Open("TOPIC");
    AddTopics(*topic, {"before"});
    auto connection = dbe::Connection::Existing(db);
    ASSERT_TRUE(connection);
    // The file may not grow any more: as if the disk were full.
    connection->Exec("PRAGMA \"TOPIC\".max_page_count = 1", dbe::Op::Write, "TOPIC");
    try {
        topic->Append();
        topic->FieldByName("TopicTitle").SetAsString("big");
        topic->FieldByName("TopicMemo").SetAsString(std::string(200000, 'm'));
        topic->Post();
        ADD_FAILURE();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Kind(), TDbeError::DiskFull) << e.Message();
    }
    // Cancel gives up the failed row, and Refresh reads the table again, so the walk shows what
    // the file really holds.
    topic->Cancel();
    topic->Refresh();
    EXPECT_EQ(dbetest::DbeTest::Walk(*topic, "TopicTitle"), std::vector<std::string>{"before"});
}

TEST_F(ErrorTest, MissingDatabaseDirectory) {
    // Replaces the directory that SetUp filled with one that was never made; the error is the same
    // as for a missing table file.
    db = "C:\\NODB";
    EXPECT_EQ(OpenFails("TOPIC"), TDbeError::TableNotFound);
}

TEST_F(ErrorTest, LockFilesDoNotMatter) {
    for (const char* name : {"PDOXUSRS.NET", "PDOXUSRS.LCK", "PARADOX.LCK"})
        dbetest::WriteFile(Host(name), "stale");
    // The table has to open beside the stale files, and later writes must go on after they are
    // deleted while it is still open.
    auto t = Open("TOPIC");
    AddTopics(*t, {"x"});
    for (const char* name : {"PDOXUSRS.NET", "PDOXUSRS.LCK", "PARADOX.LCK"})
        std::filesystem::remove(Host(name));
    AddTopics(*t, {"y"});
    EXPECT_EQ(t->RecordCount(), 2);
}

} // namespace
