#pragma once

#include <cstdint>
#include <string>

class TfrmMain;

// The tables of the open database on frm's data-access components, the lookups that tie the
// tree to the rows by title, annex file names and the recursive deletes.

// Opens the database named by DatabaseDir; DatabaseDir is empty afterwards when it failed.
void OpenDatabase(TfrmMain& frm);
void CloseDatabase(TfrmMain& frm);

bool FolderExistsInOutline(TfrmMain& frm, const std::string& title);
bool TopicExistsInOutline(TfrmMain& frm, const std::string& title);

// Position TBFolder / tbTopic on the row of that title; the table's index is kept.
bool FindFolderByTitle(TfrmMain& frm, const std::string& title);
bool FindTopicByTitle(TfrmMain& frm, const std::string& title);
// 0 for the root's texts and for a title without a row.
int32_t GetFolderKey(TfrmMain& frm, const std::string& title);
int32_t GetTopicKey(TfrmMain& frm, const std::string& title);
// Empty when no topic has that key.
std::string GetTopicTitle(TfrmMain& frm, int32_t key);

bool AnnexInternalNameExists(TfrmMain& frm, const std::string& path);
// AnnexDir + "_" + seven digits + the source's extension, unused by any ANNEX row.
std::string MakeAnnexInternalName(TfrmMain& frm, const std::string& sourcePath);

// The rows and annex files of the topic at outline index; False (after its message) when
// the topic has no row. The outline is left as it is.
bool DeleteTopic(TfrmMain& frm, int32_t index);
// Everything below the folder (or the root) at outline index, then the folder itself, from
// the tables, the annex directory and the outline.
bool DeleteFolderTree(TfrmMain& frm, int32_t index);
