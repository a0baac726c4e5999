// The outline control on screen: rows under the pointer, clicks, keys, owner drawing, and a drag
// and drop driven by real mouse events (offscreen platform).

#include "vcl/outline.h"

#include "vcl/forms.h"
#include "vcl/private/widgets.h"
#include "vcl/sysutils.h"
#include "win16/machine.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// ROOT
//   Notes
//   Recipes
//     Bread
//   Travel
//     < no topic >
const char* const kTree =
    "ROOT\r\n\tNotes\r\n\tRecipes\r\n\t\tBread\r\n\tTravel\r\n\t\t< no topic >\r\n";
constexpr int kRowHeight = 16;

class OutlineView : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 300, 240);
        outline = new TOutline(form.get());
        outline->SetParent(form.get());
        outline->SetBounds(0, 0, 200, 10 * kRowHeight + 2);
        outline->SetItemHeight(kRowHeight);
        outline->OnClick = [this](TObject*) { ++clicks; };
        outline->LoadFromText(kTree);
        outline->FullExpand();
        form->Show();
        QApplication::processEvents();
        clicks = 0;
    }
    void TearDown() override { form.reset(); }

    QWidget* View() const { return WidgetOf(outline); }
    QPoint RowPoint(int row, int x = 60) const { return QPoint(x, row * kRowHeight + 8); }

    std::unique_ptr<TForm> form;
    TOutline* outline = nullptr;
    int clicks = 0;
};

TEST_F(OutlineView, RowsUnderThePointer) {
    EXPECT_EQ(outline->GetItem(5, 0), 1);
    EXPECT_EQ(outline->GetItem(150, 3 * kRowHeight + 1), 4);
    EXPECT_EQ(outline->GetItem(5, 6 * kRowHeight + 1), 0); // below the last row
    outline->Items(3).Collapse();
    EXPECT_EQ(outline->GetItem(5, 3 * kRowHeight + 1), 5); // Travel moved up a row
    EXPECT_EQ(outline->ItemRect(4).Height(), 0);           // Bread is hidden
    EXPECT_EQ(outline->ItemRect(5).Top, outline->ItemRect(3).Top + kRowHeight);
}

// Changes made inside an update show once it ends; a change of a text alone keeps the rows.
TEST_F(OutlineView, RowsFollowChangesMadeInsideAnUpdate) {
    const int widthWithoutBar = outline->ItemRect(1).Right;
    outline->BeginUpdate();
    outline->Items(3).Collapse();
    for (int i = 0; i < 20; ++i)
        outline->AddChild(1, "More " + std::to_string(i));
    outline->EndUpdate();
    EXPECT_EQ(outline->GetItem(5, 3 * kRowHeight + 1), 5); // Travel moved up a row
    EXPECT_LT(outline->ItemRect(1).Right, widthWithoutBar); // 25 rows: the scroll bar came
    outline->Items(2).SetText("Notes again");
    EXPECT_EQ(outline->GetItem(5, 1 * kRowHeight + 1), 2);
    EXPECT_EQ(outline->GetItem(5, 3 * kRowHeight + 1), 5);
    outline->BeginUpdate();
    outline->Items(3).Expand();
    outline->BeginUpdate();
    outline->EndUpdate(); // the inner end leaves the rows to the outer one
    outline->EndUpdate();
    EXPECT_EQ(outline->GetItem(5, 3 * kRowHeight + 1), 4); // Bread is shown again
}

// The rows an update changed count at once for what asks for them before it ends: a new item
// selected inside the update is scrolled into view.
TEST_F(OutlineView, ASelectionMadeInsideAnUpdateIsScrolledIntoView) {
    outline->BeginUpdate();
    int last = 0;
    for (int i = 0; i < 30; ++i)
        last = outline->AddChild(1, "More " + std::to_string(i));
    outline->SetSelectedItem(last);
    EXPECT_EQ(outline->TopItem(), last - 9); // the last of the ten rows in view
    outline->EndUpdate();
    EXPECT_EQ(outline->TopItem(), last - 9);
    EXPECT_EQ(outline->ItemRect(last).Top, outline->ItemRect(last - 9).Top + 9 * kRowHeight);
}

TEST_F(OutlineView, MouseClickSelectsRowAndClicksOncePerChange) {
    QTest::mouseClick(View(), Qt::LeftButton, {}, RowPoint(3));
    EXPECT_EQ(outline->SelectedItem(), 4);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(View(), Qt::LeftButton, {}, RowPoint(3));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(View(), Qt::LeftButton, {}, RowPoint(8)); // empty area
    EXPECT_EQ(outline->SelectedItem(), 4);
    outline->SetSelectedItem(2); // a command moves it too
    EXPECT_EQ(clicks, 2);
}

TEST_F(OutlineView, KeysReachOwnerAndMoveSelection) {
    std::vector<TShiftState> deletes;
    outline->OnKeyDown = [&](TObject*, Word& key, TShiftState shift) {
        if (key == VK_DELETE) deletes.push_back(shift);
    };
    View()->setFocus();
    outline->SetSelectedItem(2);
    clicks = 0;
    QTest::keyClick(View(), Qt::Key_Delete);
    QTest::keyClick(View(), Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(View(), Qt::Key_Down);
    EXPECT_EQ(deletes, (std::vector<TShiftState>{0, ssShift}));
    EXPECT_EQ(outline->SelectedItem(), 3);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(View(), Qt::Key_Minus); // closes Recipes
    EXPECT_FALSE(outline->Items(3).Expanded());
    QTest::keyClick(View(), Qt::Key_End);
    EXPECT_EQ(outline->SelectedItem(), 6);
}

TEST_F(OutlineView, DoubleClickTogglesFolderAndRunsHandler) {
    int doubleClicks = 0;
    outline->OnDblClick = [&](TObject*) { ++doubleClicks; };
    QTest::mouseDClick(View(), Qt::LeftButton, {}, RowPoint(2));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_FALSE(outline->Items(3).Expanded());
    EXPECT_EQ(outline->SelectedItem(), 3);
}

// The main window's drag rules: no drag from the root or a placeholder; a folder goes only
// onto folders; nothing onto a placeholder or onto itself.
class OutlineDrag : public OutlineView {
protected:
    void SetUp() override {
        OutlineView::SetUp();
        outline->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int x, int y) {
            dragItem = outline->GetItem(x, y);
            if (button != mbLeft || dragItem <= 1 || IsPlaceholder(dragItem)) return;
            outline->BeginDrag(false);
        };
        outline->OnDragOver = [this](TObject*, TObject* source, int x, int y, TDragState,
                                     bool& accept) {
            const int target = outline->GetItem(x, y);
            accept = source == outline && target != 0 && target != dragItem &&
                     !IsPlaceholder(target) &&
                     (!outline->Items(dragItem).HasItems() || outline->Items(target).HasItems());
        };
        // As the program does: onto a folder as its last child, onto a topic just before it.
        outline->OnDragDrop = [this](TObject*, TObject*, int x, int y) {
            const int target = outline->GetItem(x, y);
            drops.push_back(target);
            outline->Items(dragItem).MoveTo(target, outline->Items(target).HasItems() ? oaAddChild
                                                                                      : oaInsert);
        };
    }
    bool IsPlaceholder(int index) { return outline->Items(index).Text() == "< no topic >"; }

    // Press on one row, move in steps with the button held, release on another.
    void Drag(int fromRow, int toRow) {
        const QPoint from = RowPoint(fromRow);
        const QPoint to = RowPoint(toRow);
        QCursor::setPos(View()->mapToGlobal(from));
        QTest::mousePress(View(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint p = from + (to - from) * step / 4;
            QCursor::setPos(View()->mapToGlobal(p));
            QMouseEvent move(QEvent::MouseMove, p, View()->mapToGlobal(p), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(View(), &move);
        }
        QTest::mouseRelease(View(), Qt::LeftButton, {}, to);
    }

    int dragItem = 0;
    std::vector<int> drops;
};

TEST_F(OutlineDrag, TopicDroppedOnFolderReachesOwner) {
    Drag(1, 4); // Notes onto Travel
    EXPECT_EQ(drops, std::vector<int>{5});
    EXPECT_EQ(outline->SaveToText(),
              "ROOT\r\n\tRecipes\r\n\t\tBread\r\n\tTravel\r\n\t\t< no topic >\r\n\t\tNotes\r\n");
    // The press selected the dragged row; the selection went along with it.
    EXPECT_EQ(outline->SelectedItem(), 6);
    EXPECT_EQ(outline->GetItem(5, 5 * kRowHeight + 8), 6);
    Drag(5, 2); // back, onto Bread: just before it
    EXPECT_EQ(outline->Items(3).Text(), "Notes");
    EXPECT_EQ(outline->Items(3).Level(), 3);
}

TEST_F(OutlineDrag, RefusedTargetsGetNoDrop) {
    Drag(2, 5); // Recipes (a folder) onto the placeholder
    Drag(2, 1); // Recipes onto a topic
    Drag(5, 1); // the placeholder cannot be dragged
    Drag(0, 2); // nor the root
    EXPECT_TRUE(drops.empty());
}

TEST_F(OutlineDrag, PlainClickStillSelects) {
    QCursor::setPos(View()->mapToGlobal(RowPoint(3)));
    QTest::mouseClick(View(), Qt::LeftButton, {}, RowPoint(3));
    EXPECT_EQ(outline->SelectedItem(), 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(drops.empty());
    EXPECT_FALSE(outline->Dragging());
}

// ---- owner drawing and size ----

TEST_F(OutlineView, OwnerDrawingGetsOnlyRowsInView) {
    std::string text = "ROOT\r\n";
    for (int i = 0; i < 100000; ++i)
        text += "\tTopic " + std::to_string(i) + "\r\n";
    outline->LoadFromText(text);
    outline->FullExpand();
    std::vector<int> drawn;
    outline->SetStyle(otOwnerDraw);
    outline->OnDrawItem = [&](TWinControl* control, int index, TRect rect, TOutlineDrawState) {
        EXPECT_EQ(control, outline);
        EXPECT_EQ(rect.Height(), kRowHeight);
        drawn.push_back(index);
    };
    outline->SetSelectedItem(100001);
    QApplication::processEvents();
    drawn.clear();
    View()->repaint();
    ASSERT_FALSE(drawn.empty());
    EXPECT_LE(drawn.size(), 11u);
    EXPECT_EQ(drawn.back(), 100001); // scrolled so that the selected row shows
    EXPECT_EQ(outline->TopItem(), drawn.front());
}

TEST_F(OutlineView, StandardDrawingPaintsPicturesAndSelection) {
    outline->SetSelectedItem(3);
    const QImage image = View()->grab().toImage();
    const QRgb background = image.pixel(190, 7 * kRowHeight);
    int highlighted = 0;
    for (int x = 0; x < 190; ++x)
        highlighted += image.pixel(x, 2 * kRowHeight + 8) != background;
    EXPECT_GT(highlighted, 20);
    EXPECT_FALSE(outline->PictureOpen().Empty());
    EXPECT_FALSE(outline->PictureClosed().Empty());
    EXPECT_FALSE(outline->PictureLeaf().Empty());
}

// ---- files ----

TEST_F(OutlineView, FileRoundTripAndMissingFile) {
    win16::ResetMachineRoot();
    win16::MachineRoot(); // creates the Windows directories
    const std::string dir = win16::GetTempDirectory();
    outline->SaveToFile(dir + "\\OUTLINE.VKO");
    outline->Clear();
    outline->LoadFromFile(dir + "\\OUTLINE.VKO");
    EXPECT_EQ(outline->SaveToText(), kTree);
    EXPECT_EQ(outline->SelectedItem(), 1);
    EXPECT_THROW(outline->LoadFromFile(dir + "\\MISSING.VKO"), EFOpenError);
}

// A read that fails half-way is an error, not the end of the file: a tree cut short and taken
// as whole would be saved back over the cache.
TEST_F(OutlineView, ReadErrorIsNotTheEndOfTheFile) {
    win16::ResetMachineRoot();
    // Reading a process's own memory from address 0 fails with an input/output error.
    EXPECT_THROW(outline->LoadFromFile("Z:\\proc\\self\\mem"), EReadError);
}

} // namespace

// The focus shows as a dotted frame on the selected row's highlight, visible against the white
// window, and only while the outline has the focus.
TEST_F(OutlineView, TheFocusFrameShowsOnTheSelectedRowOnlyWithTheFocus) {
    auto* other = new TEdit(form.get());
    other->SetParent(form.get());
    other->SetBounds(210, 0, 80, 20);
    outline->SetSelectedItem(2);
    const TRect row = outline->ItemRect(2);
    // Pixels of the row in the highlight's colour inverted, which is what the frame leaves there.
    auto framePixels = [&] {
        QApplication::processEvents();
        const QImage image = View()->grab().toImage();
        const QRgb inverted = ToQColor(clHighlight).rgb() ^ 0x00FFFFFFu;
        int count = 0;
        for (int y = row.Top; y < row.Bottom; ++y)
            for (int x = 0; x < row.Right; ++x)
                if (image.pixel(x, y) == inverted) ++count;
        return count;
    };
    WidgetOf(other)->setFocus();
    EXPECT_EQ(framePixels(), 0);
    View()->setFocus();
    EXPECT_GT(framePixels(), 10);
}
