/*
 * Moves a topic or a folder to another place in the outline and records its new parent in the
 * tables. The menu commands take the destination from a dialog, the mouse handlers from a drag,
 * and both end in MoveOutlineItem. That function asks, opens a change of the tree, finds both
 * items again, writes the row, moves the node and saves, in this order. A folder as destination
 * receives the item as a child, while a topic gets it inserted in front of itself.
 */
#include "knowledge_base/commands/move.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/edit_support.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/moveitem.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"

#include "dbe/dbtables.h"
#include "vcl/dialogs.h"
#include "vcl/outline.h"

#include <string>

// Item under the mouse at the last left press. 1 is the root, which cannot be dragged, and 0 means
// that no item was hit.
int32_t DragItem = 0;
// 0 while a folder is dragged, 1 for a topic; set only when the pressed item can be dragged.
int16_t DragKind = 0;
int32_t DropItem = 0;

namespace {

// Walks up the parents and also yields true when both are the same node. With B in folder A,
// Inside(B, A) is true and Inside(A, B) is false.
bool Inside(const TOutlineNode* node, const TOutlineNode* ancestor) {
    for (; node; node = node->Parent())
        if (node == ancestor) return true;
    return false;
}

bool ConfirmMove(const std::string& sourceTitle, const std::string& destTitle, bool sourceIsTopic,
                 bool destIsLeaf) {
    const std::string head =
        sourceIsTopic
            ? PickText("Confirmez le d\xE9placement de l'article :", "Confirm topic move:")
            : PickText("Confirmez le d\xE9placement du dossier :", "Confirm folder move:");
    // Only a topic put on another topic is placed above it; the other moves are announced as going
    // into a folder.
    const std::string where = sourceIsTopic && destIsLeaf
                                  ? PickText("Au-dessus de l'article :", "Above topic:")
                                  : PickText("Dans le dossier :", "Into folder:");
    return Confirmed(head + "\r\n" + sourceTitle + "\r\n\r\n" + where + "\r\n" + destTitle +
                     "\r\n");
}

// The failing paths return before MoveOutlineItem resets the cursor, so it is reset here. The
// caller's change is still open, which is why the message goes through ShowWhenChangeEnds.
void MoveFailed(const std::string& message, int helpContext) {
    SetBusyCursor(false);
    ShowWhenChangeEnds(message, mtError, {mbOK, mbHelp}, helpContext);
}

// The new parent key written into the moved row; false after the message of a missing row.
bool WriteNewParent(TfrmMain& frm, const TOutlineNode& source, const TOutlineNode& newParent) {
    // 0 is the key written for the root, which is item 1 and is not looked up in the table.
    int32_t newKey = 0;
    if (newParent.Index() != 1) {
        if (!FindFolderByTitle(frm, newParent.Text())) {
            MoveFailed(PickText("Impossible d'acc\xE9"
                                "der au dossier de destination.",
                                "Cannot access destination folder."),
                       0);
            return false;
        }
        newKey = frm.TBFolder->FieldByName("FolderKey").AsInteger();
    }
    // No children means a topic: an empty folder holds a placeholder and so still counts as a
    // folder.
    if (!source.HasItems()) {
        if (!FindTopicByTitle(frm, source.Text())) {
            MoveFailed(PickText("Impossible d'acc\xE9"
                                "der \xE0 l'article source.",
                                "Cannot access source topic."),
                       0);
            return false;
        }
        frm.tbTopic->Edit();
        frm.tbTopic->FieldByName("TopicFolderKey").SetAsInteger(newKey);
        frm.tbTopic->Post();
        return true;
    }
    // This search moves TBFolder away from the destination's row, so newKey had to be read before
    // it. The source's row is then current for the edit.
    if (!FindFolderByTitle(frm, source.Text())) {
        MoveFailed(PickText("Impossible d'acc\xE9"
                            "der au dossier \xE0 d\xE9placer.",
                            "Cannot access the folder to be moved."),
                   hcCannotMove);
        return false;
    }
    frm.TBFolder->Edit();
    frm.TBFolder->FieldByName("FolderParent").SetAsInteger(newKey);
    frm.TBFolder->Post();
    return true;
}

// Steps 9 to 12: the node moved with its subtree, the placeholders kept right.
void MoveNode(TOutline& outline, TOutlineNode& source, TOutlineNode& destination) {
    // Both parents are taken before the move, because source.Parent() names the new one
    // afterwards.
    TOutlineNode& oldParent = *source.Parent();
    const bool destIsLeaf = !destination.HasItems();
    TOutlineNode& newParent = destIsLeaf ? *destination.Parent() : destination;
    outline.BeginUpdate();
    if (!destIsLeaf) {
        const int32_t first = destination.GetFirstChild();
        // An empty folder loses its placeholder before its first real child arrives.
        if (IsPlaceholderItem(outline, first)) outline.Delete(first);
    }
    // The index is asked only now, as the deletion above can renumber items. oaInsert puts the
    // source in front of the destination on the same level, oaAddChild puts it inside.
    source.MoveTo(destination.Index(), destIsLeaf ? oaInsert : oaAddChild);
    outline.EndUpdate();
    // A folder emptied by the move would have no children and be taken for a topic; the
    // placeholder keeps it a folder.
    if (!oldParent.HasItems()) outline.AddChild(oldParent.Index(), kNoTopicText);
    oldParent.FullExpand();
    newParent.FullExpand();
    outline.SetSelectedItem(source.Index());
}

} // namespace

void MoveOutlineItem(TfrmMain& frm, int32_t source, int32_t destination) {
    TOutline& outline = *frm.Outline;
    // Text and kind are noted before the change is opened, since the indexes may not outlast it.
    const std::string sourceText = outline.Items(source).Text();
    const std::string destText = outline.Items(destination).Text();
    const bool sourceWasFolder = outline.Items(source).HasItems();
    const bool destWasFolder = outline.Items(destination).HasItems();
    if (ConfirmMoveItem && !ConfirmMove(sourceText, destText, !sourceWasFolder, !destWasFolder))
        return;

    TreeChange change(frm);
    // A reload may have renumbered the tree: both are found again by title and kind.
    source = FindItemOfKind(outline, sourceText, sourceWasFolder);
    destination = FindItemOfKind(outline, destText, destWasFolder);
    // 0 means not found and 1 is the root; neither can be moved, nor can an item be moved onto
    // itself.
    if (source <= 1 || destination == 0 || source == destination) return;
    TOutlineNode& src = outline.Items(source);
    TOutlineNode& dest = outline.Items(destination);
    // A folder put into its own subtree would be cut off from the root together with everything
    // below it.
    if (src.HasItems() && Inside(&dest, &src)) return;
    // Next to a topic, the new parent is the folder that holds this topic.
    const TOutlineNode& newParent = dest.HasItems() ? dest : *dest.Parent();

    SetBusyCursor(true);
    // Under the same parent only the order in the outline changes and no row is written. A failed
    // write returns before the node has moved and before Save.
    if (src.Parent()->Text() != newParent.Text() && !WriteNewParent(frm, src, newParent)) return;
    MoveNode(outline, src, dest);
    change.Save();
    frm.OutlineClick(frm.Outline);
    SetBusyCursor(false);
}

namespace {

void MoveSelected(TfrmMain& frm, int32_t selected) {
    SetBusyCursor(true);
    if (frmMoveItem->ShowModal() != mrOk) return;
    TOutline& folders = *frmMoveItem->FolderOutline;
    // The dialog's outline has its own numbering, so the choice is carried over by title and not
    // by index.
    const std::string folder = folders.Items(folders.SelectedItem()).Text();
    // Folders only: a topic of the same title lying before it is no destination.
    const int32_t destination = FindItemOfKind(*frm.Outline, folder, true);
    if (destination != 0) MoveOutlineItem(frm, selected, destination);
}

} // namespace

void MoveTopicCommand(TfrmMain& frm) {
    const int32_t selected = frm.Outline->SelectedItem();
    if (IsTopicItem(*frm.Outline, selected)) MoveSelected(frm, selected);
}

void MoveFolderCommand(TfrmMain& frm) {
    const int32_t selected = frm.Outline->SelectedItem();
    // The root has children like a folder, hence the separate test for item 1.
    if (frm.Outline->Items(selected).HasItems() && selected != 1) MoveSelected(frm, selected);
}

void TfrmMain::mnuDeplacerArticleClick(TObject*) {
    MoveTopicCommand(*this);
}
void TfrmMain::mnuDeplacerDossierClick(TObject*) {
    MoveFolderCommand(*this);
}

void TfrmMain::OutlineMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbLeft) return;
    DragItem = Outline->GetItem(X, Y);
    // Below the last row there is nothing to drag.
    if (DragItem <= 1 || IsPlaceholderItem(*Outline, DragItem)) return;
    DragKind = Outline->Items(DragItem).HasItems() ? 0 : 1;
    // With false the VCL starts the drag only once the mouse has moved a little, so a plain click
    // stays a click.
    Outline->BeginDrag(false);
}

void TfrmMain::OutlineDragOver(TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept) {
    // Set first, so that each early return below refuses the drop.
    Accept = false;
    const int32_t target = Outline->GetItem(X, Y);
    if (Source != Outline || target == 0 || target == DragItem) return;
    const TOutlineNode& node = Outline->Items(target);
    // A folder can be dropped only on a folder, a topic on either kind.
    if (DragKind == 0 && !node.HasItems()) return;
    if (IsPlaceholderText(node.Text())) return;
    // MoveOutlineItem applies this rule again, since the tree may have been reloaded by then.
    if (DragKind == 0 && Inside(&node, &Outline->Items(DragItem))) return;
    Accept = true;
}

void TfrmMain::OutlineDragDrop(TObject*, TObject*, int X, int Y) {
    DropItem = Outline->GetItem(X, Y);
    // 0 means the button was released where there is no item, and nothing moves.
    if (DropItem != 0) MoveOutlineItem(*this, DragItem, DropItem);
}
