#pragma once
// The "View annex" command: the annex viewer filled with the selected topic's annexes.

class TfrmMain;

// Fills the viewer from the selected topic's ANNEX rows and shows it; a folder, the root, a
// placeholder or a topic without annexes disables btnAnnexe instead.
void ShowAnnexViewer(TfrmMain& frm);

// The selected topic is marked as having annexes but has none: its TopicHasAnnex becomes
// false. The outline cache and the change counter are not touched.
void RepairTopicWithoutAnnexes(TfrmMain& frm);
