#include "knowledge_base/database/dblayer.h"

#include "components/helpers.h"
#include "knowledge_base/database/annexfiles.h"
#include "knowledge_base/database/cachefile.h"
#include "knowledge_base/database/dbtemplate.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/erropendb.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/presenta.h"
#include "knowledge_base/globals.h"

#include "dbe/dbtables.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

#include <chrono>
#include <random>
#include <set>

namespace {

#ifndef VK_CONTACT_EMAIL
#define VK_CONTACT_EMAIL ""
#endif
const char* const kContactAddress = VK_CONTACT_EMAIL;

std::vector<TDataSet*> DataSets(TfrmMain& frm) {
    return {frm.TBFolder,   frm.tbTopic, frm.tbKeyword,   frm.tbAnnexe,
            frm.tbEnvirnmt, frm.QueryKW, frm.QueryAnnexe, frm.QueryKwTitle};
}

std::vector<TTable*> IndexedTables(TfrmMain& frm) {
    return {frm.TBFolder, frm.tbTopic, frm.tbKeyword, frm.tbAnnexe};
}

void DeleteLockFiles() {
    for (const char* name : {"PDOXUSRS.NET", "PDOXUSRS.LCK", "PARADOX.LCK"})
        DeleteFile(DatabaseDir + "\\" + name);
}

void SetNetFileDir() {
    try {
        Session->SetNetFileDir(DatabaseDir);
    } catch (const EDatabaseError&) {
        Session->SetNetFileDir("");
    }
}

bool OpenTables(TfrmMain& frm) {
    try {
        for (TTable* table :
             {frm.TBFolder, frm.tbTopic, frm.tbKeyword, frm.tbAnnexe, frm.tbEnvirnmt})
            table->Open();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

std::string DatabaseVersion(TfrmMain& frm) {
    TTable& env = *frm.tbEnvirnmt;
    env.First();
    if (env.IsEmpty()) return std::string();
    return env.FieldByName("DatabaseVersion").AsString();
}

void ShowVersionMessage() {
    std::string english =
        std::string("The database has been created by an old version of VELKARO.") + "\r\n\r\n" +
        "You must convert the database before using it with the current version "
        "of VELKARO." +
        "\r\n\r\n" + "Contact the author to get the database migration procedure:" + "\r\n\r\n" +
        kContactAddress;
    std::string french =
        std::string("La base de données a été créée par une ancienne version de "
                    "VELKARO.") +
        "\r\n\r\n" +
        "Vous devez convertir la base avant de l'utiliser avec la version "
        "actuelle de VELKARO." +
        "\r\n\r\n" + "Contactez l'auteur pour obtenir la procédure de migration :" + "\r\n\r\n" +
        kContactAddress;
    MessageDlg(PickText(french, english), mtError, TMsgDlgButtons{mbOK}, 0);
}

void ShowOpenError(TfrmMain& frm) {
    {
        std::unique_ptr<TfrmErrOpenDb> dialog(new TfrmErrOpenDb(Application));
        dialog->ShowModal();
    }
    if (Starting && frmPresentation) frmPresentation->Repaint();
    CloseDatabase(frm);
}

// Searches table on index for the row whose field equals value, keeping the table's index.
// Switching back keeps the row the search stopped on.
template <class Value>
bool FindOnIndex(TTable& table, const std::string& index, const char* field, const Value& value,
                 bool alwaysSwitch = false) {
    std::string remembered = table.IndexName();
    bool switched = alwaysSwitch || remembered != index;
    if (switched) table.SetIndexName(index);
    table.First();
    table.SetKey();
    if constexpr (std::is_same_v<Value, std::string>)
        table.FieldByName(field).SetAsString(value);
    else
        table.FieldByName(field).SetAsInteger(value);
    bool found = table.GotoKey();
    if (switched) table.SetIndexName(remembered);
    return found;
}

// A command asks twice for its title, in the dialog and again once it holds the write lock;
// while the tree's content is the same, the answer is too, and the second pass over a large
// tree is skipped.
struct OutlineLookup {
    const TOutline* outline = nullptr;
    uint64_t version = 0;
    std::string title;
    bool folders = false;
    bool found = false;
};
OutlineLookup lastLookup;

bool ExistsInOutline(TfrmMain& frm, const std::string& title, bool folders) {
    TOutline& outline = *frm.Outline;
    OutlineLookup& last = lastLookup;
    if (last.outline == &outline && last.version == outline.ContentVersion() &&
        last.folders == folders && last.title == title)
        return last.found;
    bool found = false;
    for (int32_t i = 1; i <= outline.ItemCount() && !found; ++i) {
        const TOutlineNode& node = outline.Items(i);
        found = node.HasItems() == folders && SameText(node.Text(), title);
    }
    last = {&outline, outline.ContentVersion(), title, folders, found};
    return found;
}

// Deletes every row of table whose field holds key, found on index; before each row goes,
// beforeDelete sees it.
template <class BeforeDelete>
void DeleteRowsOfTopic(TTable& table, const char* index, const char* field, int32_t key,
                       BeforeDelete beforeDelete) {
    std::string remembered = table.IndexName();
    table.SetIndexName(index);
    table.First();
    for (;;) {
        table.SetKey();
        table.FieldByName(field).SetAsInteger(key);
        if (!table.GotoKey()) break;
        beforeDelete(table);
        table.Delete();
    }
    table.SetIndexName(remembered);
}

std::set<std::string> AnnexNames() {
    std::set<std::string> names;
    TQuery query(nullptr);
    query.SetDatabaseName(DatabaseDir);
    query.SQL().Add("SELECT AnnexInternalName FROM ANNEX");
    query.Open();
    for (; !query.Eof(); query.Next())
        names.insert(UpperCase(query.Fields(0).AsString()));
    query.Close();
    return names;
}

// What a copy that died in the middle of a change left: the committed cache back in place,
// the files of its unfinished saves and the annex files that no row names removed. Under the
// write lock, so that no change in progress in another copy is touched; when the lock cannot
// be had, a later open does it.
void MendAfterDeadCopies(TfrmMain& frm) {
    try {
        Session->StartTransaction(DatabaseDir);
    } catch (const std::exception&) {
        return;
    }
    try {
        MendCacheFiles(CommittedChangeDate(frm));
        MendAnnexFiles(AnnexDir, AnnexNames());
    } catch (const std::exception&) {
        // Nothing was written: what is left stays for the next open.
    }
    try {
        Session->Rollback(DatabaseDir);
    } catch (const std::exception&) {
        // A transaction that wrote nothing has nothing to undo.
    }
}

std::string Digits(int value, const char* fill, size_t width) {
    return (std::to_string(value) + fill).substr(0, width);
}

void ReadOpenedDatabase(TfrmMain& frm) {
    if (DatabaseVersion(frm) != "2") {
        SetBusyCursor(false);
        ShowVersionMessage();
        return ShowOpenError(frm);
    }
    AnnexDir = DatabaseDir + "\\" + "ANXFILES" + "\\";
    CreateDir(DatabaseDir + "\\" + "ANXFILES");
    MendAfterDeadCopies(frm);
    SetBusyCursor(false);
    LoadOutline(frm);
    SetBusyCursor(false);
    frm.lblDatabase->SetCaption(LowerCase(DatabaseDir) + "\\");
}

} // namespace

void OpenDatabase(TfrmMain& frm) {
    if (DatabaseDir.empty()) return;
    SetBusyCursor(true);
    KnownUpdateCount = 0;
    for (TDataSet* dataSet : DataSets(frm))
        dataSet->SetDatabaseName(DatabaseDir);
    DeleteLockFiles();
    SetNetFileDir();
    frm.DataSourceTopic->SetEnabled(false);
    for (TTable* table : IndexedTables(frm))
        table->SetIndexName("");
    if (!OpenTables(frm)) return ShowOpenError(frm);
    // An error while the open tables are read (a damaged table, a missing field, a value of the
    // wrong kind) ends the open with the database closed: nothing stays half open behind it.
    try {
        ReadOpenedDatabase(frm);
    } catch (const std::exception&) {
        CloseDatabase(frm);
        throw;
    }
}

void CloseDatabase(TfrmMain& frm) {
    SetBusyCursor(true);
    DatabaseDir.clear();
    frm.lblDatabase->SetCaption("");
    KnownUpdateCount = 0;
    for (TDataSet* dataSet : DataSets(frm))
        dataSet->Close();
    frm.DataSourceTopic->SetEnabled(false);
    frm.lstKeyword->Clear();
    SetBusyCursor(false);
}

bool FolderExistsInOutline(TfrmMain& frm, const std::string& title) {
    return ExistsInOutline(frm, title, true);
}

bool TopicExistsInOutline(TfrmMain& frm, const std::string& title) {
    return ExistsInOutline(frm, title, false);
}

bool FindFolderByTitle(TfrmMain& frm, const std::string& title) {
    return FindOnIndex(*frm.TBFolder, "ixFolderTitle", "FolderTitle", title);
}

bool FindTopicByTitle(TfrmMain& frm, const std::string& title) {
    return FindOnIndex(*frm.tbTopic, "ixTopicTitle", "TopicTitle", title);
}

int32_t GetFolderKey(TfrmMain& frm, const std::string& title) {
    if (IsRootText(title)) return 0;
    if (!FindFolderByTitle(frm, title)) return 0;
    return frm.TBFolder->FieldByName("FolderKey").AsInteger();
}

int32_t GetTopicKey(TfrmMain& frm, const std::string& title) {
    if (!FindTopicByTitle(frm, title)) return 0;
    return frm.tbTopic->FieldByName("TopicKey").AsInteger();
}

std::string GetTopicTitle(TfrmMain& frm, int32_t key) {
    TTable& topic = *frm.tbTopic;
    std::string remembered = topic.IndexName();
    topic.SetIndexName("");
    topic.First();
    topic.SetKey();
    topic.FieldByName("TopicKey").SetAsInteger(key);
    std::string title;
    if (topic.GotoKey()) title = topic.FieldByName("TopicTitle").AsString();
    topic.SetIndexName(remembered);
    return title;
}

bool AnnexInternalNameExists(TfrmMain& frm, const std::string& path) {
    return FindOnIndex(*frm.tbAnnexe, "ixInternal", "AnnexInternalName", ExtractFileName(path),
                       true);
}

std::string MakeAnnexInternalName(TfrmMain& frm, const std::string& sourcePath) {
    std::mt19937 random(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    // A host file's extension may be longer than three letters; AnnexInternalName holds an
    // 8.3 name of 12 characters, so a longer one would be cut in the row and the row would
    // name no file.
    std::string ext = ExtractFileExt(sourcePath).substr(0, 4);
    for (;;) {
        int a = std::uniform_int_distribution<int>(0, 998)(random);
        int b = std::uniform_int_distribution<int>(0, 9998)(random);
        std::string name = AnnexDir + "_" + Digits(a, "000", 3) + Digits(b, "0000", 4) + ext;
        if (!AnnexInternalNameExists(frm, name)) return name;
        ProcessPendingMessages();
    }
}

bool DeleteTopic(TfrmMain& frm, int32_t index) {
    std::string title = frm.Outline->Items(index).Text();
    if (!FindTopicByTitle(frm, title)) {
        ShowWhenChangeEnds(PickText("Impossible d'accéder à l'article.", "Cannot access topic."),
                           mtError, TMsgDlgButtons{mbOK, mbHelp}, 0);
        return false;
    }
    int32_t key = frm.tbTopic->FieldByName("TopicKey").AsInteger();
    DeleteRowsOfTopic(*frm.tbKeyword, "ixKwTopicKey", "KeywordTopicKey", key, [](TTable&) {});
    DeleteRowsOfTopic(*frm.tbAnnexe, "ixAnnexTopicKey", "AnnexTopicKey", key, [](TTable& annex) {
        // A name that is not a plain file name never leads outside the annex directory.
        std::string name = annex.FieldByName("AnnexInternalName").AsString();
        if (IsPlainFileName(name)) DeleteAnnexFile(AnnexDir + name);
    });
    frm.tbTopic->Delete();
    return true;
}

bool DeleteFolderTree(TfrmMain& frm, int32_t index) {
    TOutline& outline = *frm.Outline;
    while (outline.Items(index).HasItems()) {
        int32_t child = outline.Items(index).GetFirstChild();
        if (outline.Items(child).HasItems()) {
            DeleteFolderTree(frm, child);
            continue;
        }
        if (!IsPlaceholderText(outline.Items(child).Text())) DeleteTopic(frm, child);
        outline.Delete(child);
    }
    std::string text = outline.Items(index).Text();
    int32_t parent = index;
    if (!IsRootText(text)) {
        parent = outline.Items(index).Parent()->Index();
        if (FindFolderByTitle(frm, text)) {
            frm.TBFolder->Delete();
            outline.Delete(index);
        }
    } else {
        frm.lstKeyword->Clear();
    }
    if (!outline.Items(parent).HasItems()) outline.AddChild(parent, kNoTopicText);
    return true;
}
