// Moves of topics and folders: the Move commands with their dialog, MoveOutlineItem with its
// confirmations and messages, and dragging in the main outline with real mouse events.

#include "editing_fixture.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/commands/move.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/forms/moveitem.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/private/widgets.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

namespace {

using Tree_t = std::vector<std::string>;

// Builds the exact question, CR LF included, that the scripted user expects. `above` is true when
// the destination is a topic, since the moved topic then goes before it, and false when it is a
// folder.
std::string TopicMove(const std::string& source, const std::string& dest, bool above) {
    return "Confirm topic move:\r\n" + source + "\r\n\r\n" +
           (above ? "Above topic:\r\n" : "Into folder:\r\n") + dest + "\r\n";
}

std::string FolderMove(const std::string& source, const std::string& dest) {
    return "Confirm folder move:\r\n" + source + "\r\n\r\nInto folder:\r\n" + dest + "\r\n";
}

} // namespace

class Moves : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        OpenSample();
    }
    // MoveOutlineItem between two titles, the confirmation answered with OK.
    void Move(const std::string& source, const std::string& dest, const std::string& question) {
        // The answer is scripted before the call because the question appears inside
        // MoveOutlineItem. Both items are looked up by title for each move, as an earlier move can
        // change their indexes.
        user.expectMessage(question, mtConfirmation, {mbOK, mbCancel}, 0).answer(mrOk);
        MoveOutlineItem(*frm, FindOutlineItem(*frm, source), FindOutlineItem(*frm, dest));
        user.verifyAllConsumed();
    }
    // Gives the stored folder key as text, "0" for a topic at the root.
    std::string FolderOf(const std::string& topic) { return TopicField(topic, "TopicFolderKey"); }
    // Each row reads "title|parent", so "Recipes|0" gives "0". The first row with the title wins,
    // which means test folders need distinct titles.
    std::string ParentOf(const std::string& folder) {
        for (const std::string& row : Rows("FOLDER", {"FolderTitle", "FolderParent"}))
            if (row.substr(0, row.find('|')) == folder) return row.substr(row.find('|') + 1);
        // Cannot be mistaken for a key, so a missing row makes the comparison fail instead of
        // looking like a folder at the root.
        return "<no row>";
    }
};

// The first move replaces the placeholder of "Empty". The second takes the last topic out of
// "Recipes", which then gets a placeholder of its own.
TEST_F(Moves, TopicIntoAnEmptyFolderAndOutOfAFolderItLeavesEmpty) {
    Move("Soup", "Empty", TopicMove("Soup", "Empty", false));
    Move("Bread", "Empty", TopicMove("Bread", "Empty", false));
    EXPECT_EQ(Tree(), (Tree_t{"ROOT", "\tNotes", "\tRecipes", "\t\t< no topic >", "\tEmpty",
                              "\t\tSoup", "\t\tBread"}));
    EXPECT_EQ(FolderOf("Soup"), std::to_string(FolderKey("Empty")));
    EXPECT_EQ(SelectedText(), "Bread");
    EXPECT_EQ(frm->lblMemo->Caption(), "Bread");
    // One update is counted for each of the two moves.
    EXPECT_EQ(UpdateCount(dir), 2);
    // The outline file is written along with the move, so it has to match the tree on screen.
    EXPECT_EQ(SplitLines(ReadFile(dir + "\\OUTLINE.VKO")), Tree());
}

// The destination comes before the source here, so replacing the placeholder in "Above" happens
// ahead of the moved node in the outline's numbering. The right topic must still be moved and stay
// selected.
TEST_F(Moves, TopicIntoAnEmptyFolderAboveIt) {
    OpenSample("ABOVE");
    AddFolder(dir, "Above", 0);
    AddTopic(dir, "Deep", AddFolder(dir, "Below", 0));
    Reopen();
    Move("Deep", "Above", TopicMove("Deep", "Above", false));
    EXPECT_EQ(Tree(),
              (Tree_t{"ROOT", "\tNotes", "\tRecipes", "\t\tSoup", "\t\tBread", "\tEmpty",
                      "\t\t< no topic >", "\tAbove", "\t\tDeep", "\tBelow", "\t\t< no topic >"}));
    EXPECT_EQ(SelectedText(), "Deep");
}

TEST_F(Moves, TopicOntoTopicsAndOntoItsOwnFolder) {
    // Another folder's topic: just before it, in that folder; a root topic: key 0.
    Move("Notes", "Bread", TopicMove("Notes", "Bread", true));
    EXPECT_EQ(FolderOf("Notes"), std::to_string(FolderKey("Recipes")));
    Move("Soup", "Recipes", TopicMove("Soup", "Recipes", false)); // own folder: last
    EXPECT_EQ(Tree(), (Tree_t{"ROOT", "\tRecipes", "\t\tNotes", "\t\tBread", "\t\tSoup", "\tEmpty",
                              "\t\t< no topic >"}));
    // A sibling: only the order changes, no row is written.
    const std::vector<std::string> rows = Rows("TOPIC", {"TopicTitle", "TopicFolderKey"});
    // "Soup" and "Notes" share a folder, so the stored key stays the same and only the outline can
    // record the new order.
    Move("Soup", "Notes", TopicMove("Soup", "Notes", true));
    EXPECT_EQ(Tree(), (Tree_t{"ROOT", "\tRecipes", "\t\tSoup", "\t\tNotes", "\t\tBread", "\tEmpty",
                              "\t\t< no topic >"}));
    EXPECT_EQ(Rows("TOPIC", {"TopicTitle", "TopicFolderKey"}), rows);
    // The count covers all three moves so far, including the last one, which left the TOPIC rows
    // as they were.
    EXPECT_EQ(UpdateCount(dir), 3);
    Move("Bread", "ROOT", TopicMove("Bread", "ROOT", false));
    EXPECT_EQ(FolderOf("Bread"), "0");
}

TEST_F(Moves, FolderKeepsItsSubtreeAndRefusesItsOwnSubtree) {
    // An empty subfolder gives the moved folder a second level, whose placeholder must travel with
    // it.
    AddFolder(dir, "Sub", FolderKey("Recipes"));
    Reopen();
    Move("Recipes", "Empty", FolderMove("Recipes", "Empty"));
    EXPECT_EQ(Tree(), (Tree_t{"ROOT", "\tNotes", "\tEmpty", "\t\tRecipes", "\t\t\tSoup",
                              "\t\t\tBread", "\t\t\tSub", "\t\t\t\t< no topic >"}));
    EXPECT_EQ(ParentOf("Recipes"), std::to_string(FolderKey("Empty")));

    const std::string before = Snapshot();
    for (const char* inside : {"Recipes", "Sub"}) { // itself or below: nothing at all
        // Move still expects the confirmation, so the refusal comes after the user's OK and shows
        // no message of its own.
        Move("Recipes", inside, FolderMove("Recipes", inside));
        EXPECT_EQ(Snapshot(), before);
    }
    // "Empty" loses its only child and gets its placeholder back, while "Sub" keeps the one it
    // had.
    Move("Recipes", "ROOT", FolderMove("Recipes", "ROOT"));
    EXPECT_EQ(ParentOf("Recipes"), "0");
    EXPECT_EQ(Tree(), (Tree_t{"ROOT", "\tNotes", "\tEmpty", "\t\t< no topic >", "\tRecipes",
                              "\t\tSoup", "\t\tBread", "\t\tSub", "\t\t\t< no topic >"}));
}

TEST_F(Moves, ConfirmationCancelOrSwitchedOff) {
    // The snapshot is taken before the question, so any change made ahead of the answer would show
    // after Cancel.
    const std::string before = Snapshot();
    user.expectMessage(TopicMove("Soup", "Empty", false), mtConfirmation, {mbOK, mbCancel}, 0)
        .answer(mrCancel);
    MoveOutlineItem(*frm, FindOutlineItem(*frm, "Soup"), FindOutlineItem(*frm, "Empty"));
    EXPECT_EQ(Snapshot(), before);
    // From here no message is scripted: the same move has to run without a question.
    ConfirmMoveItem = false;
    MoveOutlineItem(*frm, FindOutlineItem(*frm, "Soup"), FindOutlineItem(*frm, "Empty"));
    user.verifyAllConsumed();
    EXPECT_EQ(FolderOf("Soup"), std::to_string(FolderKey("Empty")));
}

TEST_F(Moves, MissingRowsEndTheMoveWithTheirMessage) {
    // Without the confirmation, the error message is the only one each move has to script.
    ConfirmMoveItem = false;
    AddFolder(dir, "Orphan", 0); // a row without its node, then nodes without rows
    // Only the rows go; the nodes stay in the outline, so FindOutlineItem still finds them and the
    // move fails on the missing row.
    ASSERT_TRUE(DeleteRowBehind("FOLDER", "ixFolderTitle", "Empty"));
    ASSERT_TRUE(DeleteRowBehind("TOPIC", "ixTopicTitle", "Notes"));
    // One case for each row a move needs: the destination folder, the source topic and the source
    // folder. Apart from the missing row, the other side of each move is intact, so the message
    // can only come from that row. Only the last case has a help context other than 0.
    const struct {
        const char* source;
        const char* dest;
        const char* message;
        int help;
    } cases[] = {
        {"Soup", "Empty", "Cannot access destination folder.", 0},
        {"Notes", "Recipes", "Cannot access source topic.", 0},
        {"Empty", "Recipes", "Cannot access the folder to be moved.", hcCannotMove},
    };
    // Taken after the rows were deleted. Since each failed move must leave both the tree and the
    // snapshot as they are, the cases can run one after another on the same database.
    const Tree_t tree = Tree();
    const std::string before = Snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        user.expectMessage(c.message, mtError, {mbOK, mbHelp}, c.help).answer(mrOk);
        MoveOutlineItem(*frm, FindOutlineItem(*frm, c.source), FindOutlineItem(*frm, c.dest));
        user.verifyAllConsumed();
        EXPECT_EQ(Tree(), tree);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(Moves, MoveDialogOffersTheFoldersOnly) {
    AddFolder(dir, "Sub", FolderKey("Recipes"));
    AddTopic(dir, "Empty", 0); // a topic bearing a folder's title, before it in the tree
    Reopen();
    // Leaves the dialog as the only window the commands open.
    ConfirmMoveItem = false;

    Select("Soup");
    user.onModal<TfrmMoveItem>([](TfrmMoveItem& d) {
        EXPECT_EQ(d.Caption(), "Move topic");
        EXPECT_EQ(d.lblTypeItem->Caption(), "Topic to be moved:");
        EXPECT_EQ(d.lblSourceTitle->Caption(), "Soup");
        // Topics and placeholders are left out, so the dialog has its own numbering: ROOT is 1,
        // Recipes 2, Sub 3 and Empty 4. The indexes used below refer to this outline, not to the
        // main one.
        EXPECT_EQ(d.FolderOutline->SaveToText(), "ROOT\r\n\tRecipes\r\n\t\tSub\r\n\tEmpty\r\n");
        TOutline& folders = *d.FolderOutline;
        // The topic's present folder is selected at first, and OK stays disabled until another one
        // is chosen.
        EXPECT_EQ(folders.Items(folders.SelectedItem()).Text(), "Recipes");
        EXPECT_FALSE(d.btnOK->Enabled());
        // Item 4 is the folder "Empty"; the topic with the same title is not in this outline.
        folders.SetSelectedItem(4);
        EXPECT_TRUE(d.btnOK->Enabled());
        d.btnOK->Click();
    });
    frm->mnuDeplacerArticleClick(nullptr);
    user.verifyAllConsumed();
    EXPECT_EQ(FolderOf("Soup"), std::to_string(FolderKey("Empty")));
    EXPECT_EQ(Tree()[Tree().size() - 1], "\t\tSoup"); // into the folder, not before the topic

    Select("Recipes");
    user.onModal<TfrmMoveItem>([](TfrmMoveItem& d) {
        EXPECT_EQ(d.Caption(), "Move folder");
        EXPECT_EQ(d.lblTypeItem->Caption(), "Folder to be moved:");
        TOutline& folders = *d.FolderOutline;
        // For a folder, the selection starts on the folder itself, not on its parent.
        EXPECT_EQ(folders.Items(folders.SelectedItem()).Text(), "Recipes");
        EXPECT_FALSE(d.btnOK->Enabled());
        folders.SetSelectedItem(3); // Sub, inside the moved folder
        EXPECT_FALSE(d.btnOK->Enabled());
        // The root is an allowed destination even though "Recipes" is already directly below it.
        folders.SetSelectedItem(1);
        EXPECT_TRUE(d.btnOK->Enabled());
        folders.SetSelectedItem(2);
        d.FolderOutline->DblClick(); // the pre-selected folder still closes with OK
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    frm->mnuDeplacerDossierClick(nullptr);
    user.verifyAllConsumed();
    // The dialog closed with OK on the moved folder itself, a move that is refused, so its parent
    // is still the root.
    EXPECT_EQ(ParentOf("Recipes"), "0");

    user.onModal<TfrmMoveItem>([](TfrmMoveItem& d) { d.btnAnnuler->Click(); });
    const std::string before = Snapshot();
    frm->mnuDeplacerDossierClick(nullptr);
    EXPECT_EQ(Snapshot(), before);
    for (const char* item : {"ROOT", "< no topic >"}) { // neither can be moved
        // No dialog is scripted for these two items, so both commands have to return without
        // opening one.
        Select(item);
        frm->mnuDeplacerDossierClick(nullptr);
        frm->mnuDeplacerArticleClick(nullptr);
    }
    user.verifyAllConsumed();
}

// Dragging in the shown main window with real mouse events.
class Dragging : public Moves {
protected:
    void SetUp() override {
        Moves::SetUp();
        // A drop then moves at once, with no question to answer in the middle of the mouse events.
        ConfirmMoveItem = false;
        frm->SetBounds(50, 50, 640, 480);
        frm->Show();
        // Rows inside collapsed folders have no place on screen, and Row needs the rectangle of
        // each title it is given.
        frm->Outline->FullExpand();
        // Lets the window finish showing and laying out before any row position is read.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window is hidden before the base class takes down what it set up.
        frm->Hide();
        Moves::TearDown();
    }
    // A point on the row in the outline's own coordinates: 40 pixels in from the left edge,
    // halfway down. A row from 32 to 48 gives y = 40.
    QPoint Row(const std::string& title) {
        const TRect r = frm->Outline->ItemRect(FindOutlineItem(*frm, title));
        return QPoint(r.Left + 40, (r.Top + r.Bottom) / 2);
    }
    // Presses on one row, moves to the other in four steps and releases there. Both points are
    // computed before the press, so the rows must not scroll during the drag.
    void Drag(const std::string& from, const std::string& to) {
        QWidget* view = WidgetOf(frm->Outline);
        const QPoint a = Row(from);
        const QPoint b = Row(to);
        // The real cursor moves together with the events, so code that asks QCursor and code that
        // reads the event get the same point.
        QCursor::setPos(view->mapToGlobal(a));
        QTest::mousePress(view, Qt::LeftButton, {}, a);
        for (int step = 1; step <= 4; ++step) {
            // From y = 20 to y = 100 the steps are 40, 60, 80 and 100; the last one lands exactly
            // on the target.
            const QPoint p = a + (b - a) * step / 4;
            QCursor::setPos(view->mapToGlobal(p));
            // A move event names no button as its cause but lists the left one as held, which is
            // how Qt reports a move during a drag.
            QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, b);
    }
};

TEST_F(Dragging, TopicDroppedOnAFolderMovesWithItsRow) {
    // The drop fills "Empty", so its placeholder disappears just as with a move made through the
    // command.
    Drag("Notes", "Empty");
    EXPECT_EQ(Tree(),
              (Tree_t{"ROOT", "\tRecipes", "\t\tSoup", "\t\tBread", "\tEmpty", "\t\tNotes"}));
    EXPECT_EQ(FolderOf("Notes"), std::to_string(FolderKey("Empty")));
}

TEST_F(Dragging, RefusedDragsAndDrops) {
    const Tree_t tree = Tree();
    Drag("< no topic >", "Recipes"); // a placeholder is not dragged
    Drag("ROOT", "Empty");           // nor the root
    Drag("Soup", "< no topic >");    // nothing is dropped on a placeholder
    Drag("Recipes", "Soup");         // a folder only onto folders
    Drag("Recipes", "Recipes");      // nor onto itself
    // One comparison covers the five drags, because any that was accepted would have left the tree
    // changed.
    EXPECT_EQ(Tree(), tree);
    EXPECT_EQ(UpdateCount(dir), 0);
    // Starts as true, so the handler itself has to turn it off for the check to pass.
    bool accept = true;
    // Sets the drag state by hand and calls the handler directly, which checks its answer for a
    // folder held over a topic apart from the mouse events.
    DragItem = FindOutlineItem(*frm, "Recipes");
    DragKind = 0;
    const QPoint bread = Row("Bread");
    frm->OutlineDragOver(frm->Outline, frm->Outline, bread.x(), bread.y(), dsDragMove, accept);
    EXPECT_FALSE(accept);
}

TEST_F(Dragging, MoveDialogDrawsItsFolderRows) {
    Select("Soup");
    // Shown without being modal so that the test keeps control and can capture the window.
    // FormActivate is called explicitly so its work is done before the capture.
    frmMoveItem->Show();
    frmMoveItem->FormActivate(nullptr);
    QApplication::processEvents();
    const QImage image = WidgetOf(frmMoveItem->FolderOutline)->grab().toImage();
    // The selected row (the topic's folder) is drawn highlighted, the others are not.
    const TRect selected = frmMoveItem->FolderOutline->ItemRect(2);
    // Without a subfolder in this sample, item 3 is "Empty", a row that is not selected.
    const TRect other = frmMoveItem->FolderOutline->ItemRect(3);
    // Counts the bluish pixels along the middle line of a row. A pixel of red 0, green 120, blue
    // 215 counts; white fails on its red value and black on its blue one, so plain text and
    // background add nothing.
    auto highlighted = [&](const TRect& r) {
        int count = 0;
        for (int x = r.Left; x < r.Right; ++x) {
            const QColor c = image.pixelColor(x, (r.Top + r.Bottom) / 2);
            if (c.blue() > 120 && c.red() < 100) ++count;
        }
        return count;
    };
    // More than a few pixels are required, so the count must come from a filled background and not
    // from stray edge colours.
    EXPECT_GT(highlighted(selected), 10);
    EXPECT_EQ(highlighted(other), 0);
    frmMoveItem->Hide();
}
