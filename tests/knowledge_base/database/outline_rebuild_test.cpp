/*
 * Checks how folder and topic rows become outline text, without a database. OrderChildren puts the
 * rows in tree order with a depth for each, and RebuildText turns that into lines indented by one
 * space per level, asking a callback for the titles. The helper Rebuild chains the two for the
 * hand-written cases. For random tables, the order is compared with that of a slow reference
 * working on lists of text keys. The remaining tests cover those keys, the comparison of two
 * outlines and the splitting of text into lines.
 */
#include "knowledge_base/database/outline_rebuild.h"

#include "vcl/sysutils.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

// The rebuild order as the quadratic list scans produce it, kept as the oracle for the
// linear version.
struct ReferenceOrder {
    // list1 holds the rows not placed yet and list2 the placed ones in tree order. list3 runs
    // parallel to list2 and holds the depth of each entry.
    std::vector<std::string> list1, list2;
    std::vector<int32_t> list3;
    int32_t depth = 0;

    // Places the children of one parent: first its topics, then each folder followed at once by
    // everything below it. A row leaves list1 when it is placed, so none is placed twice and the
    // recursion ends even on cycles.
    void Children(int32_t parentKey) {
        ++depth;
        int32_t key, parent, kind;
        // The position advances only past rows that stay, because erasing moves the next row into
        // the current place.
        for (size_t pos = 0; pos < list1.size();) {
            ParseNodeKey(list1[pos], key, parent, kind);
            if (parent == parentKey && kind == 1) {
                list2.push_back(list1[pos]);
                list1.erase(list1.begin() + pos);
                list3.push_back(depth);
            } else {
                ++pos;
            }
        }
        for (size_t pos = 0; pos < list1.size();) {
            ParseNodeKey(list1[pos], key, parent, kind);
            if (parent == parentKey && kind == 0) {
                list2.push_back(list1[pos]);
                list1.erase(list1.begin() + pos);
                list3.push_back(depth);
                Children(key);
                // The recursive call may have erased rows on either side of this position, so the
                // scan starts over. Rows passed before are simply passed again.
                pos = 0;
            } else {
                ++pos;
            }
        }
        --depth;
    }
};

OrderedRows Reference(const std::vector<NodeRow>& rows) {
    ReferenceOrder ref;
    for (const NodeRow& r : rows)
        ref.list1.push_back(MakeNodeKey(r.key, r.parent, r.kind));
    // Key 0 is the root. What is still in list1 afterwards cannot be reached from it and is left
    // out of the result.
    ref.Children(0);
    OrderedRows out;
    for (const std::string& entry : ref.list2) {
        NodeRow r;
        ParseNodeKey(entry, r.key, r.parent, r.kind);
        out.rows.push_back(r);
    }
    out.depths = ref.list3;
    return out;
}

NodeRow F(int32_t key, int32_t parent) {
    return {key, parent, kKindFolder};
}
NodeRow T(int32_t key, int32_t parent) {
    return {key, parent, kKindTopic};
}

// Titles "F<key>" and "T<key>", with the given rows gone.
std::vector<std::string> Rebuild(const std::vector<NodeRow>& rows, std::vector<NodeRow> gone = {}) {
    // Lives outside the callback because a pointer to it is returned. The next call overwrites it,
    // so a title must be used before another one is asked for.
    std::string title;
    auto titleOf = [&](int32_t kind, int32_t key) -> const std::string* {
        // A null result tells RebuildText that the row no longer exists.
        for (const NodeRow& g : gone)
            if (g.kind == kind && g.key == key) return nullptr;
        title = std::string(kind == kKindFolder ? "F" : "T") + std::to_string(key);
        return &title;
    };
    std::string text = RebuildText(OrderChildren(rows), titleOf);
    std::vector<std::string> lines;
    // Each line has to end in CRLF, the last one too: the step of 2 passes over that pair.
    for (size_t start = 0, end; start < text.size(); start = end + 2) {
        end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

} // namespace

TEST(NodeKey, RoundTripsAndFormats) {
    // The text form is key/parent%kind. The smallest 32-bit value is written as -2147483647 - 1
    // because 2147483648 does not fit an int literal.
    struct Case {
        int32_t key, parent, kind;
        const char* text;
    } cases[] = {
        {12, 0, 0, "12/0%0"},
        {7, 12, 1, "7/12%1"},
        {-5, 2147483647, 1, "-5/2147483647%1"},
        {-2147483647 - 1, -1, 0, "-2147483648/-1%0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeNodeKey(c.key, c.parent, c.kind), c.text);
        int32_t key, parent, kind;
        ParseNodeKey(c.text, key, parent, kind);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(parent, c.parent);
        EXPECT_EQ(kind, c.kind);
    }
}

TEST(NodeKey, MalformedKeysAreConversionErrors) {
    int32_t key, parent, kind;
    // Covers missing parts, swapped separators, a letter, an empty kind, and a parent one above
    // the largest 32-bit value.
    for (const char* bad : {"", "12", "12/0", "12%0/1", "a/0%0", "1/0%", "1/2147483648%0"})
        EXPECT_THROW(ParseNodeKey(bad, key, parent, kind), EConvertError) << bad;
}

TEST(Rebuild, EmptyDatabaseIsRootWithPlaceholder) {
    EXPECT_EQ(Rebuild({}), (std::vector<std::string>{"ROOT", " < no topic >"}));
}

TEST(Rebuild, TopicsFirstThenFoldersInTableOrderWithPlaceholders) {
    // Folder 1 (under root) holds topic 10 and folder 2 (empty); folder 3 is empty and last.
    std::vector<NodeRow> rows{F(1, 0), F(3, 0), F(2, 1), T(10, 1), T(11, 0), T(12, 0)};
    // T11 and T12 come ahead of the folders although their rows are last in the table. F1 is
    // finished with all its content before F3 begins.
    EXPECT_EQ(Rebuild(rows), (std::vector<std::string>{
                                 "ROOT",
                                 " T11",
                                 " T12",
                                 " F1",
                                 "  T10",
                                 "  F2",
                                 "   < no topic >",
                                 " F3",
                                 "  < no topic >",
                             }));
}

TEST(Rebuild, EmptyFolderFollowedBySiblingAndDeeperEmptyFolders) {
    // The step from F3 at level 3 back to F4 at level 1 must not lose F3's placeholder at level 4.
    // F4 is empty and last, so no later row follows to trigger its own.
    std::vector<NodeRow> rows{F(1, 0), F(2, 1), F(3, 2), F(4, 0)};
    EXPECT_EQ(Rebuild(rows), (std::vector<std::string>{
                                 "ROOT",
                                 " F1",
                                 "  F2",
                                 "   F3",
                                 "    < no topic >",
                                 " F4",
                                 "  < no topic >",
                             }));
}

TEST(Rebuild, OrphansAndCyclesAreDropped) {
    // 5 names a parent that does not exist, 6 and 7 name each other, 8 lies below 6.
    std::vector<NodeRow> rows{F(5, 99), F(6, 7), F(7, 6), T(20, 6), F(8, 6), T(21, 5), T(22, 0)};
    // Topics 20 and 21 vanish together with the folders that hold them.
    EXPECT_EQ(Rebuild(rows), (std::vector<std::string>{"ROOT", " T22"}));
}

TEST(Rebuild, RowsGoneSinceCollectionShowAsQuestionMarks) {
    std::vector<NodeRow> rows{F(1, 0), T(10, 1)};
    // The places are settled before titles are looked up, so a vanished row keeps its line and its
    // level. Folder 1 gets no placeholder, as its child still counts.
    EXPECT_EQ(Rebuild(rows, {F(1, 0), T(10, 1)}),
              (std::vector<std::string>{"ROOT", " ?????", "  ?????"}));
}

TEST(Rebuild, DeepChainKeepsEveryLevel) {
    std::vector<NodeRow> rows;
    for (int32_t k = 1; k <= 50; ++k)
        rows.push_back(F(k, k - 1));
    std::vector<std::string> lines = Rebuild(rows);
    // ROOT, 50 folders and one placeholder make 52 lines, and each line's index equals its level.
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[50], std::string(50, ' ') + "F50");
    EXPECT_EQ(lines[51], std::string(51, ' ') + "< no topic >");
}

TEST(Rebuild, OrderMatchesTheListScansOnRandomTables) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 300; ++round) {
        int folders = rng() % 30, topics = rng() % 40;
        std::vector<NodeRow> rows;
        // Parents may be missing, the row itself, or form cycles; keys may repeat.
        auto parent = [&] { return static_cast<int32_t>(rng() % (folders + 3)) - 1; };
        // Key 0 can occur too. Such a folder below the root shares the root's key, so the root
        // folders still unplaced end up below it, and both versions must agree on that.
        for (int i = 0; i < folders; ++i)
            rows.push_back(F(static_cast<int32_t>(rng() % (folders + 2)), parent()));
        for (int i = 0; i < topics; ++i)
            rows.push_back(T(i + 1, parent()));
        // Mixes kinds and keys, so that table order differs from key order.
        std::shuffle(rows.begin(), rows.end(), rng);
        OrderedRows fast = OrderChildren(rows), slow = Reference(rows);
        ASSERT_EQ(fast.rows, slow.rows) << "round " << round;
        ASSERT_EQ(fast.depths, slow.depths) << "round " << round;
    }
}

TEST(OutlineLinesAgree, SameLinesInAnyOrderAgreeOneChangeDoesNot) {
    std::vector<std::string> rebuilt{"ROOT",      "\tNotes",  "\tRecipes",
                                     "\t\tBread", "\tTravel", "\t\t< no topic >"};
    std::vector<std::string> cache{"ROOT",     "\tRecipes",        "\t\tBread",
                                   "\tTravel", "\t\t< no topic >", "\tNotes"};
    EXPECT_TRUE(OutlineLinesAgree(rebuilt, cache));

    std::vector<std::string> renamed = cache;
    renamed[1] = "\tRecipe";
    EXPECT_FALSE(OutlineLinesAgree(rebuilt, renamed));

    std::vector<std::string> recased = cache;
    // Case is ignored for sorting but not for comparing, so this line lands in the same place and
    // still differs.
    recased[1] = "\trecipes";
    EXPECT_FALSE(OutlineLinesAgree(rebuilt, recased));

    std::vector<std::string> added = cache;
    added.push_back("\tExtra");
    EXPECT_FALSE(OutlineLinesAgree(rebuilt, added));

    // Lines equal apart from case keep their first order in the sorted lists.
    EXPECT_TRUE(
        OutlineLinesAgree({"ROOT", "\tx", "\tab", "\tAB"}, {"ROOT", "\tab", "\tAB", "\tx"}));
    // Both hold the same lines, but "ab" and "AB" tie in the sort and keep their given order, so
    // position by position they differ.
    EXPECT_FALSE(OutlineLinesAgree({"ROOT", "\tab", "\tAB"}, {"ROOT", "\tAB", "\tab"}));

    std::vector<std::string> moved = cache;
    moved[2] = "\tBread"; // same text, other level
    EXPECT_FALSE(OutlineLinesAgree(rebuilt, moved));
}

TEST(SplitTextLines, LineEndsAsAStringListReadsThem) {
    using Lines = std::vector<std::string>;
    // CR, LF and CRLF each end one line, so "b\r\r\nc" holds an empty line between b and c, and a
    // final line end adds no further line. Byte 1A ends the text. Its literal is split because the
    // following c would otherwise be read as part of the hex escape.
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\nb\r\r\nc", {"a", "", "b", "", "c"}},
        {"a\r\nb\x1a"
         "c\r\n",
         {"a", "b"}},
        {"\tx\r\n\r\n", {"\tx", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text;
}
