#pragma once
// What the open database shows against what it holds: the tree of frmMain against the FOLDER
// and TOPIC rows (sibling order aside), the ANNEX rows against the files of "ANXFILES", and
// the files that an unfinished save leaves beside the tables.

#include <string>
#include <vector>

class TfrmMain;

// One line per disagreement; empty when tree, tables and files agree. A copy that has been
// running (not just opened) keeps its last committed cache aside, so only after an open are
// such files leftovers.
std::vector<std::string> Inconsistencies(TfrmMain& frm, bool afterOpen = true);

// A tree as its edges "parent > title" (a folder's title ends with "\\"), sorted, without the
// placeholders: the tree shown by frm, and the tree of the FOLDER and TOPIC rows.
std::vector<std::string> ShownEdges(TfrmMain& frm);
std::vector<std::string> HeldEdges();
