// List boxes under the user's hands: real presses and keys on the widget, over the three kinds
// of selection, checking the item index, the selection and the click events they fire.

#include "vcl/forms.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Multiple toggles rows one by one; Extended works with an anchor, Shift and Ctrl.
enum Kind { Single, Multiple, Extended };

// The cases rely on these names and their order: "beta" and "bravo", in rows 1 and 2, are the only
// ones with a "b", and none starts with "z".
const char* const kNames[] = {"alpha", "beta",  "bravo", "charlie", "delta", "echo",  "foxtrot",
                              "golf",  "hotel", "india", "juliet",  "kilo",  "lima",  "mike",
                              "nancy", "oscar", "papa",  "quebec",  "romeo", "sierra"};
// The index of the last of the twenty names, not their count.
constexpr int kLast = 19;

// Puts an edit and a list box on a shown form and records the item index at every click event. The
// members are public because the steps below are free functions that work on the fixture from
// outside.
class ListBoxInput : public ::testing::Test {
public:
    void SetUp() override {
        form = new TForm(Application);
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        // Made before the list box, so that Tab leads from it to the list.
        before = new TEdit(form);
        before->SetParent(form);
        before->SetBounds(0, 0, 100, 20);
        box = new TListBox(form);
        box->SetParent(form);
        box->SetBounds(0, 30, 150, 100); // a few rows at a time, so the page keys page
        for (const char* s : kNames)
            box->Items().Add(s);
        box->OnClick = [this](TObject*) { seen.push_back(box->ItemIndex()); };
        form->Show();
        WidgetOf(form)->activateWindow();
        // Without an active window the focus would not move and the key steps would fail for the
        // wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    }
    // The form owns the edit and the list box, so they go with it.
    void TearDown() override { delete form; }

    void Use(Kind kind) {
        // Extended selection needs both flags: it is a form of multiple selection.
        box->SetMultiSelect(kind != Single);
        box->SetExtendedSelect(kind == Extended);
    }
    // The middle of a row, scrolled into view first.
    QPoint RowPoint(int row) const {
        // The scrolling has to come first, because the rectangle is measured from the view's
        // current scroll position.
        const QModelIndex index = ListViewOf(box)->model()->index(row, 0);
        ListViewOf(box)->scrollTo(index);
        return ListViewOf(box)->visualRect(index).center();
    }
    std::vector<int> SelectedRows() const {
        // Asks each row in turn, so the result is in ascending order, whatever order the rows were
        // selected in.
        std::vector<int> rows;
        for (int i = 0; i < box->Items().Count(); ++i)
            if (box->Selected(i)) rows.push_back(i);
        return rows;
    }

    TForm* form = nullptr;
    TEdit* before = nullptr;
    TListBox* box = nullptr;
    std::vector<int> seen; // the item index each click event saw
};

// One thing the user does to the list box.
using Step = std::function<void(ListBoxInput&)>;

// Enters the list by the keyboard alone, without touching a row. The assertion makes sure that the
// key really moved the focus.
Step TabIn() {
    return [](ListBoxInput& t) {
        t.before->SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), ListViewOf(t.box));
    };
}
Step Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    // Captured by copy, as the step runs long after this function has returned.
    return [=](ListBoxInput& t) { QTest::keyClick(ListViewOf(t.box), key, mods); };
}
Step Letter(char c) {
    return [=](ListBoxInput& t) { QTest::keyClick(ListViewOf(t.box), c); };
}
Step Press(int row, Qt::KeyboardModifiers mods = {}) {
    return [=](ListBoxInput& t) {
        // Mouse events go to the viewport, the inner widget that holds the rows, and the row's
        // point is in its coordinates. Keys go to the view itself.
        QTest::mouseClick(ListViewOf(t.box)->viewport(), Qt::LeftButton, mods, t.RowPoint(row));
    };
}
// Presses on one row and lets go on another.
Step Drag(int from, int to) {
    return [=](ListBoxInput& t) {
        QWidget* vp = ListViewOf(t.box)->viewport();
        // Starts from the top, so that the rows dragged over need no scrolling in between, which
        // would shift them under the held button.
        t.box->SetTopIndex(0);
        QTest::mousePress(vp, Qt::LeftButton, {}, t.RowPoint(from));
        // Visits every row on the way, as a slow hand would. Drag(2, 4) presses on 2 and moves
        // over 3 and 4. It works downwards only: with a smaller end row no move is sent.
        for (int row = from + 1; row <= to; ++row) {
            // A move reports no button of its own but carries the left one as held down, which is
            // what makes it a drag.
            QMouseEvent move(QEvent::MouseMove, t.RowPoint(row), vp->mapToGlobal(t.RowPoint(row)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &move);
        }
        QTest::mouseRelease(vp, Qt::LeftButton, {}, t.RowPoint(to));
    };
}

// One row of the table below: the steps to run in a kind of selection, and the state they must end
// in.
struct Case {
    const char* name;
    Kind kind;
    std::vector<Step> steps;
    // The row with the caret, or -1 when there is none. In multiple selection it need not be a
    // selected row.
    int itemIndex;
    std::vector<int> selected;
    std::vector<int> seen; // one entry per click event: the item index the handler saw
};

// Runs the whole table on one list box, clearing it between cases. A key that moves nothing fires
// no click, as with End pressed twice, but a press on the row already selected does fire one.
TEST_F(ListBoxInput, PressesAndKeysMoveTheSelectionAndFireOneClickPerChange) {
    // Three cases traced. Letters: "b" finds row 1, the next "b" row 2, and the third goes round
    // to row 1, so the handler sees 1, 2, 1. Multiple with Space: Down moves the caret to 0 and
    // Space selects it, then the same for row 1, giving 0, 0, 1, 1. Extended: a press on 3 sets
    // the anchor, Shift on 5 selects 3 to 5, and Shift on 1 replaces that with 1 to 3.
    const Case cases[] = {
        // Single selection: current row and selection move together.
        {"focus alone", Single, {TabIn()}, -1, {}, {}},
        {"Home after the focus", Single, {TabIn(), Key(Qt::Key_Home)}, 0, {0}, {0}},
        {"first arrow", Single, {TabIn(), Key(Qt::Key_Down)}, 0, {0}, {0}},
        {"arrows",
         Single,
         {Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Up)},
         0,
         {0},
         {0, 1, 0}},
        {"Up on the first row", Single, {Key(Qt::Key_Home), Key(Qt::Key_Up)}, 0, {0}, {0}},
        {"End twice", Single, {Key(Qt::Key_End), Key(Qt::Key_End)}, kLast, {kLast}, {kLast}},
        {"Right and Left",
         Single,
         {Press(3), Key(Qt::Key_Right), Key(Qt::Key_Left)},
         3,
         {3},
         {3, 4, 3}},
        {"letters go round", Single, {Letter('b'), Letter('B'), Letter('b')}, 1, {1}, {1, 2, 1}},
        {"a letter no entry starts with", Single, {Press(2), Letter('z')}, 2, {2}, {2}},
        {"first press", Single, {Press(3)}, 3, {3}, {3}},
        {"press on the selected row", Single, {Press(3), Press(3)}, 3, {3}, {3, 3}},
        {"focus, then a press", Single, {TabIn(), Press(5)}, 5, {5}, {5}},
        {"Shift and Ctrl change nothing",
         Single,
         {Press(1), Press(4, Qt::ShiftModifier), Key(Qt::Key_Down, Qt::ControlModifier)},
         5,
         {5},
         {1, 4, 5}},
        {"drag", Single, {Drag(0, 2)}, 2, {2}, {0, 1, 2}},
        {"Space selects only when nothing is",
         Single,
         {Key(Qt::Key_Space), Key(Qt::Key_Space)},
         0,
         {0},
         {0}},
        // Multiple selection: the caret moves alone, presses and Space toggle.
        {"multiple: focus alone", Multiple, {TabIn()}, -1, {}, {}},
        {"multiple: arrows move the caret only",
         Multiple,
         {Key(Qt::Key_Down), Key(Qt::Key_Down)},
         1,
         {},
         {0, 1}},
        {"multiple: Space toggles",
         Multiple,
         {Key(Qt::Key_Down), Key(Qt::Key_Space), Key(Qt::Key_Down), Key(Qt::Key_Space)},
         1,
         {0, 1},
         {0, 0, 1, 1}},
        {"multiple: presses toggle", Multiple, {Press(1), Press(3), Press(1)}, 1, {3}, {1, 3, 1}},
        // Extended selection: one entry at a time, Shift extends, Ctrl adds.
        {"extended: focus alone", Extended, {TabIn()}, -1, {}, {}},
        {"extended: press then Shift+press",
         Extended,
         {Press(1), Press(3, Qt::ShiftModifier)},
         3,
         {1, 2, 3},
         {1, 3}},
        {"extended: Shift+press back over the anchor",
         Extended,
         {Press(3), Press(5, Qt::ShiftModifier), Press(1, Qt::ShiftModifier)},
         1,
         {1, 2, 3},
         {3, 5, 1}},
        {"extended: Ctrl+press adds and takes away",
         Extended,
         {Press(1), Press(3, Qt::ControlModifier), Press(4, Qt::ControlModifier),
          Press(1, Qt::ControlModifier)},
         1,
         {3, 4},
         {1, 3, 4, 1}},
        {"extended: a plain press starts again",
         Extended,
         {Press(1), Press(3, Qt::ShiftModifier), Press(6)},
         6,
         {6},
         {1, 3, 6}},
        {"extended: arrow selects one", Extended, {Press(1), Key(Qt::Key_Down)}, 2, {2}, {1, 2}},
        {"extended: Shift+arrows extend",
         Extended,
         {Press(1), Key(Qt::Key_Down, Qt::ShiftModifier), Key(Qt::Key_Down, Qt::ShiftModifier)},
         3,
         {1, 2, 3},
         {1, 2, 3}},
        {"extended: Shift+End",
         Extended,
         {Press(17), Key(Qt::Key_End, Qt::ShiftModifier)},
         kLast,
         {17, 18, 19},
         {17, kLast}},
        {"extended: Ctrl+arrow moves the caret, Ctrl+Space adds",
         Extended,
         {Press(1), Key(Qt::Key_Down, Qt::ControlModifier), Key(Qt::Key_Down, Qt::ControlModifier),
          Key(Qt::Key_Space, Qt::ControlModifier)},
         3,
         {1, 3},
         {1, 2, 3, 3}},
        {"extended: drag stretches", Extended, {Drag(2, 4)}, 4, {2, 3, 4}, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind comes before the clearing, so that the rows are cleared under the rules the
        // case will use.
        Use(c.kind);
        box->SetItemIndex(-1);
        for (int i = 0; i <= kLast; ++i)
            box->SetSelected(i, false);
        // The caret is kept apart from the selection. Left where the last case ended, it would
        // make the first Down start from there instead of reaching row 0.
        ListViewOf(box)->selectionModel()->clearCurrentIndex();
        // Takes the focus away from the list, so that cases which tab into it begin outside.
        before->SetFocus();
        // Cleared last, so that events fired by the resetting are not counted.
        seen.clear();
        for (const Step& step : c.steps)
            step(*this);
        EXPECT_EQ(box->ItemIndex(), c.itemIndex);
        EXPECT_EQ(SelectedRows(), c.selected);
        // A single-selection list has no count and answers -1, even with a row selected.
        EXPECT_EQ(box->SelCount(), c.kind == Single ? -1 : static_cast<int>(c.selected.size()));
        EXPECT_EQ(seen, c.seen);
    }
}

// The page keys move by what the box shows, and stop at either end without a click.
TEST_F(ListBoxInput, PageKeysMoveByAPageAndStopAtTheEnds) {
    box->SetItemIndex(0);
    QTest::keyClick(ListViewOf(box), Qt::Key_PageDown);
    // The page size is taken from the list and not fixed, since it depends on the height of a row
    // in the font used.
    const int page = box->ItemIndex();
    EXPECT_GT(page, 1);
    // The row reached must be visible in full, not cut off at the edge.
    EXPECT_TRUE(ListViewOf(box)->viewport()->rect().contains(
        ListViewOf(box)->visualRect(ListViewOf(box)->model()->index(page, 0))));
    QTest::keyClick(ListViewOf(box), Qt::Key_PageUp);
    EXPECT_EQ(box->ItemIndex(), 0);
    // More than enough: a page was found to be at least 2 rows, and ten of those pass row 19.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(ListViewOf(box), Qt::Key_PageDown);
    EXPECT_EQ(box->ItemIndex(), kLast);
    // At the end already, so one more Page Down must add nothing to this count.
    const std::size_t clicks = seen.size();
    QTest::keyClick(ListViewOf(box), Qt::Key_PageDown);
    EXPECT_EQ(seen.size(), clicks);
}

// A double click selects its entry with one click event and then reports the double click.
TEST_F(ListBoxInput, DoubleClickSelectsOnceThenReportsIt) {
    std::vector<std::string> events;
    // Replaces the fixture's handler, so that both kinds of event land in one list and their order
    // can be checked.
    box->OnClick = [&](TObject*) { events.push_back("click " + std::to_string(box->ItemIndex())); };
    box->OnDblClick = [&](TObject*) {
        events.push_back("double " + std::to_string(box->ItemIndex()));
    };
    // As the window system delivers it: a press and release, then the second press.
    QTest::mouseClick(ListViewOf(box)->viewport(), Qt::LeftButton, {}, RowPoint(4));
    // The second press adds only "double 4"; another "click 4" would mean that the selection had
    // been reported twice.
    QTest::mouseDClick(ListViewOf(box)->viewport(), Qt::LeftButton, {}, RowPoint(4));
    EXPECT_EQ(events, (std::vector<std::string>{"click 4", "double 4"}));
}

// A list box scrolls only up and down, whatever the length of its entries.
TEST_F(ListBoxInput, NoHorizontalScrollBar) {
    // Far wider than the box's 150 pixels, so a view left to itself would offer a horizontal bar.
    box->Items().Add(std::string(200, 'w'));
    // Lets the view lay itself out again before its scroll bars are looked at.
    QApplication::processEvents();
    EXPECT_TRUE(ListViewOf(box)->verticalScrollBar()->isVisible());
    EXPECT_FALSE(ListViewOf(box)->horizontalScrollBar()->isVisible());
}

} // namespace
