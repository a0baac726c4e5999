#pragma once
// Copies of the main outline in other windows (the move, export and item-list dialogs): the
// main outline writes its text form to a temporary file "VKR", the other control loads it,
// and the file goes at once.

#include <functional>
#include <string>

class TOutline;

// Calls `load` with the name of a temporary file that holds the main outline's text form; the
// file is deleted afterwards, also when `load` fails.
void LoadMainOutlineText(const std::function<void(const std::string& fileName)>& load);

// Every row of outline drawn with the folder picture, an empty folder's too (in a copy of
// the folders alone an empty folder has no children and would show as a leaf).
void DrawRowsAsFolders(TOutline& outline);

// target := the folders of the main outline: every leaf is deleted in one walk from node 1,
// so that an empty folder stays (without its placeholder) and the folders keep their shape.
void CopyMainOutlineFolders(TOutline& target);
