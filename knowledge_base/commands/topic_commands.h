#pragma once
// Add Topic and Modify topic: what the topic dialog holds after OK, carried into the tables,
// the annex directory, the keyword list and the tree.

class TfrmMain;

void AddTopicCommand(TfrmMain& frm);
void ModifyTopicCommand(TfrmMain& frm);
