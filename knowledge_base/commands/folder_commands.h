#pragma once
// The folder commands of the main window (add, rename, delete), the topic deletion and the
// Delete key of the outline.

#include <cstdint>

class TfrmMain;

void AddFolderCommand(TfrmMain& frm);
void ModifyFolderCommand(TfrmMain& frm);
void DeleteTopicCommand(TfrmMain& frm);
void DeleteFolderCommand(TfrmMain& frm);
