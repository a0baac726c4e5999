#pragma once
// The files of the outline cache beside the tables, kept so that whatever instant a copy dies
// at, the next reader finds either the cache of the committed ENVIRNMT row or none.
//
// A save keeps the committed "OUTLINE.VKO" aside as "OUTLINE.VK~" and puts the new cache in
// its place, under a stamp that no cache file existing now has and that differs from the
// committed ChangeDate; the stamp goes into the transaction. So until the commit the new file
// is trusted by no one (its stamp is not ChangeDate) and the committed one is still found
// aside; after the commit the new file is the committed one.

#include <cstdint>
#include <string>

// Called at the steps of a change where a copy that dies leaves files to be mended; the kill
// tests stop a copy there. Null in the program.
extern void (*CommitStepHook)(const char* step);
void CommitStep(const char* step);

// The text of the cache written for changeDate ("OUTLINE.VKO", or the one kept aside while
// a save is under way or after its copy died); false when neither is that cache, or it is
// empty or does not begin with the root line.
bool ReadCommittedCache(int32_t changeDate, std::string& text);

// Inside the write transaction whose ENVIRNMT row holds changeDate: text becomes
// "OUTLINE.VKO", the committed file kept aside. The new file's stamp, for ChangeDate.
int32_t PlaceNewCache(const std::string& text, int32_t changeDate);

// The cache of changeDate back in place when another file replaced it (a save that failed
// or whose copy died).
void PutCommittedCacheBack(int32_t changeDate);

// At open, under the write lock: the committed cache back in place, and what dead copies left
// of their saves removed.
void MendCacheFiles(int32_t changeDate);
