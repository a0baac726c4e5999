#include "fixture.h"

#include <sqlite3.h>

using dbetest::DbeTest;
using Strings = std::vector<std::string>;

namespace {

class TableTest : public DbeTest {};

TEST_F(TableTest, AutonumberedKeysStartAtOneAndAreNeverReused) {
    auto t = Open("TOPIC");
    EXPECT_EQ(AddTopics(*t, {"a", "b", "c"}), (std::vector<int>{1, 2, 3}));
    t->Last();
    t->Delete();
    EXPECT_EQ(AddTopics(*t, {"d"}), (std::vector<int>{4}));
}

// A long integer field holds 32 bits: a wider value that the file holds is read whole as text
// and refused as an integer, never cut to another key.
TEST_F(TableTest, IntegersWiderThan32BitsInTheFileAreRefusedNotWrapped) {
    struct Case {
        const char* stored;
        bool fits;
    } cases[] = {
        {"2147483647", true},   {"-2147483648", true}, {"2147483648", false},
        {"-2147483649", false}, {"4294967296", false}, {"4294967297", false},
    };
    {
        sqlite3* file = nullptr;
        ASSERT_EQ(sqlite3_open(Host("FOLDER.DB").c_str(), &file), SQLITE_OK);
        for (const auto& c : cases) {
            const std::string sql = std::string("INSERT INTO FOLDER (FolderParent, FolderTitle) "
                                                "VALUES (") +
                                    c.stored + ", '" + c.stored + "')";
            EXPECT_EQ(sqlite3_exec(file, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(file);
    }
    auto t = Open("FOLDER");
    t->First();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_FALSE(t->Eof());
        EXPECT_EQ(t->FieldByName("FolderParent").AsString(), c.stored);
        if (c.fits)
            EXPECT_EQ(std::to_string(t->FieldByName("FolderParent").AsInteger()), c.stored);
        else
            EXPECT_THROW(t->FieldByName("FolderParent").AsInteger(), EConvertError);
        t->Next();
    }
}

TEST_F(TableTest, WalksEveryIndexInOrderThenByRowId) {
    auto t = Open("KEYWORD");
    // (topic, keyword) in the order written
    std::vector<std::pair<int, std::string>> rows = {{3, "beta"},  {1, "Alpha"}, {2, "alpha"},
                                                     {1, "gamma"}, {2, "ALPHA"}, {1, "beta"}};
    AddKeywords(*t, rows);
    struct Case {
        const char* index;
        const char* field;
        Strings forward;
    } cases[] = {
        {"", "KeywordTitle", {"beta", "Alpha", "alpha", "gamma", "ALPHA", "beta"}},
        // NOCASE: the three alphas are one key, kept in the order they were written
        {"ixKwTitle", "KeywordTitle", {"Alpha", "alpha", "ALPHA", "beta", "beta", "gamma"}},
        {"ixKwTitleAndTopic", "KeywordTopicKey", {"1", "2", "2", "1", "3", "1"}},
        {"ixKwTopicKey", "KeywordTitle", {"Alpha", "gamma", "beta", "alpha", "ALPHA", "beta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        t->SetIndexName(c.index);
        EXPECT_EQ(Walk(*t, c.field), c.forward);
        Strings backward;
        for (t->Last(); !t->Bof(); t->Prior())
            backward.push_back(t->FieldByName(c.field).AsString());
        EXPECT_EQ(backward, Strings(c.forward.rbegin(), c.forward.rend()));
    }
}

TEST_F(TableTest, LongWalksCrossManyBatchesWithoutLosingRows) {
    auto t = Open("TOPIC", "ixTopicTitle");
    Strings titles;
    for (int i = 0; i < 1500; ++i)
        titles.push_back("T" + std::to_string(100000 + (i * 7919) % 1500));
    Session->StartTransaction(db);
    AddTopics(*t, titles);
    Session->Commit(db);
    Strings walked = Walk(*t, "TopicTitle");
    Strings sorted = titles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(walked, sorted);
    EXPECT_EQ(t->RecordCount(), 1500);
}

TEST_F(TableTest, BofAndEofFollowTheClassLibrary) {
    auto t = Open("TOPIC");
    EXPECT_TRUE(t->Bof());
    EXPECT_TRUE(t->Eof());
    EXPECT_TRUE(t->IsEmpty());
    AddTopics(*t, {"a", "b"});
    t->First();
    EXPECT_TRUE(t->Bof());
    EXPECT_FALSE(t->Eof());
    t->Prior();
    EXPECT_TRUE(t->Bof());
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "a");
    t->Next();
    t->Next();
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "b"); // stays on the last row
    t->Last();
    EXPECT_TRUE(t->Eof());
    EXPECT_FALSE(t->Bof());
}

TEST_F(TableTest, KeySearchesOnEveryIndex) {
    auto kw = Open("KEYWORD");
    AddKeywords(*kw, {{5, "Zeta"}, {7, "Eta"}, {5, "Eta"}, {9, "zeta"}});
    struct Case {
        const char* index;
        std::vector<TTable::KeyValue> key;
        bool found;
        int topic; // KeywordTopicKey of the row found
    } cases[] = {
        {"ixKwTitle", {std::string("Eta")}, true, 7},  // first of the key, by row id
        {"ixKwTitle", {std::string("ZETA")}, true, 5}, // without regard to case
        {"ixKwTitle", {std::string("Zet")}, false, 0}, // no prefix match
        {"ixKwTitleAndTopic", {std::string("eta"), 5}, true, 5},
        {"ixKwTitleAndTopic", {std::string("zeta"), 7}, false, 0},
        {"ixKwTopicKey", {9}, true, 9},
        {"ixKwTopicKey", {8}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        kw->SetIndexName(c.index);
        kw->First();
        kw->SetKey();
        std::vector<std::string> fields = kw->IndexFieldNames();
        for (size_t i = 0; i < c.key.size(); ++i) {
            if (auto* s = std::get_if<std::string>(&c.key[i])) {
                kw->FieldByName(fields[i]).SetAsString(*s);
            } else {
                kw->FieldByName(fields[i]).SetAsInteger(std::get<std::int32_t>(c.key[i]));
            }
        }
        ASSERT_EQ(kw->GotoKey(), c.found);
        EXPECT_EQ(kw->State(), dsBrowse);
        if (c.found) {
            EXPECT_EQ(kw->FieldByName("KeywordTopicKey").AsInteger(), c.topic);
        }
    }
}

TEST_F(TableTest, FindKeyOnThePrimaryIndexAndAFailedSearchKeepsThePosition) {
    auto t = Open("TOPIC");
    AddTopics(*t, {"one", "two", "three"});
    EXPECT_TRUE(t->FindKey({2}));
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "two");
    EXPECT_FALSE(t->FindKey({42}));
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "two");
    t->Next();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "three");
}

// A lookup followed by a walk over its key reads on past the row in the same query, as far as
// the walks before needed; a run longer or shorter than the ones before must still be walked
// whole, and a walk back from it must reach the run before.
TEST_F(TableTest, WalksFromLookupsCoverRunsOfEveryLength) {
    auto kw = Open("KEYWORD", "ixKwTitle");
    const int lengths[] = {3, 70, 1, 20, 0, 70};
    std::vector<std::pair<int, std::string>> rows;
    for (int k = 0; k < 6; ++k)
        for (int n = 0; n < lengths[k]; ++n)
            rows.push_back({k * 100 + n, "k" + std::to_string(k)});
    Session->StartTransaction(db);
    AddKeywords(*kw, rows);
    Session->Commit(db);
    for (int k : {0, 1, 2, 1, 3, 4, 5, 0, 5, 2, 2, 1}) {
        const std::string key = "k" + std::to_string(k);
        SCOPED_TRACE(key);
        if (!kw->FindKey({key})) {
            EXPECT_EQ(lengths[k], 0);
            continue;
        }
        int walked = 0;
        for (; !kw->Eof() && kw->FieldByName("KeywordTitle").AsString() == key; kw->Next()) {
            EXPECT_EQ(kw->FieldByName("KeywordTopicKey").AsInteger(), k * 100 + walked);
            ++walked;
        }
        EXPECT_EQ(walked, lengths[k]);
    }
    ASSERT_TRUE(kw->FindKey({std::string("k3")}));
    kw->Prior();
    EXPECT_EQ(kw->FieldByName("KeywordTitle").AsString(), "k2");
    kw->Prior();
    EXPECT_EQ(kw->FieldByName("KeywordTopicKey").AsInteger(), 169);
}

// A lookup reads no further than the row past its key: a walk on beyond its run, to the end
// of the table, must still see every row once, in order, and walk back across the runs.
TEST_F(TableTest, AWalkFromALookupGoesOnPastItsRunToTheEndAndBack) {
    auto kw = Open("KEYWORD", "ixKwTitle");
    std::vector<std::pair<int, std::string>> rows;
    for (int n = 0; n < 5; ++n) rows.push_back({n, "a"});
    for (int n = 0; n < 300; ++n) rows.push_back({100 + n, "b"});
    for (int n = 0; n < 2; ++n) rows.push_back({1000 + n, "c"});
    Session->StartTransaction(db);
    AddKeywords(*kw, rows);
    Session->Commit(db);
    struct Case {
        const char* key;
        size_t from; // the index in rows of the run's first row
    };
    for (const Case c : {Case{"c", 305}, Case{"a", 0}, Case{"b", 5}, Case{"c", 305}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(kw->FindKey({std::string(c.key)}));
        size_t at = c.from;
        for (; !kw->Eof(); kw->Next(), ++at) {
            ASSERT_LT(at, rows.size());
            EXPECT_EQ(kw->FieldByName("KeywordTopicKey").AsInteger(), rows[at].first);
        }
        EXPECT_EQ(at, rows.size());
        for (size_t back = rows.size(); back-- > 0 && !kw->Bof(); kw->Prior())
            EXPECT_EQ(kw->FieldByName("KeywordTopicKey").AsInteger(), rows[back].first);
    }
}

// Field names are found whole and without regard to case, whatever their length: names that
// share their first eight or sixteen characters, or are a prefix of another, stay apart.
TEST_F(TableTest, FieldNamesMatchWholeAtEveryLength) {
    auto annex = Open("ANNEX");
    auto kw = Open("KEYWORD");
    const struct {
        TTable* table;
        const char* asked;
        const char* found; // null: no such field
    } cases[] = {
        {kw.get(), "KEYWORDTITLE", "KeywordTitle"},
        {kw.get(), "keywordtopickey", "KeywordTopicKey"},
        {kw.get(), "KeywordT", nullptr},
        {kw.get(), "KeywordTitl", nullptr},
        {kw.get(), "KeywordTitleX", nullptr},
        {kw.get(), "", nullptr},
        {annex.get(), "annexoriginalname", "AnnexOriginalName"},
        {annex.get(), "AnnexOriginalNam", nullptr},
        {annex.get(), "AnnexOriginalNameX", nullptr},
        {annex.get(), "AnnexInternalName", "AnnexInternalName"},
        {annex.get(), "AnnexTitle", "AnnexTitle"},
        {annex.get(), "AnnexTopicKey", "AnnexTopicKey"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        if (c.found)
            EXPECT_EQ(c.table->FieldByName(c.asked).FieldName(), c.found);
        else
            EXPECT_THROW(c.table->FieldByName(c.asked), EDBEngineError);
    }
}

TEST_F(TableTest, ChangingTheIndexKeepsTheCurrentRow) {
    auto t = Open("TOPIC");
    AddTopics(*t, {"delta", "alpha", "charlie", "bravo"});
    ASSERT_TRUE(t->FindKey({3})); // charlie
    t->SetIndexName("ixTopicTitle");
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "charlie");
    t->Next();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "delta");
    t->Prior();
    t->Prior();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "bravo");
    t->SetIndexName("");
    t->Next();
    EXPECT_TRUE(t->Eof()); // bravo (4) is last by key
    t->Prior();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "charlie");
    EXPECT_THROW(t->SetIndexName("ixNoSuch"), EDBEngineError);
    EXPECT_EQ(t->IndexName(), "");
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "charlie");
}

TEST_F(TableTest, PositionsAfterPostCancelAndDelete) {
    auto t = Open("TOPIC", "ixTopicTitle");
    AddTopics(*t, {"b", "d", "f"});
    // A posted insert becomes the current row, in index order.
    t->Insert();
    t->FieldByName("TopicTitle").SetAsString("e");
    t->Post();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "e");
    t->Next();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "f");
    // Cancelling an insert goes back to the row it started from.
    t->Insert();
    t->FieldByName("TopicTitle").SetAsString("a");
    t->Cancel();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "f");
    EXPECT_EQ(t->RecordCount(), 4);
    // An edit that changes the key moves the row in the index.
    ASSERT_TRUE(t->FindKey({std::string("b")}));
    t->Edit();
    t->FieldByName("TopicTitle").SetAsString("g");
    t->Post();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "g");
    t->Prior();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "f");
    // A cancelled edit leaves the row as it was.
    t->Edit();
    t->FieldByName("TopicTitle").SetAsString("zzz");
    t->Cancel();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "f");
    // Delete moves to the next row; deleting the last row moves back and sets Eof.
    ASSERT_TRUE(t->FindKey({std::string("e")}));
    t->Delete();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "f");
    t->Last();
    t->Delete();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "f");
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(Walk(*t, "TopicTitle"), (Strings{"d", "f"}));
}

TEST_F(TableTest, DeletingEveryRowInAKeyLoop) {
    auto kw = Open("KEYWORD", "ixKwTopicKey");
    AddKeywords(*kw, {{4, "k"}, {2, "k"}, {4, "k"}, {4, "k"}, {3, "k"}});
    kw->First();
    int deleted = 0;
    while (kw->FindKey({4})) {
        kw->Delete();
        ++deleted;
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(Walk(*kw, "KeywordTopicKey"), (Strings{"2", "3"}));
}

TEST_F(TableTest, FieldsConvertAndCutStrings) {
    auto t = Open("TOPIC");
    t->Append();
    t->FieldByName("TopicTitle").SetAsString(std::string(50, 'x'));
    t->FieldByName("TopicHasAnnex").SetAsBoolean(true);
    t->FieldByName("TopicFolderKey").SetAsString("12");
    t->Post();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), std::string(40, 'x'));
    EXPECT_TRUE(t->FieldByName("TopicHasAnnex").AsBoolean());
    EXPECT_EQ(t->FieldByName("TopicHasAnnex").AsString(), "True");
    EXPECT_EQ(t->FieldByName("TopicFolderKey").AsInteger(), 12);
    EXPECT_EQ(t->FieldByName("TopicKey").DataType(), ftAutoInc);
    EXPECT_EQ(t->FieldByName("TopicMemo").DataType(), ftMemo);
    EXPECT_EQ(t->FieldByName("topictitle").Size(), 40);
    EXPECT_THROW(t->FieldByName("NoSuchField"), EDBEngineError);
    EXPECT_THROW(t->FieldByName("TopicTitle").SetAsString("browse"), EDBEngineError);
}

TEST_F(TableTest, AnsiTextIsStoredAsUtf8AndComesBackUnchanged) {
    auto t = Open("TOPIC", "ixTopicTitle");
    const std::string ansi = "Caf\xe9 \x80"; // e acute and the euro sign in Windows-1252
    AddTopics(*t, {ansi});
    t->First();
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), ansi);
    EXPECT_TRUE(t->FindKey({std::string("CAF\xe9 \x80")}));
    // The title index folds only A-Z: capital E acute is another letter.
    EXPECT_FALSE(t->FindKey({std::string("caf\xc9 \x80")}));
    EXPECT_NE(dbetest::ReadFile(Host("TOPIC.DB")).find("Caf\xc3\xa9 \xe2\x82\xac"),
              std::string::npos);
}

TEST_F(TableTest, RefreshSeesRowsWrittenByAnotherTable) {
    auto reader = Open("TOPIC");
    auto writer = Open("TOPIC");
    AddTopics(*writer, {"first"});
    reader->Refresh();
    EXPECT_EQ(reader->FieldByName("TopicTitle").AsString(), "first");
    writer->First();
    writer->Edit();
    writer->FieldByName("TopicTitle").SetAsString("changed");
    writer->Post();
    reader->Refresh();
    EXPECT_EQ(reader->FieldByName("TopicTitle").AsString(), "changed");
    writer->Delete();
    reader->Refresh();
    EXPECT_TRUE(reader->IsEmpty());
}

TEST_F(TableTest, EditOnAnEmptyTableInserts) {
    auto env = Open("ENVIRNMT");
    env->Delete();
    ASSERT_TRUE(env->IsEmpty());
    env->Edit();
    EXPECT_EQ(env->State(), dsInsert);
    env->FieldByName("UpdateCount").SetAsInteger(1);
    env->Post();
    EXPECT_EQ(env->RecordCount(), 1);
}

} // namespace

namespace {

TEST_F(TableTest, MemoFieldKeepsLineEndsAndLongTexts) {
    std::string big;
    for (int i = 0; big.size() < 1024 * 1024; ++i)
        big += "line " + std::to_string(i) + "\t\xe9\r\n";
    for (const std::string& memo : {std::string("a\r\n\r\nb\r\n"), std::string("\r\n"), big}) {
        auto t = Open("TOPIC");
        t->Append();
        t->FieldByName("TopicMemo").SetAsString(memo);
        t->Post();
        t->Close();
        t->Open();
        t->Last();
        EXPECT_EQ(t->FieldByName("TopicMemo").AsString(), memo);
    }
}

} // namespace

namespace {

TEST_F(TableTest, EditingARowThatWasDeletedMeanwhileFailsAndReleasesTheLock) {
    auto mine = Open("TOPIC");
    auto other = Open("TOPIC");
    AddTopics(*other, {"a", "b"});
    mine->Refresh();
    ASSERT_EQ(mine->FieldByName("TopicTitle").AsString(), "a");
    other->First();
    other->Delete();
    try {
        mine->Edit();
        ADD_FAILURE() << "edited a deleted row";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Kind(), TDbeError::RecordDeleted) << e.Message();
    }
    EXPECT_EQ(mine->State(), dsBrowse);
    EXPECT_EQ(mine->FieldByName("TopicTitle").AsString(), "b");
    // No lock is left behind: a read transaction may start.
    Session->StartReadTransaction(db);
    Session->Commit(db);
}

} // namespace

namespace {

TEST_F(TableTest, MovingAwayPostsAChangedRowAndDropsAnUntouchedOne) {
    auto t = Open("TOPIC", "ixTopicTitle");
    AddTopics(*t, {"m"});
    t->Append();
    t->FieldByName("TopicTitle").SetAsString("a");
    t->First(); // posts
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(t->FieldByName("TopicTitle").AsString(), "a");
    t->Insert();
    t->Last(); // nothing assigned: cancelled
    EXPECT_EQ(t->RecordCount(), 2);
    t->Edit();
    t->FieldByName("TopicTitle").SetAsString("z");
    t->SetKey(); // posts the edit, then key mode
    t->FieldByName("TopicTitle").SetAsString("z");
    EXPECT_TRUE(t->GotoKey());
    EXPECT_EQ(Walk(*t, "TopicTitle"), (Strings{"a", "z"}));
}

} // namespace
