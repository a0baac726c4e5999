/*
 * Checks how a data-aware memo exchanges its lines with the TopicMemo field of the current row.
 * The data source is the switch: the fixture enables it just around a transfer, so that moving
 * through the table at other times neither fills the memo nor writes from it.
 */
#include "fixture.h"

#include "dbe/dbctrls.h"
#include "string_lists.h"

using dbetest::DbeTest;

namespace {

class MemoTest : public DbeTest {
protected:
    void SetUp() override {
        DbeTest::SetUp();
        topic = Open("TOPIC", "ixTopicTitle");
        source_.SetDataSet(topic.get());
        source_.SetEnabled(false);
        memo.SetDataSource(&source_);
        memo.SetDataField("TopicMemo");
    }

    // Inserts a topic whose memo lines reach the data-aware memo as the program copies them:
    // saved to a file by one string list and loaded from it by the memo's lines.
    void AddTopic(const std::string& title, const std::vector<std::string>& lines) {
        TStringList source;
        for (const auto& line : lines)
            source.Add(line);
        source.SaveToFile("C:\\LINES.TXT");
        // Enabled before Insert, so that the memo follows the new row and Post takes its lines
        // into the field.
        source_.SetEnabled(true);
        topic->Insert();
        topic->FieldByName("TopicTitle").SetAsString(title);
        memo.Lines().LoadFromFile("C:\\LINES.TXT");
        topic->Post();
        source_.SetEnabled(false);
    }

    std::vector<std::string> LinesOf(const std::string& title) {
        source_.SetEnabled(true);
        // FindKey searches the index the table was opened with, ixTopicTitle, so the title alone
        // finds the row.
        EXPECT_TRUE(topic->FindKey({title}));
        std::vector<std::string> out = ::LinesOf(memo.Lines());
        source_.SetEnabled(false);
        return out;
    }

    std::unique_ptr<TTable> topic;
    TDataSource source_{nullptr};
    TDBMemo memo{nullptr};
};

TEST_F(MemoTest, LinesMoveBetweenTheRowAndTheMemo) {
    AddTopic("one", {"first line", "", "third\tline \xe9"});
    AddTopic("two", {"other"});
    EXPECT_EQ(LinesOf("one"), (std::vector<std::string>{"first line", "", "third\tline \xe9"}));
    EXPECT_EQ(LinesOf("two"), std::vector<std::string>{"other"});
    ASSERT_TRUE(topic->FindKey({std::string("one")}));
    // In the field the lines are joined by CR LF with none after the last, and the empty line
    // survives as two pairs in a row.
    EXPECT_EQ(topic->FieldByName("TopicMemo").AsString(), "first line\r\n\r\nthird\tline \xe9");
}

TEST_F(MemoTest, ADisabledSourceShowsNothingAndWritesNothing) {
    AddTopic("one", {"kept"});
    ASSERT_TRUE(topic->FindKey({std::string("one")}));
    EXPECT_EQ(memo.Lines().Count(), 0);
    topic->Edit();
    // Changes the memo while the source is off; Post must not carry this text into the row.
    memo.SetCaption("not written");
    topic->Post();
    EXPECT_EQ(LinesOf("one"), std::vector<std::string>{"kept"});
}

TEST_F(MemoTest, AnEditWithoutChangingTheMemoLeavesTheField) {
    AddTopic("one", {"kept"});
    source_.SetEnabled(true);
    ASSERT_TRUE(topic->FindKey({std::string("one")}));
    topic->Edit();
    topic->FieldByName("TopicTitle").SetAsString("renamed");
    topic->Post();
    source_.SetEnabled(false);
    EXPECT_EQ(LinesOf("renamed"), std::vector<std::string>{"kept"});
}

TEST_F(MemoTest, OneMegabyteRoundTrip) {
    std::vector<std::string> lines;
    size_t size = 0;
    for (int i = 0; size < 1024 * 1024; ++i) {
        lines.push_back("line " + std::to_string(i) + " of a long text");
        // Adds 2 for the CR LF that separates lines in the field.
        size += lines.back().size() + 2;
    }
    AddTopic("big", lines);
    EXPECT_EQ(LinesOf("big"), lines);
}

} // namespace
