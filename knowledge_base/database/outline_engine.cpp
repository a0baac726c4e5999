#include "knowledge_base/database/outline_engine.h"

#include "components/helpers.h"
#include "knowledge_base/database/annexfiles.h"
#include "knowledge_base/database/cachefile.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/classes.h"
#include "vcl/dialogs.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

namespace {

struct EnvironmentRow {
    int32_t changeDate = 0;
    int32_t updateCount = 0;
};

EnvironmentRow ReadEnvironment(TfrmMain& frm) {
    TTable& env = *frm.tbEnvirnmt;
    env.Refresh();
    env.First();
    return {env.FieldByName("ChangeDate").AsInteger(), env.FieldByName("UpdateCount").AsInteger()};
}

// Reads ENVIRNMT and the cache as of one moment, so that a counter is never paired with the
// cache of another change. Inside a write transaction there is nothing to add.
class ReadTransaction {
public:
    ReadTransaction() : started_(!Session->InTransaction(DatabaseDir)) {
        if (started_) Session->StartReadTransaction(DatabaseDir);
    }
    ~ReadTransaction() {
        if (!started_) return;
        try {
            Session->Commit(DatabaseDir);
        } catch (const std::exception&) {
            // A read transaction has nothing to lose.
        }
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    bool started_;
};

// The cache written for changeDate. A current cache that cannot be read is passed over: the
// tables still give the tree.
bool LoadCurrentCache(TfrmMain& frm, int32_t changeDate) {
    std::string text;
    if (!ReadCommittedCache(changeDate, text)) return false;
    try {
        frm.Outline->LoadFromText(text);
        return true;
    } catch (const Exception&) {
        frm.Outline->Clear();
        return false;
    }
}

// The counter after one more save; past the largest value it starts again at 1, which every
// other copy still sees as a change (a copy reloads when the counter differs from its own).
int32_t NextUpdateCount(int32_t count) {
    return count == std::numeric_limits<int32_t>::max() ? 1 : count + 1;
}

// The titles of one table's rows by key. The keys arrive in ascending order; when they are
// dense enough a table indexed by key finds a title at once, else a binary search does.
class TitleTable {
public:
    void Add(int32_t key, std::string title) {
        keys_.push_back(key);
        titles_.push_back(std::move(title));
    }
    void Index() {
        if (keys_.empty()) return;
        int64_t span = int64_t{keys_.back()} - keys_.front() + 1;
        if (span > 4 * static_cast<int64_t>(keys_.size()) + 1024) return;
        first_ = keys_.front();
        slots_.assign(static_cast<size_t>(span), -1);
        for (size_t i = keys_.size(); i-- > 0;) // the first row of a key, as a key search
            slots_[static_cast<size_t>(keys_[i] - first_)] = static_cast<int32_t>(i);
    }
    const std::string* Find(int32_t key) const {
        if (!slots_.empty()) {
            int64_t slot = int64_t{key} - first_;
            if (slot < 0 || slot >= static_cast<int64_t>(slots_.size())) return nullptr;
            int32_t i = slots_[static_cast<size_t>(slot)];
            return i < 0 ? nullptr : &titles_[static_cast<size_t>(i)];
        }
        auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (it == keys_.end() || *it != key) return nullptr;
        return &titles_[static_cast<size_t>(it - keys_.begin())];
    }

private:
    std::vector<int32_t> keys_;
    std::vector<std::string> titles_;
    std::vector<int32_t> slots_;
    int32_t first_ = 0;
};

// One read of the rows of a table in the order of its primary index (key order), with their
// titles: the titles are read with the keys, inside the same read transaction.
void CollectRows(const char* table, const char* key, const char* parent, const char* title,
                 int32_t kind, std::vector<NodeRow>& rows, TitleTable& titles) {
    TQuery query(nullptr);
    query.SetDatabaseName(DatabaseDir);
    query.SQL().Add(
        Format("SELECT %s, %s, %s FROM %s ORDER BY %s", key, parent, title, table, key));
    query.Open();
    TField& keyField = query.Fields(0);
    TField& parentField = query.Fields(1);
    TField& titleField = query.Fields(2);
    rows.reserve(rows.size() + static_cast<size_t>(query.RecordCount()));
    for (; !query.Eof(); query.Next()) {
        NodeRow row{keyField.AsInteger(), parentField.AsInteger(), kind};
        rows.push_back(row);
        titles.Add(row.key, titleField.AsString());
    }
    query.Close();
    titles.Index();
}

void RebuildOutline(TfrmMain& frm) {
    std::vector<NodeRow> rows;
    TitleTable folders, topics;
    CollectRows("FOLDER", "FolderKey", "FolderParent", "FolderTitle", kKindFolder, rows, folders);
    CollectRows("TOPIC", "TopicKey", "TopicFolderKey", "TopicTitle", kKindTopic, rows, topics);
    auto titleOf = [&](int32_t kind, int32_t key) {
        return (kind == kKindFolder ? folders : topics).Find(key);
    };
    frm.Outline->LoadFromText(RebuildText(OrderChildren(rows), titleOf));
}

// The selected item, to be selected again in a tree loaded anew: by its title, and a
// placeholder by its folder's title, since every empty folder holds one of the same text (a
// command that adds into the placeholder's folder would otherwise add into the first empty
// folder of the tree).
struct Selection {
    std::string text;
    std::string placeholderFolder;
};

Selection SelectedItem(TfrmMain& frm) {
    Selection selection;
    if (frm.Outline->ItemCount() == 0) return selection;
    const TOutlineNode& node = frm.Outline->Items(frm.Outline->SelectedItem());
    selection.text = node.Text();
    if (IsPlaceholderText(selection.text) && node.Parent())
        selection.placeholderFolder = node.Parent()->Text();
    return selection;
}

// A placeholder's folder is looked for among folders (a topic may bear its title); when it
// holds items now, the folder itself is selected; when it has gone, the root.
void SelectAgain(TfrmMain& frm, const Selection& selection) {
    TOutline& outline = *frm.Outline;
    if (selection.placeholderFolder.empty()) {
        outline.SetSelectedItem(FindOutlineItem(frm, selection.text));
        return;
    }
    for (int32_t i = 1; i <= outline.ItemCount(); ++i) {
        const TOutlineNode& folder = outline.Items(i);
        if (!folder.HasItems() || !SameText(folder.Text(), selection.placeholderFolder)) continue;
        const int32_t child = folder.GetFirstChild();
        const bool empty = child != -1 && IsPlaceholderText(outline.Items(child).Text());
        outline.SetSelectedItem(empty ? child : i);
        return;
    }
    outline.SetSelectedItem(1);
}

// A tree just loaded, as of `updateCount`, shown whole with `selected` selected again.
void ShowNewTree(TfrmMain& frm, int32_t updateCount, const Selection& selected) {
    KnownUpdateCount = updateCount;
    frm.Outline->FullExpand();
    SelectAgain(frm, selected);
    ShowSelectedItem(frm);
}

// The tree as the database holds it: the committed cache, else (or when it cannot be read)
// a rebuild from the tables.
void LoadCommittedTree(TfrmMain& frm, const EnvironmentRow& env) {
    if (!LoadCurrentCache(frm, env.changeDate)) RebuildOutline(frm);
}

// The tree as the database holds it after a failed change.
void RestoreOutline(TfrmMain& frm) {
    const Selection selected = SelectedItem(frm);
    ReadTransaction read;
    EnvironmentRow env = ReadEnvironment(frm);
    LoadCommittedTree(frm, env);
    ShowNewTree(frm, env.updateCount, selected);
}

// Inside the write transaction: the tree as the new cache, and the ENVIRNMT row stamped with
// it. changeDateBefore is the committed stamp, once the cache files may have been touched.
void StampNewCache(TfrmMain& frm, int32_t& changeDateBefore, bool& cacheTouched) {
    TTable& env = *frm.tbEnvirnmt;
    env.Edit();
    changeDateBefore = env.FieldByName("ChangeDate").AsInteger();
    cacheTouched = true;
    // The text of a large tree runs to megabytes: one buffer serves every change.
    static std::string text;
    frm.Outline->SaveToText(text);
    const int32_t stamp = PlaceNewCache(text, changeDateBefore);
    env.FieldByName("ChangeDate").SetAsInteger(stamp);
    KnownUpdateCount = NextUpdateCount(env.FieldByName("UpdateCount").AsInteger());
    env.FieldByName("UpdateCount").SetAsInteger(KnownUpdateCount);
    env.Post();
}

// Messages of a change, shown once it has ended, so that no write lock waits for a person.
struct PendingMessage {
    std::string text;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    int helpContext;
};
std::vector<PendingMessage> pendingMessages;
int changeDepth = 0;

void ShowPendingMessages() {
    std::vector<PendingMessage> messages;
    messages.swap(pendingMessages);
    for (const PendingMessage& m : messages)
        MessageDlg(m.text, m.type, m.buttons, m.helpContext);
}

} // namespace

std::string OutlineCachePath() {
    return DatabaseDir + "\\OUTLINE.VKO";
}

bool LoadOutline(TfrmMain& frm) {
    SetBusyCursor(true);
    frm.Outline->Clear();
    frm.Memo->Clear();
    ReadTransaction read;
    EnvironmentRow env = ReadEnvironment(frm);
    bool rebuilt = !LoadCurrentCache(frm, env.changeDate);
    if (rebuilt) RebuildOutline(frm);
    frm.Outline->FullExpand();
    FillKeywordList(frm);
    SetBusyCursor(false);
    if (rebuilt) ReuseOutlineCache(frm);
    if (Starting) frm.Outline->SetSelectedItem(FindOutlineItem(frm, OutlineItem));
    frm.OutlineClick(frm.Outline);
    KnownUpdateCount = env.updateCount;
    return true;
}

void ReuseOutlineCache(TfrmMain& frm) {
    SetBusyCursor(true);
    frm.lstOutlCur->Clear();
    frm.lstOutlFic->Clear();
    if (!FileExists(OutlineCachePath())) {
        SetBusyCursor(false);
        return;
    }
    std::string rebuilt = frm.Outline->SaveToText();
    TMemoryStream cached;
    cached.LoadFromFile(OutlineCachePath());
    std::string_view cachedText(cached.Memory(), static_cast<size_t>(cached.Size()));
    if (OutlineTextsAgree(rebuilt, cachedText)) {
        try {
            frm.Outline->LoadFromFile(OutlineCachePath());
        } catch (const Exception&) {
            frm.Outline->LoadFromText(rebuilt); // the cache changed under us
        }
        frm.Outline->FullExpand();
    }
    SetBusyCursor(false);
}

void SaveOutlineCache(TfrmMain& frm) {
    int32_t changeDate = 0;
    bool touched = false;
    if (Session->InTransaction(DatabaseDir)) {
        StampNewCache(frm, changeDate, touched);
        return;
    }
    // On its own, the save still holds the write lock from the file to the counter, so that
    // another copy's save cannot come between them.
    Session->StartTransaction(DatabaseDir);
    try {
        StampNewCache(frm, changeDate, touched);
        Session->Commit(DatabaseDir);
    } catch (...) {
        if (frm.tbEnvirnmt->State() == dsEdit || frm.tbEnvirnmt->State() == dsInsert)
            frm.tbEnvirnmt->Cancel();
        try {
            if (touched) PutCommittedCacheBack(changeDate);
            if (Session->InTransaction(DatabaseDir)) Session->Rollback(DatabaseDir);
        } catch (const std::exception&) {
            // The first failure is the one to report.
        }
        throw;
    }
}

void ReloadOutlineIfChanged(TfrmMain& frm) {
    ReadTransaction read;
    EnvironmentRow env = ReadEnvironment(frm);
    if (env.updateCount == KnownUpdateCount) return;
    const Selection selected = SelectedItem(frm);
    LoadCommittedTree(frm, env);
    ShowNewTree(frm, env.updateCount, selected);
}

void ShowWhenChangeEnds(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext) {
    if (changeDepth == 0) {
        MessageDlg(message, type, buttons, helpContext);
        return;
    }
    pendingMessages.push_back({message, type, buttons, helpContext});
}

int32_t CommittedChangeDate(TfrmMain& frm) {
    return ReadEnvironment(frm).changeDate;
}

void FillKeywordList(TfrmMain& frm) {
    TStringList& list = *frm.lstKeyword;
    list.Clear();
    // In ixKwTitle's order, each run of titles equal apart from the case of a to z gives one
    // entry spelled as the run's first row (the index orders ties by row id). Rather than
    // reading every row, the engine seeks the index once per run: the first row above the
    // previous run's title. Starting above the empty title leaves out a run of empty
    // titles, as comparing each title with an empty previous one does.
    TQuery query(nullptr);
    query.SetDatabaseName(DatabaseDir);
    query.SQL().Add("WITH RECURSIVE Runs(Title) AS (SELECT ''");
    query.SQL().Add("  UNION ALL SELECT (SELECT KeywordTitle FROM KEYWORD");
    query.SQL().Add("    WHERE KeywordTitle > Runs.Title ORDER BY KeywordTitle, rowid LIMIT 1)");
    query.SQL().Add("  FROM Runs WHERE Runs.Title IS NOT NULL)");
    query.SQL().Add("SELECT Title FROM Runs WHERE Title <> ''");
    query.Open();
    TField& title = query.Fields(0);
    // Adding each entry to the sorted list is a stable sort of the entries; one sort of the
    // whole list gives the same order, ties included, for less.
    list.BeginUpdate();
    list.SetSorted(false);
    for (; !query.Eof(); query.Next())
        list.Add(title.AsString());
    list.SetSorted(true);
    list.EndUpdate();
    query.Close();
}

TreeChange::TreeChange(TfrmMain& frm) : frm_(frm), exceptionsAtStart_(std::uncaught_exceptions()) {
    Session->StartTransaction(DatabaseDir);
    open_ = true;
    ++changeDepth;
    // The view lists its rows again once for the whole change rather than after each edit.
    frm_.Outline->BeginUpdate();
    try {
        ReloadOutlineIfChanged(frm_);
        treeAtStart_ = frm_.Outline->ContentVersion();
    } catch (...) {
        Undo(true);
        frm_.Outline->EndUpdate();
        --changeDepth;
        pendingMessages.clear();
        throw;
    }
}

TreeChange::~TreeChange() {
    const bool failed = std::uncaught_exceptions() > exceptionsAtStart_;
    if (open_) Undo(failed || frm_.Outline->ContentVersion() != treeAtStart_);
    try {
        frm_.Outline->EndUpdate();
    } catch (const std::exception&) {
        // Only the view's scroll bar is left to catch up, at the next change.
    }
    if (--changeDepth > 0) return;
    if (failed) {
        pendingMessages.clear(); // the exception on its way is what the user sees
        return;
    }
    try {
        ShowPendingMessages();
    } catch (const std::exception&) {
        // A box that cannot be shown changes nothing of the outcome.
    }
}

void TreeChange::Save() {
    RecordAnnexFileChanges();
    StampNewCache(frm_, changeDateBefore_, cacheTouched_);
    CommitStep("cache placed");
    Session->Commit(DatabaseDir);
    open_ = false;
    CommitStep("committed");
}

void TreeChange::Undo(bool restoreTree) noexcept {
    open_ = false;
    try {
        // While the lock is still held, if the commit has not already given it up.
        if (cacheTouched_) PutCommittedCacheBack(changeDateBefore_);
    } catch (const std::exception&) {
        // The committed cache stays aside, where readers find it.
    }
    try {
        // A row left in edit would be posted by the next move of its table, after the
        // rollback and outside any transaction.
        for (TTable* table :
             {frm_.TBFolder, frm_.tbTopic, frm_.tbKeyword, frm_.tbAnnexe, frm_.tbEnvirnmt})
            if (table->State() == dsEdit || table->State() == dsInsert) table->Cancel();
        if (Session->InTransaction(DatabaseDir)) Session->Rollback(DatabaseDir);
    } catch (const std::exception&) {
        // Nothing more can be undone; the tree is put back below in any case.
    }
    if (!restoreTree && !cacheTouched_) return;
    try {
        RestoreOutline(frm_);
    } catch (const std::exception&) {
        // The exception already on its way reports the failure.
    }
}
