/*
 * Checks how the outline's text form is loaded and saved: which inputs are taken, what tree they
 * give and which error they raise. The parameterised load cases start from a model that already
 * holds a node, load, and compare both the message and the saved text, so a failed load is also
 * judged by what it leaves behind. The save tests write a tree and compare it with expected text
 * or with what a second model reads back. The others feed the loader through a caller's read
 * function or watch numbering, selection and clicks. Item indexes run from 1 in tree order, and 0
 * stands for the parent of the top level.
 */
#include "counting_outline.h"
#include "vcl/outline_model.h"

#include "vcl/sysutils.h"

#include <gtest/gtest.h>
#include <cstring>
#include <ostream>
#include <string>

namespace {

// One load and its outcome. The saved text is compared after a failed load too, so a case with an
// error must also give the part of the tree that stays. The name becomes part of the test's name,
// where GoogleTest takes only letters, digits and underscores and wants no duplicates.
struct LoadCase {
    const char* name;
    std::string input;
    std::string saved; // the tree afterwards, in its text form
    const char* error; // nullptr when the load succeeds
};

// GoogleTest finds this overload by argument type when it prints the parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// What a load leaves behind and what it raises.
std::string LoadError(TOutlineModel& outline, const std::string& input) {
    // Only EOutlineError is turned into text. Another exception type passes through and fails the
    // test instead of being compared as a message.
    try {
        outline.LoadFromText(input);
    } catch (const EOutlineError& e) {
        return e.Message();
    }
    return "";
}

class TextFormLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(TextFormLoad, ReadsByTheRules) {
    const LoadCase& c = GetParam();
    TOutlineModel outline;
    // This node must be gone whatever the load does: CtrlZFirst and FirstLineTooDeep both expect
    // an empty tree afterwards, one without and one with an error.
    outline.AddChild(0, "left over from before");
    // Success is "" on both sides: LoadError returns it when nothing is raised, and a null error
    // is mapped to it here.
    EXPECT_EQ(LoadError(outline, c.input), c.error ? c.error : "");
    EXPECT_EQ(outline.SaveToText(), c.saved);
}

// What remains of a longer text after loading, for example of the 300 characters in TextCutAt255.
const std::string big255 = Repeat('x', 255);
// Many buffers' worth of short lines.
const std::string shortLines = [] {
    std::string s;
    // Each line is 7 bytes, so the whole is 21000 bytes, a little over five times 4096. As 7 does
    // not divide 4096, the line ends fall at shifting places relative to the 4096-byte steps.
    for (int i = 0; i < 3000; ++i)
        s += "\tline\r\n";
    return s;
}();

// The first line's indentation sets the top level: after " ROOT" one blank means level 1, so "  a"
// is its child, " b" a second top item, and an unindented line an error. A line may be at most one
// level deeper than the one before. The length limit counts indentation: 4095 characters load, and
// so do a TAB and 4094 more, but a TAB and 4095 more are "Line too long". Being longer than 255 is
// no error, the text is only cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormLoad,
    testing::Values(
        LoadCase{"SixLineExample",
                 "ROOT\r\n\tNotes\r\n\tRecipes\r\n\t\tBread\r\n\tTravel\r\n\t\t< no topic >\r\n",
                 "ROOT\r\n\tNotes\r\n\tRecipes\r\n\t\tBread\r\n\tTravel\r\n\t\t< no topic >\r\n",
                 nullptr},
        LoadCase{"BlanksAndTabsMixAsLevels", "ROOT\r\n a\r\n \tb\r\n\t c\r\n",
                 "ROOT\r\n\ta\r\n\t\tb\r\n\t\tc\r\n", nullptr},
        LoadCase{"FirstLineIndentedOnce", " ROOT\r\n  a\r\n b\r\n", "ROOT\r\n\ta\r\nb\r\n",
                 nullptr},
        LoadCase{"ShallowerLineIsSiblingOfEarlierNode", "R\r\n\ta\r\n\t\tb\r\n\t\t\tc\r\n\td\r\n",
                 "R\r\n\ta\r\n\t\tb\r\n\t\t\tc\r\n\td\r\n", nullptr},
        LoadCase{"SeveralTopLevelLines", "A\r\nB\r\n\tb\r\n", "A\r\nB\r\n\tb\r\n", nullptr},
        LoadCase{"TextCutAt255", "ROOT\r\n\t" + Repeat('x', 300) + "\r\n\tnext\r\n",
                 "ROOT\r\n\t" + big255 + "\r\n\tnext\r\n", nullptr},
        LoadCase{"TrailingBlanksAreText", "ROOT  \r\n", "ROOT  \r\n", nullptr},
        LoadCase{"LoneLfIsText", "ROOT\r\n\ta\nb\r\n", "ROOT\r\n\ta\nb\r\n", nullptr},
        LoadCase{"LfAfterLineEndStartsNextText", "ROOT\r\n\na\r\n", "ROOT\r\n\na\r\n", nullptr},
        LoadCase{"CrAloneEndsLine", "ROOT\r\ta\r\tb", "ROOT\r\n\ta\r\n\tb\r\n", nullptr},
        LoadCase{"EmptyLineIsTopLevelItem", "ROOT\r\n\r\n", "ROOT\r\n\r\n", nullptr},
        LoadCase{"LastLineWithoutLineEnd", "ROOT\r\n\tlast", "ROOT\r\n\tlast\r\n", nullptr},
        LoadCase{"CtrlZInsideLineEndsFile",
                 "ROOT\r\n\tab\x1a"
                 "cd\r\n\tzz\r\n",
                 "ROOT\r\n\tab\r\n", nullptr},
        LoadCase{"CtrlZAtLineStartEndsFile", "ROOT\r\n\x1a\tzz\r\n", "ROOT\r\n", nullptr},
        LoadCase{"CtrlZFirst", "\x1aROOT\r\n", "", nullptr}, LoadCase{"EmptyFile", "", "", nullptr},
        LoadCase{"LongestLineFits", Repeat('x', 4095) + "\r\n\ty", big255 + "\r\n\ty\r\n", nullptr},
        // The LF of this line end lies beyond the first 4096 bytes.
        LoadCase{"LfInNextBuffer", "R\r\n\t" + Repeat('x', 4094) + "\r\n\ty\r\n",
                 "R\r\n\t" + big255 + "\r\n\ty\r\n", nullptr},
        LoadCase{"ManyBuffersOfShortLines", "R\r\n" + shortLines, "R\r\n" + shortLines, nullptr},
        LoadCase{"FirstLineTooDeep", "\t\tROOT\r\n", "", "File load error"},
        LoadCase{"LineTwoLevelsDeeperKeepsEarlierNodes", "ROOT\r\n\ta\r\n\t\t\tb\r\n\tc\r\n",
                 "ROOT\r\n\ta\r\n", "File load error"},
        LoadCase{"LineShallowerThanTop", " ROOT\r\n  a\r\nb\r\n", "ROOT\r\n\ta\r\n",
                 "File load error"},
        LoadCase{"LineTooLongKeepsEarlierNodes", "ROOT\r\n\ta\r\n\t" + Repeat('x', 4095) + "\r\n",
                 "ROOT\r\n\ta\r\n", "Line too long"},
        LoadCase{"LastLineTooLong", "ROOT\r\n" + Repeat('x', 5000), "ROOT\r\n", "Line too long"}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(TextForm, SaveWritesTabsPerLevelAndCrLfOnly) {
    TOutlineModel outline;
    const int root = outline.AddChild(0, "ROOT");
    const int folder = outline.AddChild(root, "Recipes");
    outline.AddChild(folder, "Bread");
    // Add puts the new item beside the given one, not under it, so Notes comes out with one TAB,
    // after Recipes and its child.
    outline.Add(folder, "Notes");
    // Collapsed items are written too.
    outline.FullCollapse();
    EXPECT_EQ(outline.SaveToText(), "ROOT\r\n\tRecipes\r\n\t\tBread\r\n\tNotes\r\n");
}

// Every text either reads back as it was written or is refused: never a tree that loads as
// another one.
TEST(TextForm, SaveNeverWritesWhatLoadsDifferently) {
    const struct {
        std::string text;
        bool saved;
    } cases[] = {
        {"plain", true},          {"", true},           {"trailing \t", true},
        {"mid\tdle", true},       {"\nleading LF", true}, {std::string(255, 'x'), true},
        {"\tleading TAB", false}, {" leading blank", false}, {"CR\rinside", false},
        {"CR LF\r\n", false},     {"Ctrl-Z\x1a", false},
    };
    // The items are ROOT 1, "before" 2, the text under test 3 and "after" 4. The item behind it
    // shows whether the text spoils the line that follows. The 255 character text is just short
    // enough not to be cut on loading.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TOutlineModel outline;
        const int root = outline.AddChild(0, "ROOT");
        outline.AddChild(root, "before");
        outline.AddChild(root, c.text);
        outline.AddChild(root, "after");
        if (!c.saved) {
            EXPECT_THROW(outline.SaveToText(), EOutlineError);
            // A refused tree gives no text, so there is nothing to read back.
            continue;
        }
        const std::string text = outline.SaveToText();
        TOutlineModel loaded;
        loaded.LoadFromText(text);
        // The assertion ends the test here on a wrong count, before Items(3) is asked for an item
        // that may not exist.
        ASSERT_EQ(loaded.ItemCount(), 4);
        EXPECT_EQ(loaded.Items(3).Text(), c.text);
        EXPECT_EQ(loaded.Items(3).Level(), 2);
        EXPECT_EQ(loaded.SaveToText(), text);
    }
}

// The check looks at many bytes at once: a CR or Ctrl-Z is caught at every offset of texts
// shorter and longer than a block, bytes past a short text's end are not looked at, and bytes
// one bit away from them (or with the top bit set) are not taken for them.
TEST(TextForm, SaveCatchesCrAndCtrlZAtEveryOffset) {
    // The lengths lie on both sides of 16 and 32 and add up to 192. With two bad characters at
    // every offset that makes 384 trees, each with a single bad byte, so no catch can be owed to
    // another byte.
    for (const std::size_t length : {1, 7, 15, 16, 17, 31, 32, 33, 40})
        for (const char bad : {'\r', '\x1a'})
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text[at] = bad;
                SCOPED_TRACE(testing::Message()
                             << int(bad) << " at " << at << " of " << length);
                TOutlineModel outline;
                outline.AddChild(outline.AddChild(0, "ROOT"), text);
                EXPECT_THROW(outline.SaveToText(), EOutlineError);
            }
    // A text made shorter keeps the old bytes past its end in its storage, here CRs.
    for (const std::size_t stored : {15, 40})
        for (const std::size_t length : {1, 8, 14}) {
            TOutlineModel outline;
            const int item = outline.AddChild(outline.AddChild(0, "ROOT"), "x");
            // For length 8 in 15 this stores eight letters and seven CRs, then the eight letters
            // alone. SetText takes the CRs without complaint, as the refusal comes only from
            // saving.
            outline.Items(item).SetText(std::string(length, 'a') +
                                        std::string(stored - length, '\r'));
            outline.Items(item).SetText(std::string(length, 'a'));
            EXPECT_EQ(outline.SaveToText(), "ROOT\r\n\t" + std::string(length, 'a') + "\r\n")
                << length << " in " << stored;
        }
    // Together with the 19 bytes below this makes a text of 20, so they are spread across more
    // than 16 bytes. One of them is zero and has to come through as well, which rules out treating
    // the text as ending at the first zero.
    std::string neighbours = "x";
    for (const unsigned char c : {0x0c, 0x0e, 0x0f, 0x8d, 0x9a, 0x1b, 0x19, 0x18, 0x1c, 0x00,
                                  0x80, 0xff, 0x8d, 0x9a, 0x0c, 0x0e, 0x1b, 0x1b, 0x19})
        neighbours += static_cast<char>(c);
    TOutlineModel outline;
    outline.AddChild(outline.AddChild(0, "ROOT"), neighbours);
    EXPECT_EQ(outline.SaveToText(), "ROOT\r\n\t" + neighbours + "\r\n");
}

// A buffer used again holds exactly the new text: longer old contents are gone, a tree grown
// far beyond the last one's size still comes out whole, and a refused tree leaves it empty.
TEST(TextForm, SaveIntoABufferUsedAgain) {
    TOutlineModel outline;
    const int root = outline.AddChild(0, "ROOT");
    outline.AddChild(root, "one");
    // Far longer than the 12 bytes of the first tree, so an x left over at the end would show in
    // the comparison.
    std::string buffer(10000, 'x');
    outline.SaveToText(buffer);
    EXPECT_EQ(buffer, "ROOT\r\n\tone\r\n");
    int folder = root;
    // Makes 30 folders of 99 topics each. The first pass already creates a folder, so no topic
    // lands directly under ROOT. New items go to the end of the tree, which keeps the index in
    // folder valid while its topics are added.
    for (int i = 0; i < 3000; ++i)
        if (i % 100 == 0)
            folder = outline.AddChild(root, "Folder " + std::to_string(i));
        else
            outline.AddChild(folder, "Topic " + std::to_string(i));
    outline.SaveToText(buffer);
    EXPECT_EQ(buffer, outline.SaveToText());
    TOutlineModel loaded;
    loaded.LoadFromText(buffer);
    EXPECT_EQ(loaded.ItemCount(), outline.ItemCount());
    // The last item is the bad one, so the buffer must come back empty even though the 3001 items
    // before it could be written.
    outline.Items(outline.ItemCount()).SetText("bad\rtext");
    EXPECT_THROW(outline.SaveToText(buffer), EOutlineError);
    EXPECT_TRUE(buffer.empty());
}

TEST(TextForm, LoadGoesThroughSmallReads) {
    const std::string text = "ROOT\r\n\ta\r\n\t\tb\r\n\tc\r\n";
    std::size_t offset = 0;
    TOutlineModel outline;
    outline.LoadFromReader([&](char* buffer, std::size_t size) {
        // At most 3 bytes a call, so the 19 byte text takes seven calls and the next one returns 0
        // for the end. The third call ends with the CR after "a" and the fourth starts with its
        // LF, so a line end has to be recognised across two reads.
        const std::size_t n = std::min<std::size_t>({size, 3, text.size() - offset});
        std::memcpy(buffer, text.data() + offset, n);
        offset += n;
        return n;
    });
    EXPECT_EQ(outline.SaveToText(), text);
}

// The numbers follow the order of the lines: ROOT 1, a 2, b 3, c 4. The child after item 2 is
// therefore 4, as b lies one level further down. Item 2 is not visible because its parent is
// collapsed.
TEST(TextForm, LoadedTreeIsCollapsedAndNumbered) {
    TOutlineModel outline;
    outline.LoadFromText("ROOT\r\n\ta\r\n\t\tb\r\n\tc\r\n");
    ASSERT_EQ(outline.ItemCount(), 4);
    EXPECT_EQ(outline.Items(3).Text(), "b");
    EXPECT_EQ(outline.Items(3).Level(), 3);
    EXPECT_EQ(outline.Items(3).Parent()->Index(), 2);
    EXPECT_EQ(outline.Items(1).Parent()->Index(), 0);
    EXPECT_EQ(outline.Items(1).GetNextChild(2), 4);
    EXPECT_FALSE(outline.Items(1).Expanded());
    EXPECT_FALSE(outline.Items(2).IsVisible());
}

// The selection before a load and the clicks that the load should cause. Only a move to another
// row counts: from item 3 or from an empty tree to item 1 is one click, from item 1 to item 1
// none.
struct SelectionCase {
    const char* name;
    int selectedBefore; // 0: the tree starts empty
    int clicks;
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(LoadSelection, SelectsItemOneAndClicksOnlyOnChangeOfRow) {
    CountingOutline outline;
    if (GetParam().selectedBefore > 0) {
        outline.LoadFromText("A\r\n\tb\r\n\tc\r\n");
        // A loaded tree comes collapsed, so items 2 and 3 show only after this.
        outline.FullExpand();
        outline.SetSelectedItem(GetParam().selectedBefore);
    }
    // Loading and selecting during the set-up can click too, so the count starts afresh for the
    // load under test.
    outline.clicks = 0;
    outline.LoadFromText("ROOT\r\n\tx\r\n\ty\r\n");
    EXPECT_EQ(outline.SelectedItem(), 1);
    EXPECT_EQ(outline.clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadSelection,
                         testing::Values(SelectionCase{"FromEmpty", 0, 1},
                                         SelectionCase{"FromItemOne", 1, 0},
                                         SelectionCase{"FromItemThree", 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second line is three levels below ROOT and stops the load. ROOT stays and is selected, yet
// without the click that a successful load into an empty outline gives.
TEST(TextForm, FailedLoadSelectsFirstItemWithoutClick) {
    CountingOutline outline;
    EXPECT_THROW(outline.LoadFromText("ROOT\r\n\t\t\tdeep\r\n"), EOutlineError);
    EXPECT_EQ(outline.clicks, 0);
    EXPECT_EQ(outline.SelectedItem(), 1);
}

// The first call delivers 11 bytes, a complete ROOT line and part of the next, and the second
// throws. No item exists afterwards because lines are taken only from a filled buffer. The
// exception must reach the caller and must not leave an update open, which the last check covers.
TEST(TextForm, ReadFailureLeavesItemsReadSoFar) {
    TOutlineModel outline;
    int calls = 0;
    EXPECT_THROW(outline.LoadFromReader([&](char* buffer, std::size_t) -> std::size_t {
        if (calls++ > 0) throw EOutlineError("disk gone");
        std::memcpy(buffer, "ROOT\r\n\tpart", 11);
        return 11;
    }),
                 EOutlineError);
    // The failure came while the first buffer filled; the outline is left usable.
    EXPECT_EQ(outline.ItemCount(), 0);
    EXPECT_FALSE(outline.Updating());
}

} // namespace
