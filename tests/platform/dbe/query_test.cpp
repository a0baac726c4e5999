/*
 * Checks that a TQuery turns SQL text with named parameters into a read-only result set. Each test
 * builds its query over the same four KEYWORD rows, sets the parameter values, opens it and
 * compares the rows or the error kind. Parameters are found when the text changes, so they can be
 * set before Open; new values are given between Close and the next Open.
 */
#include "fixture.h"

using dbetest::DbeTest;

namespace {

class QueryTest : public DbeTest {
protected:
    void SetUp() override {
        // The base set-up comes first because Open works on the database it prepares. The order of
        // the rows matters too: the tests expect matches in the order written, such as red before
        // blue for topic 1.
        DbeTest::SetUp();
        auto kw = Open("KEYWORD");
        AddKeywords(*kw, {{1, "red"}, {2, "Red"}, {1, "blue"}, {3, "it's"}});
    }

    // The query is handed back closed, with its parameters not yet given a value; the caller sets
    // them and calls Open.
    std::unique_ptr<TQuery> Query(std::initializer_list<const char*> lines) {
        auto q = std::make_unique<TQuery>(nullptr);
        q->SetDatabaseName(db);
        for (const char* line : lines)
            q->SQL().Add(line);
        return q;
    }
};

TEST_F(QueryTest, IntegerAndStringParametersOfTheProgramsQueries) {
    auto byTopic = Query({"SELECT * FROM KEYWORD", "     WHERE KeywordTopicKey = :Param1"});
    ASSERT_EQ(byTopic->Params().Count(), 1);
    byTopic->Params()[0].SetAsInteger(1);
    byTopic->Open();
    EXPECT_EQ(byTopic->RecordCount(), 2);
    EXPECT_EQ(Walk(*byTopic, "KeywordTitle"), (std::vector<std::string>{"red", "blue"}));
    byTopic->Close();
    // The lower-case name finds the parameter written as Param1, so the lookup ignores case.
    byTopic->ParamByName("param1").SetAsInteger(3);
    byTopic->Open();
    EXPECT_EQ(Walk(*byTopic, "KeywordTitle"), (std::vector<std::string>{"it's"}));

    auto byTitle = Query({"SELECT * FROM KEYWORD", "     WHERE KeywordTitle = :Param1"});
    byTitle->ParamByName("Param1").SetAsString("red");
    byTitle->Open();
    // Topics 1 and 2 both match since the title comparison ignores case: "red" also finds the row
    // stored as "Red".
    EXPECT_EQ(Walk(*byTitle, "KeywordTopicKey"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(QueryTest, ParameterTextIsBoundNeverSpliced) {
    auto q = Query({"SELECT * FROM KEYWORD WHERE KeywordTitle = :Param1"});
    for (const char* value : {"it's", "x' OR '1'='1", "'; DELETE FROM KEYWORD; --"}) {
        SCOPED_TRACE(value);
        q->Close();
        q->ParamByName("Param1").SetAsString(value);
        q->Open();
        // Only the first value is a stored title. Pasted into the text, the second would make the
        // condition true for all four rows; the row count after the loop shows that the DELETE in
        // the third did not run.
        EXPECT_EQ(q->RecordCount(), std::string(value) == "it's" ? 1 : 0);
    }
    EXPECT_EQ(Open("KEYWORD")->RecordCount(), 4);
}

TEST_F(QueryTest, ColonsInsideQuotesAreNoParameters) {
    auto q =
        Query({"SELECT ':x' AS a, \":y\" AS b -- :z", "FROM KEYWORD WHERE KeywordTopicKey = :k"});
    // Of the four colons only :k counts: :x and :y stand in quotes and :z in a comment. That
    // comment ends with its line, so the two lines must stay separate for :k to be seen.
    ASSERT_EQ(q->Params().Count(), 1);
    EXPECT_EQ(q->Params()[0].Name(), "k");
}

TEST_F(QueryTest, FailuresAreEngineErrors) {
    struct Case {
        const char* sql;
        TDbeError kind;
    } cases[] = {
        {"SELECT * FROM KEYWORD WHERE KeywordTopicKey = :Param1", TDbeError::SqlError}, // no value
        {"SELECT * FROM NOSUCH", TDbeError::TableNotFound},
        {"SELEC nonsense", TDbeError::SqlError},
        {"DELETE FROM KEYWORD", TDbeError::SqlError}, // queries only read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        auto q = Query({c.sql});
        try {
            q->Open();
            ADD_FAILURE() << "opened";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.Kind(), c.kind) << e.Message();
        }
        EXPECT_FALSE(q->Active());
    }
    EXPECT_EQ(Open("KEYWORD")->RecordCount(), 4);
}

TEST_F(QueryTest, ResultIsReadOnlyAndChangingTheTextClosesIt) {
    auto q = Query({"SELECT KeywordTitle FROM KEYWORD"});
    q->Open();
    EXPECT_THROW(q->Edit(), EDBEngineError);
    EXPECT_THROW(q->Insert(), EDBEngineError);
    EXPECT_EQ(q->State(), dsBrowse);
    // Adding a line both closes the open result and scans the text again, which takes the
    // parameter count from 0 to 1.
    q->SQL().Add("WHERE KeywordTopicKey = :p");
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(q->Params().Count(), 1);
}

} // namespace
