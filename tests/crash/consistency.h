#pragma once
// What the open database shows against what it holds: the tree of frmMain against the FOLDER
// and TOPIC rows (sibling order aside), the ANNEX rows against the files of "ANXFILES", and
// the files that an unfinished save leaves beside the tables.

#include <string>
#include <vector>

class TfrmMain;

// One line per disagreement; empty when tree, tables and files agree.
std::vector<std::string> Inconsistencies(TfrmMain& frm);
