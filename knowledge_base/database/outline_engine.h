#pragma once

#include "vcl/uidriver.h"

#include <cstdint>
#include <string>

class TfrmMain;

// The folder tree of the open database in frm.Outline: built at open (from the cache
// "OUTLINE.VKO" when its stamp matches ENVIRNMT.ChangeDate, else rebuilt from the tables),
// saved after every change together with the change counter, and reloaded when another copy
// has changed the database.

// True whenever it returns.
bool LoadOutline(TfrmMain& frm);
void SaveOutlineCache(TfrmMain& frm);
void ReloadOutlineIfChanged(TfrmMain& frm);
void FillKeywordList(TfrmMain& frm);
void ReuseOutlineCache(TfrmMain& frm);

std::string OutlineCachePath();
// ENVIRNMT.ChangeDate as the table holds it now.
int32_t CommittedChangeDate(TfrmMain& frm);

// A message box of a change: shown once the running TreeChange has ended (committed or
// undone), so that the write lock never waits for the user; at once outside a change.
void ShowWhenChangeEnds(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext);

// One change of the tree or of a topic, run as one engine write transaction from its
// ReloadOutlineIfChanged to its SaveOutlineCache, so that the changes of several copies are
// serialised and none is lost:
//
//     TreeChange change(*this);   // after the dialog or confirmation
//     ... re-read the selection, write the tables, change the outline ...
//     change.Save();
//
// Leaving the scope without Save() undoes the table changes and, when the tree was changed
// or an exception leaves, puts the tree back as the database holds it. The message boxes the
// change asked for through ShowWhenChangeEnds appear after that.
class TreeChange {
public:
    explicit TreeChange(TfrmMain& frm);
    ~TreeChange();
    TreeChange(const TreeChange&) = delete;
    TreeChange& operator=(const TreeChange&) = delete;

    void Save();

private:
    void Undo(bool restoreTree) noexcept;

    TfrmMain& frm_;
    int exceptionsAtStart_;
    bool open_ = false;
    bool cacheTouched_ = false;
    int32_t changeDateBefore_ = 0;
    uint64_t treeAtStart_ = 0; // the outline's content version
};
