#pragma once
// Moving a topic or a folder: through the Move commands and their dialog, or by dragging in
// the main outline; both end in MoveOutlineItem.

#include <cstdint>

class TfrmMain;

// Item under the pointer when the left button went down, its kind (0 folder, 1 topic), and
// the item under the pointer at the drop.
extern int32_t DragItem;
extern int16_t DragKind;
extern int32_t DropItem;

// Moves item source into the folder destination (as its last child) or just before the topic
// destination, after the confirmation the settings ask for.
void MoveOutlineItem(TfrmMain& frm, int32_t source, int32_t destination);

void MoveTopicCommand(TfrmMain& frm);
void MoveFolderCommand(TfrmMain& frm);
