/*
 * Checks an outline model whose items are numbered from 1 in pre-order under a hidden root with
 * index 0. Fixed cases on one small tree pin down numbering, navigation, refused calls, expansion,
 * selection and clicks. Long random runs then apply the same edits to the model and to a plain
 * list of levels and texts, or compare the list of shown items with one worked out from the
 * folders above. Both runs use fixed seeds, so a failing step comes back on the next run.
 */
#include "counting_outline.h"
#include "vcl/outline_model.h"

#include "vcl/sysutils.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// R
//   a
//     a1
//     a2
//   b
//   c
const char* const kTree = "R\r\n\ta\r\n\t\ta1\r\n\t\ta2\r\n\tb\r\n\tc\r\n";

// One edit applied to a freshly loaded kTree, where R is 1, a 2, a1 3, a2 4, b 5 and c 6, with the
// text it must save afterwards.
struct EditCase {
    const char* name;
    std::function<void(TOutlineModel&)> edit;
    std::string saved;
    // Item that must carry text "c" afterwards: checks that everything behind is renumbered.
    int indexOfC;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class Renumbering : public testing::TestWithParam<EditCase> {};

TEST_P(Renumbering, ItemsBehindTheChangeFollow) {
    TOutlineModel outline;
    outline.LoadFromText(kTree);
    // Taken before the edit and read after it, so the node object itself must survive and learn
    // its new index. No case may delete c.
    TOutlineNode& c = outline.Items(6);
    GetParam().edit(outline);
    EXPECT_EQ(outline.SaveToText(), GetParam().saved);
    EXPECT_EQ(c.Index(), GetParam().indexOfC);
    EXPECT_EQ(outline.Items(GetParam().indexOfC).Text(), "c");
}

// Targets are numbers from before the move. When a goes under 6, its three items leave first, c
// drops to 3 and a comes back as 4. oaInsert puts the item in front of the target, oaAdd behind
// the target's last sibling, and oaAddChild behind its last child, with 0 meaning top level. The
// case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Renumbering,
    testing::Values(
        EditCase{"InsertBeforeFolder", [](TOutlineModel& o) { EXPECT_EQ(o.Insert(2, "n"), 2); },
                 "R\r\n\tn\r\n\ta\r\n\t\ta1\r\n\t\ta2\r\n\tb\r\n\tc\r\n", 7},
        EditCase{"AddSiblingGoesLast", [](TOutlineModel& o) { EXPECT_EQ(o.Add(3, "n"), 5); },
                 "R\r\n\ta\r\n\t\ta1\r\n\t\ta2\r\n\t\tn\r\n\tb\r\n\tc\r\n", 7},
        EditCase{"AddChildToLeaf", [](TOutlineModel& o) { EXPECT_EQ(o.AddChild(5, "n"), 6); },
                 "R\r\n\ta\r\n\t\ta1\r\n\t\ta2\r\n\tb\r\n\t\tn\r\n\tc\r\n", 7},
        EditCase{"DeleteTakesSubtree", [](TOutlineModel& o) { o.Delete(2); }, "R\r\n\tb\r\n\tc\r\n",
                 3},
        EditCase{"MoveFolderLastChildKeepsSubtree",
                 [](TOutlineModel& o) { o.Items(2).MoveTo(6, oaAddChild); },
                 "R\r\n\tb\r\n\tc\r\n\t\ta\r\n\t\t\ta1\r\n\t\t\ta2\r\n", 3},
        EditCase{"MoveInsertBeforeEarlierItem",
                 [](TOutlineModel& o) { o.Items(6).MoveTo(3, oaInsert); },
                 "R\r\n\ta\r\n\t\tc\r\n\t\ta1\r\n\t\ta2\r\n\tb\r\n", 3},
        EditCase{"MoveDownwardInsertBefore",
                 [](TOutlineModel& o) { o.Items(2).MoveTo(6, oaInsert); },
                 "R\r\n\tb\r\n\ta\r\n\t\ta1\r\n\t\ta2\r\n\tc\r\n", 6},
        EditCase{"MoveAddAsLastSibling", [](TOutlineModel& o) { o.Items(3).MoveTo(5, oaAdd); },
                 "R\r\n\ta\r\n\t\ta2\r\n\tb\r\n\tc\r\n\ta1\r\n", 5},
        EditCase{"MoveOutToTopLevel", [](TOutlineModel& o) { o.Items(2).MoveTo(0, oaAddChild); },
                 "R\r\n\tb\r\n\tc\r\na\r\n\ta1\r\n\ta2\r\n", 3},
        EditCase{"MoveBeforeItselfChangesNothing",
                 [](TOutlineModel& o) { o.Items(2).MoveTo(2, oaInsert); }, kTree, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutlineModel, NavigationOfItems) {
    TOutlineModel outline;
    outline.LoadFromText(kTree);
    const TOutlineNode& root = outline.Items(1);
    EXPECT_EQ(root.GetFirstChild(), 2);
    // Children are given and returned as item numbers, not positions: after 2 comes 5, because a1
    // and a2 lie between them. -1 means there is none.
    EXPECT_EQ(root.GetNextChild(2), 5);
    EXPECT_EQ(root.GetNextChild(6), -1);
    EXPECT_EQ(root.GetPrevChild(5), 2);
    EXPECT_EQ(root.GetLastChild(), 6);
    EXPECT_EQ(outline.Items(6).GetFirstChild(), -1);
    EXPECT_TRUE(outline.Items(2).HasItems());
    EXPECT_FALSE(outline.Items(3).HasItems());
    EXPECT_EQ(outline.Items(4).Parent()->Index(), 2);
    EXPECT_EQ(outline.Items(0).GetFirstChild(), 1);
}

TEST(OutlineModel, WrongUseRaisesOutlineError) {
    TOutlineModel outline;
    outline.LoadFromText(kTree);
    EXPECT_THROW(outline.Items(7), EOutlineError);
    EXPECT_THROW(outline.Items(-1), EOutlineError);
    EXPECT_THROW(outline.Delete(0), EOutlineError);
    EXPECT_THROW(outline.SetSelectedItem(7), EOutlineError);
    // Item 3 lies inside item 2, so this would put a folder into itself. Inserting an item before
    // itself is no error, as the table above shows.
    EXPECT_THROW(outline.Items(2).MoveTo(3, oaInsert), EOutlineError);
    EXPECT_THROW(outline.Items(2).MoveTo(2, oaAddChild), EOutlineError);
    EXPECT_EQ(outline.SaveToText(), kTree);
}

TEST(OutlineModel, TextsAreShortStrings) {
    TOutlineModel outline;
    outline.AddChild(0, std::string(300, 'x'));
    EXPECT_EQ(outline.Items(1).Text().size(), 255u);
    outline.Items(1).SetText(std::string(256, 'y'));
    EXPECT_EQ(outline.Items(1).Text(), std::string(255, 'y'));
}

// ---- expansion and selection ----

class Selection : public testing::Test {
protected:
    void SetUp() override {
        outline.LoadFromText(kTree);
        outline.FullExpand();
        outline.SetSelectedItem(3); // a1
        // Clicks counted during the set-up are dropped, so a test sees only its own. The tree is
        // opened before a1 is selected, as a hidden item would hand the selection to its folder.
        outline.clicks = 0;
    }
    CountingOutline outline;
};

TEST_F(Selection, CollapsingCollapsesEverythingBelow) {
    outline.Items(1).Collapse();
    EXPECT_FALSE(outline.Items(2).Expanded());
    // An item inside a collapsed folder cannot be opened.
    outline.Items(2).Expand();
    EXPECT_FALSE(outline.Items(2).Expanded());
    outline.Items(2).FullExpand();
    EXPECT_FALSE(outline.Items(2).Expanded());
    outline.Items(1).Expand();
    EXPECT_TRUE(outline.Items(2).IsVisible());
    EXPECT_FALSE(outline.Items(3).IsVisible());
}

TEST_F(Selection, ReadingInsideCollapsedFolderYieldsShownAncestor) {
    outline.Items(2).Collapse();
    EXPECT_EQ(outline.SelectedItem(), 2);
    outline.Items(2).Expand();
    // The selection was moved, not only reported.
    EXPECT_EQ(outline.SelectedItem(), 2);
    outline.Items(1).Collapse();
    EXPECT_EQ(outline.SelectedItem(), 1);
    // Losing the row to a collapse moves the selection without a click.
    EXPECT_EQ(outline.clicks, 0);
}

TEST_F(Selection, SettingHiddenItemSelectsShownAncestor) {
    outline.SetSelectedItem(5);
    outline.Items(2).Collapse();
    outline.SetSelectedItem(4);
    EXPECT_EQ(outline.SelectedItem(), 2);
    EXPECT_EQ(outline.clicks, 2);
    // a2 lies in a, which is already selected: same row, no click.
    outline.SetSelectedItem(3);
    EXPECT_EQ(outline.clicks, 2);
}

TEST_F(Selection, ClickRunsOncePerChangeOfRow) {
    outline.SetSelectedItem(3);
    EXPECT_EQ(outline.clicks, 0);
    outline.SetSelectedItem(5);
    outline.SetSelectedItem(5);
    EXPECT_EQ(outline.clicks, 1);
    outline.SetSelectedItem(0);
    EXPECT_EQ(outline.SelectedItem(), 1);
    EXPECT_EQ(outline.clicks, 2);
}

TEST_F(Selection, SelectionFollowsItsItemThroughEdits) {
    outline.Insert(2, "n");
    EXPECT_EQ(outline.SelectedItem(), 4);
    // After the insert a1 is 4 and c is 7. Taking a1 out makes c 6, and a1 follows it as 7.
    outline.Items(4).MoveTo(7, oaAddChild);
    EXPECT_EQ(outline.SelectedItem(), 7);
    EXPECT_EQ(outline.Items(7).Text(), "a1");
    EXPECT_EQ(outline.clicks, 0);
}

TEST_F(Selection, DeletingSelectedItemSelectsRowAbove) {
    outline.Delete(3);
    EXPECT_EQ(outline.Items(outline.SelectedItem()).Text(), "a");
    outline.SetSelectedItem(2);
    // Takes a2 along with a, so the row above is R. Once R is gone too, 0 says that nothing is
    // selected.
    outline.Delete(2);
    EXPECT_EQ(outline.Items(outline.SelectedItem()).Text(), "R");
    outline.Delete(1);
    EXPECT_EQ(outline.SelectedItem(), 0);
    EXPECT_EQ(outline.clicks, 0);
}

TEST_F(Selection, MovedIntoClosedFolderStaysClosed) {
    // c has no children yet but still keeps a closed state, which then applies to what is moved
    // below it. The selected a1 ends up hidden, so the selection passes to c.
    outline.Items(6).Collapse();
    outline.Items(2).MoveTo(6, oaAddChild);
    EXPECT_FALSE(outline.Items(4).Expanded());
    EXPECT_EQ(outline.Items(outline.SelectedItem()).Text(), "c");
}

// ---- random edits against a plain list of (level, text) in pre-order ----

struct Line {
    int level;
    std::string text;
};

// The same tree as a flat pre-order list, in which level alone (1 at the top) tells who is whose
// child. Positions start at 0, one less than the model's indexes.
class Reference {
public:
    std::vector<Line> lines;

    int End(int i) const { // 0-based: one past the subtree of line i
        int j = i + 1;
        while (j < Size() && lines[j].level > lines[i].level)
            ++j;
        return j;
    }
    // The nearest earlier line with a smaller level is the parent; -1 means a top-level line.
    int ParentOf(int i) const {
        for (int j = i - 1; j >= 0; --j)
            if (lines[j].level < lines[i].level) return j;
        return -1;
    }
    int Size() const { return static_cast<int>(lines.size()); }
    // Unambiguous only while texts are unique, which the random test ensures with its counter.
    int Find(const std::string& text) const {
        for (int i = 0; i < Size(); ++i)
            if (lines[i].text == text) return i;
        return -1;
    }
    std::string Saved() const {
        std::string s;
        for (const Line& l : lines)
            s += std::string(l.level - 1, '\t') + l.text + "\r\n";
        return s;
    }
    // Expects a destination outside the subtree of i, for the anchor must still be found after the
    // erase. It is remembered by text because erasing shifts positions. Moving a (1) below c (5)
    // takes out three lines and finds c at 2, so the run goes in at 3 with level 3; the shift of 1
    // turns levels 2, 3, 3 into 3, 4, 4.
    void Move(int i, int d, TAttachMode mode) {
        const int p = mode == oaAddChild ? d : ParentOf(d);
        const std::string anchor = mode == oaInsert ? lines[d].text : p < 0 ? "" : lines[p].text;
        std::vector<Line> run(lines.begin() + i, lines.begin() + End(i));
        lines.erase(lines.begin() + i, lines.begin() + End(i));
        int at = Size();
        int level = 1;
        if (mode == oaInsert) {
            at = Find(anchor);
            level = lines[at].level;
        } else if (!anchor.empty()) {
            at = End(Find(anchor));
            level = lines[Find(anchor)].level + 1;
        }
        const int shift = level - run.front().level;
        for (Line& l : run)
            l.level += shift;
        lines.insert(lines.begin() + at, run.begin(), run.end());
    }
};

// A failed ASSERT here leaves only this function, not the test that called it.
void ExpectSameStructure(TOutlineModel& outline, const Reference& ref) {
    ASSERT_EQ(outline.SaveToText(), ref.Saved());
    for (int i = 0; i < ref.Size(); ++i) {
        const TOutlineNode& node = outline.Items(i + 1);
        ASSERT_EQ(node.Index(), i + 1);
        // -1 for no parent becomes 0, the index of the hidden root.
        ASSERT_EQ(node.Parent()->Index(), ref.ParentOf(i) + 1);
        ASSERT_EQ(node.HasItems(), ref.End(i) > i + 1);
        ASSERT_EQ(node.GetFirstChild(), ref.End(i) > i + 1 ? i + 2 : -1);
        const int e = ref.End(i);
        // The line right after a subtree is the next sibling only if its level is equal; a smaller
        // level belongs further up.
        const bool sibling = e < ref.Size() && ref.lines[e].level == ref.lines[i].level;
        ASSERT_EQ(node.Parent()->GetNextChild(i + 1), sibling ? e + 1 : -1);
    }
}

TEST(OutlineModel, RandomEditsMatchPlainList) {
    std::mt19937 rng(12345);
    TOutlineModel outline;
    Reference ref;
    int next = 0;
    for (int step = 0; step < 3000; ++step) {
        const int n = ref.Size();
        const int i = n == 0 ? 0 : static_cast<int>(rng() % n);
        const std::string text = "n" + std::to_string(next++);
        // An empty tree can only be added to. Values 4 and 5 both fall to the move, so it is drawn
        // twice as often as the others.
        switch (n == 0 ? 0 : rng() % 6) {
        case 0:
            outline.AddChild(n == 0 ? 0 : i + 1, text);
            ref.lines.insert(ref.lines.begin() + (n == 0 ? 0 : ref.End(i)),
                             {n == 0 ? 1 : ref.lines[i].level + 1, text});
            break;
        case 1: {
            outline.Add(i + 1, text);
            const int p = ref.ParentOf(i);
            ref.lines.insert(ref.lines.begin() + (p < 0 ? n : ref.End(p)),
                             {ref.lines[i].level, text});
            break;
        }
        case 2:
            outline.Insert(i + 1, text);
            ref.lines.insert(ref.lines.begin() + i, {ref.lines[i].level, text});
            break;
        case 3:
            // Below 40 items nothing is deleted, since one delete can take a large subtree and the
            // tree has to grow again.
            if (n < 40) break;
            outline.Delete(i + 1);
            ref.lines.erase(ref.lines.begin() + i, ref.lines.begin() + ref.End(i));
            break;
        default: {
            const int d = static_cast<int>(rng() % n);
            const auto mode = static_cast<TAttachMode>(rng() % 3);
            const int p = mode == oaAddChild ? d : ref.ParentOf(d);
            // p is the future parent. If it lies within the moved subtree the model would raise an
            // error, and inserting before itself would remove the anchor that Reference::Move
            // looks for.
            const bool inside = p >= i && p < ref.End(i);
            if (inside || (mode == oaInsert && d == i)) break;
            outline.Items(i + 1).MoveTo(d + 1, mode);
            ref.Move(i, d, mode);
        }
        }
        ASSERT_EQ(outline.ItemCount(), ref.Size()) << step;
        if (step % 700 == 699) // a reload reuses the buffer of the edited tree
            outline.LoadFromText(ref.Saved());
        if (step % 50 == 0) ExpectSameStructure(outline, ref);
    }
    // The last step is 2999, which 50 does not divide, so the end state is compared here.
    ExpectSameStructure(outline, ref);
}

// The move and export dialogs delete every leaf while walking the tree by index.
TEST(OutlineModel, DeletingEveryLeafWhileWalkingKeepsFolders) {
    TOutlineModel outline;
    outline.LoadFromText(
        "R\r\n\tt1\r\n\tF\r\n\t\tt2\r\n\t\tG\r\n\t\t\tt3\r\n\tt4\r\n\tE\r\n\t\tp\r\n");
    // j advances only past items that have children, because a delete brings the next item to the
    // same number. Folders emptied on the way stay, as j has passed them already: F is kept at 2,
    // t2 goes at 3 and G moves up there, still holding t3.
    for (int j = 1; j <= outline.ItemCount();) {
        if (outline.Items(j).HasItems())
            ++j;
        else
            outline.Delete(j);
    }
    EXPECT_EQ(outline.SaveToText(), "R\r\n\tF\r\n\t\tG\r\n\tE\r\n");
}

} // namespace

// An editing command learns from the content version whether its tree may differ from the
// one it started with: every change of items or texts moves it, expansion and selection not.
TEST(ContentVersion, MovesWithItemsAndTextsOnly) {
    struct Case {
        const char* name;
        std::function<void(TOutlineModel&)> act;
        bool moves;
    };
    // Loading the same text again still counts as a change; the version tells that the content may
    // differ, not that it does.
    const std::vector<Case> cases = {
        {"add", [](TOutlineModel& o) { o.Add(2, "d"); }, true},
        {"add child", [](TOutlineModel& o) { o.AddChild(5, "b1"); }, true},
        {"insert", [](TOutlineModel& o) { o.Insert(2, "z"); }, true},
        {"delete", [](TOutlineModel& o) { o.Delete(3); }, true},
        {"set text", [](TOutlineModel& o) { o.Items(5).SetText("B"); }, true},
        {"move", [](TOutlineModel& o) { o.Items(5).MoveTo(2, oaAddChild); }, true},
        {"clear", [](TOutlineModel& o) { o.Clear(); }, true},
        {"load", [](TOutlineModel& o) { o.LoadFromText(kTree); }, true},
        {"full expand", [](TOutlineModel& o) { o.FullExpand(); }, false},
        {"collapse", [](TOutlineModel& o) { o.Items(2).Collapse(); }, false},
        {"select", [](TOutlineModel& o) { o.SetSelectedItem(4); }, false},
        {"save", [](TOutlineModel& o) { o.SaveToText(); }, false},
    };
    for (const Case& c : cases) {
        TOutlineModel outline;
        outline.LoadFromText(kTree);
        outline.FullExpand();
        const uint64_t before = outline.ContentVersion();
        c.act(outline);
        EXPECT_EQ(outline.ContentVersion() != before, c.moves) << c.name;
    }
}

namespace {
// The list of shown items, which the view draws its rows from.
class ShownOutline : public TOutlineModel {
public:
    std::vector<int> Shown() const {
        std::vector<int> indexes;
        ListShown(indexes);
        return indexes;
    }
    using TOutlineModel::EveryItemShown;
};

// Leaves are left out, for a closed leaf hides nothing. An empty tree yields false, so
// EveryItemShown must then be true.
bool AnyFolderClosed(ShownOutline& outline) {
    for (int i = 1; i <= outline.ItemCount(); ++i)
        if (outline.Items(i).HasItems() && !outline.Items(i).Expanded()) return true;
    return false;
}

// By the definition: an item is shown when every folder above it is open.
std::vector<int> ShownByDefinition(ShownOutline& outline) {
    std::vector<int> shown;
    for (int i = 1; i <= outline.ItemCount(); ++i) {
        bool open = true;
        // Stops at the hidden root, the one node without a parent, whose own state does not count.
        // The item's own state is not looked at either, so a closed folder can itself be shown.
        for (const TOutlineNode* p = outline.Items(i).Parent(); p->Parent() != nullptr;
             p = p->Parent())
            open = open && p->Expanded();
        if (open) shown.push_back(i);
    }
    return shown;
}
} // namespace

// The shown items follow every edit and every change of expansion, whether all of the tree is
// open (when they are listed without reading the items) or folders are closed here and there.
TEST(OutlineModel, ShownItemsFollowEveryEdit) {
    std::mt19937 rng(777);
    ShownOutline outline;
    int next = 0;
    for (int step = 0; step < 4000; ++step) {
        const int n = outline.ItemCount();
        const int i = n == 0 ? 0 : 1 + static_cast<int>(rng() % n);
        const std::string text = "n" + std::to_string(next++);
        // With no items only case 0 runs, and i is 0, so a top-level item is added.
        switch (n == 0 ? 0 : rng() % 12) {
        case 0:
        case 1: outline.AddChild(i, text); break;
        case 2: outline.Add(i, text); break;
        case 3: outline.Insert(i, text); break;
        case 4:
            if (n > 30) outline.Delete(i);
            break;
        case 5: {
            const int d = 1 + static_cast<int>(rng() % n);
            try {
                outline.Items(i).MoveTo(d, static_cast<TAttachMode>(rng() % 3));
            } catch (const EOutlineError&) {
                // into itself: refused, nothing changed
            }
            break;
        }
        case 6: outline.Items(i).Collapse(); break;
        case 7:
        case 8: outline.Items(i).Expand(); break;
        case 9: outline.Items(i).FullExpand(); break;
        case 10:
            if (rng() % 4 == 0) outline.FullExpand();
            else if (rng() % 3 == 0) outline.FullCollapse();
            break;
        default:
            if (rng() % 8 == 0) outline.LoadFromText(outline.SaveToText());
            else if (rng() % 40 == 0) outline.Clear();
        }
        ASSERT_EQ(outline.Shown(), ShownByDefinition(outline)) << "step " << step;
        // Checked along with the list because an open tree is listed without reading the items, so
        // a stale answer here would show items of closed folders.
        ASSERT_EQ(outline.EveryItemShown(), !AnyFolderClosed(outline)) << "step " << step;
    }
}
