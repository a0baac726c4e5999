#pragma once
// Tab stops of list boxes (LB_SETTABSTOPS) and the dialog base units they are measured in.

#include <vector>

class TListBox;

// Low word: horizontal dialog base unit in pixels; high word: vertical. Those of the system
// font, 8 by 16.
long GetDialogBaseUnits();

// A list box's items are drawn with their TABs expanded at these stops, given in dialog
// template units (a quarter of the horizontal base unit each). No stops: the default stop every
// 32 units; one stop: that distance repeated; several: each in turn, then the default distance.
void SetListBoxTabStops(TListBox& listBox, const std::vector<int>& stops);

namespace vcl_detail {

// Where each TAB-separated piece of an item starts, given the pixel widths of the pieces.
std::vector<int> TabbedPositions(const std::vector<int>& pieceWidths, const std::vector<int>& stops,
                                 int baseUnit);

} // namespace vcl_detail
