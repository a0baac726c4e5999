#pragma once

#include <cstdint>
#include <string>

class TfrmMain;

// Text of the item that ShowSelectedItem showed last; emptied by whoever needs a redraw of
// the same title (the modify-topic command).
extern std::string LastShownText;
// The full-text search's last hit; -1 whenever another item is shown.
extern int32_t LastHitItem;

// The right pane and the buttons that follow the selected item; nothing while the selected
// text is the one shown last.
void ShowSelectedItem(TfrmMain& frm);
void ClearTopicView(TfrmMain& frm);
void UpdateNavigationButtons(TfrmMain& frm);

// The first item whose text equals title (letters a to z without regard to case); 1 (the
// root) when there is none.
int32_t FindOutlineItem(TfrmMain& frm, const std::string& title);
void CollapseTopicLevels(TfrmMain& frm, int32_t index);
void ExpandFoldersOnly(TfrmMain& frm);

// The Display commands and the four item buttons.
void RefreshOutline(TfrmMain& frm);
void ExpandAll(TfrmMain& frm);
void ExpandFolders(TfrmMain& frm);
void CollapseOutline(TfrmMain& frm);
void SelectParentFolder(TfrmMain& frm);
void SelectFirstItem(TfrmMain& frm);
void SelectPreviousItem(TfrmMain& frm);
void SelectNextItem(TfrmMain& frm);
void SelectLastItem(TfrmMain& frm);
