/*
 * Checks that memo text passes both ways between a table row and a data-aware memo. Text set as
 * the memo's caption during an insert reaches the field by Post, and finding a row fills the
 * memo's lines. The source stays disabled except where a helper or test enables it, so it must be
 * on before the row is inserted or sought and off only after the post or read.
 */
#include "fixture.h"

#include "dbe/dbctrls.h"

using dbetest::DbeTest;

namespace {

class MemoTest : public DbeTest {
protected:
    void SetUp() override {
        DbeTest::SetUp();
        topic = Open("TOPIC", "ixTopicTitle");
        source.SetDataSet(topic.get());
        source.SetEnabled(false);
        memo.SetDataSource(&source);
        memo.SetDataField("TopicMemo");
    }

    // Inserts a topic whose memo text (lines joined by CR LF) goes through the data-aware memo.
    void AddTopic(const std::string& title, const std::vector<std::string>& lines) {
        std::string text;
        // Breaks go between lines only, so the last line has none after it.
        for (size_t i = 0; i < lines.size(); ++i)
            text += (i ? "\r\n" : "") + lines[i];
        source.SetEnabled(true);
        topic->Insert();
        topic->FieldByName("TopicTitle").SetAsString(title);
        memo.SetCaption(text);
        topic->Post();
        source.SetEnabled(false);
    }

    std::vector<std::string> LinesOf(const std::string& title) {
        source.SetEnabled(true);
        // A missing title is recorded but does not stop the helper: ASSERT_TRUE needs a void
        // function.
        EXPECT_TRUE(topic->FindKey({title}));
        std::vector<std::string> out;
        for (int i = 0; i < memo.Lines().Count(); ++i)
            out.push_back(memo.Lines()[i]);
        source.SetEnabled(false);
        return out;
    }

    // Members are destroyed in reverse order, so the memo goes before the source and the source
    // before the table it points to.
    std::unique_ptr<TTable> topic;
    TDataSource source{nullptr};
    TDBMemo memo{nullptr};
};

TEST_F(MemoTest, LinesMoveBetweenTheRowAndTheMemo) {
    AddTopic("one", {"first line", "", "third\tline \xe9"});
    AddTopic("two", {"other"});
    EXPECT_EQ(LinesOf("one"), (std::vector<std::string>{"first line", "", "third\tline \xe9"}));
    EXPECT_EQ(LinesOf("two"), std::vector<std::string>{"other"});
    ASSERT_TRUE(topic->FindKey({std::string("one")}));
    // The empty middle line shows in the field as two CR LF pairs in a row.
    EXPECT_EQ(topic->FieldByName("TopicMemo").AsString(), "first line\r\n\r\nthird\tline \xe9");
}

TEST_F(MemoTest, ADisabledSourceShowsNothingAndWritesNothing) {
    AddTopic("one", {"kept"});
    ASSERT_TRUE(topic->FindKey({std::string("one")}));
    EXPECT_EQ(memo.Lines().Count(), 0);
    topic->Edit();
    // The row is in edit here, so only the disabled source keeps this text out of the field.
    memo.SetCaption("not written");
    topic->Post();
    EXPECT_EQ(LinesOf("one"), std::vector<std::string>{"kept"});
}

TEST_F(MemoTest, AnEditWithoutChangingTheMemoLeavesTheField) {
    AddTopic("one", {"kept"});
    source.SetEnabled(true);
    ASSERT_TRUE(topic->FindKey({std::string("one")}));
    topic->Edit();
    topic->FieldByName("TopicTitle").SetAsString("renamed");
    topic->Post();
    source.SetEnabled(false);
    // The lookup uses the new title, as the post changed the indexed field.
    EXPECT_EQ(LinesOf("renamed"), std::vector<std::string>{"kept"});
}

TEST_F(MemoTest, OneMegabyteRoundTrip) {
    std::vector<std::string> lines;
    size_t size = 0;
    for (int i = 0; size < 1024 * 1024; ++i) {
        lines.push_back("line " + std::to_string(i) + " of a long text");
        // The 2 counts each line's CR LF.
        size += lines.back().size() + 2;
    }
    AddTopic("big", lines);
    EXPECT_EQ(LinesOf("big"), lines);
}

} // namespace
