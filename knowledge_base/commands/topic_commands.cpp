/*
 * Carries the result of the topic dialog into the tables, the annex directory and the outline. The
 * two command functions show the dialog and, on OK, hand over to AddTopic or ModifyTopic. These
 * write the TOPIC row first, because the keyword and annex rows need its key, then change the
 * outline, save the change, and only then commit the file changes. A return before that point
 * leaves the file changes uncommitted, so new annex copies are deleted again. Keywords new to the
 * list are gathered on the way and published after success.
 */
#include "knowledge_base/commands/topic_commands.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/database/annexfiles.h"
#include "knowledge_base/database/cachefile.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/dbtemplate.h"
#include "knowledge_base/database/edit_support.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"
#include "components/tablist.h"

#include "dbe/dbctrls.h"
#include "dbe/dbtables.h"
#include "vcl/dialogs.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

#include <vector>

namespace {

// Keywords new to lstKeyword join it once the command has committed, so that a failed
// command leaves the list as the database has it.
using KeywordList = std::vector<std::string>;

bool ListHoldsKeyword(TStringList& list, const std::string& keyword) {
    // Entries equal without regard to case lie next to where the keyword would go.
    int at = 0;
    // Find leaves in `at` the index of the keyword or the place where it would be inserted, so an
    // entry that differs only in case can stand there or one before.
    list.Find(keyword, at);
    for (int i = at - 1; i <= at; ++i)
        if (i >= 0 && i < list.Count() && UpperCase(list.Strings(i)) == UpperCase(keyword))
            return true;
    return false;
}

// One KEYWORD row per keyword and topic: a keyword given twice is written once.
void SaveKeyword(TfrmMain& frm, const std::string& keyword, int32_t topicKey,
                 KeywordList& newKeywords) {
    // Noted even if the row turns out to exist, since list and table are checked separately. A
    // word may be noted twice; PublishKeywords tests again before it adds.
    if (!ListHoldsKeyword(*frm.lstKeyword, keyword)) newKeywords.push_back(keyword);
    {
        IndexScope index(*frm.tbKeyword, "ixKwTitleAndTopic");
        if (frm.tbKeyword->FindKey({keyword, topicKey})) return;
    }
    frm.tbKeyword->Insert();
    frm.tbKeyword->FieldByName("KeywordTitle").SetAsString(keyword);
    frm.tbKeyword->FieldByName("KeywordTopicKey").SetAsInteger(topicKey);
    frm.tbKeyword->Post();
}

void PublishKeywords(TfrmMain& frm, const KeywordList& keywords) {
    for (const std::string& keyword : keywords)
        if (!ListHoldsKeyword(*frm.lstKeyword, keyword)) frm.lstKeyword->Add(keyword);
}

// Copies the source of new annex i into the annex directory and writes its row.
void SaveNewAnnex(TfrmMain& frm, TfrmGestArticle& dlg, int i, int32_t topicKey,
                  AnnexFileChanges& files) {
    const std::string entry = dlg.lstAnnexe->Items().Strings(i);
    const std::string source = dlg.AnnexSourcePath(i);
    const std::string destination = MakeAnnexInternalName(frm, source);
    // Registered before the copy, which also writes the name to the list on disk: if the program
    // stops during the copy, MendAnnexFiles can still find the file and delete it.
    files.Copying(destination);
    CopyFileContents(source, destination);
    CommitStep("annex copied");
    frm.tbAnnexe->Insert();
    frm.tbAnnexe->FieldByName("AnnexTitle").SetAsString(AnnexEntryTitle(entry));
    // Stored without its directory; RemoveAnnexFile puts AnnexDir in front again.
    frm.tbAnnexe->FieldByName("AnnexInternalName").SetAsString(ExtractFileName(destination));
    frm.tbAnnexe->FieldByName("AnnexOriginalName").SetAsString(AnnexEntryFileName(entry));
    frm.tbAnnexe->FieldByName("AnnexTopicKey").SetAsInteger(topicKey);
    frm.tbAnnexe->Post();
}

// An empty dialog memo clears the row's memo, so that the topic's former text does not outlive the
// edit.
void CopyMemoIntoRow(TfrmMain& frm, TfrmGestArticle& dlg) {
    if (dlg.MemoItem->Lines().Count() > 0)
        CopyLinesViaTempFile(dlg.MemoItem->Lines(), frm.DBMemoTopic->Lines());
    else
        frm.DBMemoTopic->Lines().Clear();
}

int32_t InsertTopicRow(TfrmMain& frm, TfrmGestArticle& dlg, const std::string& title,
                       int32_t folderKey) {
    IndexScope index(*frm.tbTopic, "");
    DataSourceScope memo(*frm.DataSourceTopic);
    frm.tbTopic->Insert();
    frm.tbTopic->FieldByName("TopicTitle").SetAsString(title);
    frm.tbTopic->FieldByName("TopicFolderKey").SetAsInteger(folderKey);
    CopyLinesViaTempFile(dlg.MemoItem->Lines(), frm.DBMemoTopic->Lines());
    frm.tbTopic->FieldByName("TopicHasAnnex").SetAsBoolean(dlg.lstAnnexe->Items().Count() > 0);
    frm.tbTopic->Post();
    // Read after Post, while the new row is still current.
    return frm.tbTopic->FieldByName("TopicKey").AsInteger();
}

// True tells the caller to stop. The message is left to ShowWhenChangeEnds because the caller's
// TreeChange is still open here.
bool TopicTakenMeanwhile(TfrmMain& frm, const std::string& title) {
    if (!TopicExistsInOutline(frm, title)) return false;
    ShowWhenChangeEnds(PickText("L'article existe d\xE9j\xE0.", "Topic already exists."), mtError,
                       {mbOK}, 0);
    return true;
}

enum class AddResult { Done, Ended, StructureError };

AddResult AddTopic(TfrmMain& frm, TfrmGestArticle& dlg, const std::string& title,
                   KeywordList& newKeywords) {
    TOutline& outline = *frm.Outline;
    // Locals are destroyed in reverse order, so `change` ends first and the copies of a failed
    // command are deleted after it. Keep `files` declared before `change`.
    AnnexFileChanges files;
    TreeChange change(frm);
    // Another copy may have used the title while the dialog was open.
    if (TopicTakenMeanwhile(frm, title)) return AddResult::Ended;
    const int32_t s = outline.SelectedItem();
    const bool beforeTopic = IsTopicItem(outline, s);
    // The new topic goes into the selected item if that has children, otherwise into its parent.
    // With a topic selected it is inserted in front of that topic, with anything else selected it
    // is added to the end of the folder.
    const int32_t p = outline.Items(s).HasItems() ? s : outline.Items(s).Parent()->Index();

    const int32_t topicKey =
        InsertTopicRow(frm, dlg, title, GetFolderKey(frm, outline.Items(p).Text()));
    for (int i = 0; i < dlg.lstCurKeyword->Items().Count(); ++i)
        SaveKeyword(frm, dlg.lstCurKeyword->Items().Strings(i), topicKey, newKeywords);
    {
        IndexScope index(*frm.tbAnnexe, "ixInternal");
        for (int i = 0; i < dlg.lstAnnexe->Items().Count(); ++i)
            SaveNewAnnex(frm, dlg, i, topicKey, files);
    }

    // A folder is expected to hold at least a placeholder, so -1 means a damaged outline. The rows
    // are already written by now, but the return comes before Save and Commit.
    const int32_t first = outline.Items(p).GetFirstChild();
    if (first == -1) {
        ShowWhenChangeEnds(PickText("Erreur de structure de la base. Relancez le programme.",
                                    "Database structure error. Restart program."),
                           mtError, {mbOK, mbHelp}, 0);
        return AddResult::StructureError;
    }
    // The parent p stands before its children in the outline, so p still names the same item after
    // the placeholder is deleted.
    if (IsPlaceholderItem(outline, first)) outline.Delete(first);
    const int32_t node = beforeTopic ? outline.Insert(s, title) : outline.AddChild(p, title);
    outline.Items(p).FullExpand();
    outline.SetSelectedItem(node);
    change.Save();
    // This command removes no files, so Commit deletes none. It marks the copies as kept; without
    // it the destructor would delete them.
    files.Commit();
    return AddResult::Done;
}

// Steps 8 to 11 of the modification: keywords and annexes of topic topicKey.
void SaveRemovedKeywords(TfrmMain& frm, TfrmGestArticle& dlg, int32_t topicKey) {
    IndexScope index(*frm.tbKeyword, "ixKwTitleAndTopic");
    for (int i = 0; i < dlg.lstKWfromDB->Count(); ++i)
        if (frm.tbKeyword->FindKey({dlg.lstKWfromDB->Strings(i), topicKey}))
            frm.tbKeyword->Delete();
}

void SaveAddedKeywords(TfrmMain& frm, TfrmGestArticle& dlg, int32_t topicKey,
                       KeywordList& newKeywords) {
    IndexScope index(*frm.tbKeyword, "");
    // lstTypeKeyWord runs parallel to lstCurKeyword, index for index; only entries marked "0" are
    // written.
    for (int i = 0; i < dlg.lstCurKeyword->Items().Count(); ++i)
        if (dlg.lstTypeKeyWord->Strings(i) == "0")
            SaveKeyword(frm, dlg.lstCurKeyword->Items().Strings(i), topicKey, newKeywords);
}

void WarnFileNotDeleted(const std::string& path) {
    ShowWhenChangeEnds(PickText("Impossible de supprimer le fichier :", "Cannot delete file:") +
                           "\r\n\r\n" + UpperCase(path),
                       mtWarning, {mbOK, mbHelp}, hcCannotDelete);
}

void RemoveAnnexFile(const std::string& internalName) {
    // While a command runs, DeleteAnnexFile only notes the path, so false means that the file does
    // not exist. A deletion that fails later is reported by ModifyTopic from the result of Commit.
    const std::string path = AnnexDir + internalName;
    // A name that is not a plain file name never leads outside the annex directory.
    if (!IsPlainFileName(internalName) || !DeleteAnnexFile(path)) WarnFileNotDeleted(path);
}

void SaveRemovedAnnexes(TfrmMain& frm, TfrmGestArticle& dlg) {
    IndexScope index(*frm.tbAnnexe, "ixInternal");
    for (int i = 0; i < dlg.lstDelAnnexe->Count(); ++i) {
        const std::string internalName =
            annex_descriptor::InternalName(dlg.lstDelAnnexe->Strings(i));
        // A row another copy removed meanwhile took its file with it: nothing to warn of.
        if (!frm.tbAnnexe->FindKey({internalName})) continue;
        RemoveAnnexFile(internalName);
        frm.tbAnnexe->Delete();
    }
}

void SaveAnnexList(TfrmMain& frm, TfrmGestArticle& dlg, int32_t topicKey, AnnexFileChanges& files) {
    IndexScope index(*frm.tbAnnexe, "ixInternal");
    // An unsaved annex is copied and inserted, a saved one with a changed title has its row
    // edited, and the rest stay untouched. lstAnnexeDescript must match lstAnnexe entry by entry.
    for (int i = 0; i < dlg.lstAnnexe->Items().Count(); ++i) {
        const std::string descriptor = dlg.lstAnnexeDescript->Strings(i);
        if (!annex_descriptor::IsSaved(descriptor)) {
            SaveNewAnnex(frm, dlg, i, topicKey, files);
        } else if (annex_descriptor::TitleChanged(descriptor) &&
                   frm.tbAnnexe->FindKey({annex_descriptor::InternalName(descriptor)})) {
            frm.tbAnnexe->Edit();
            frm.tbAnnexe->FieldByName("AnnexTitle")
                .SetAsString(AnnexEntryTitle(dlg.lstAnnexe->Items().Strings(i)));
            frm.tbAnnexe->Post();
        }
    }
}

// The TOPIC row of the old title rewritten; 0 (after the message) when it has gone.
int32_t UpdateTopicRow(TfrmMain& frm, TfrmGestArticle& dlg, const std::string& oldTitle,
                       const std::string& newTitle) {
    IndexScope index(*frm.tbTopic, "ixTopicTitle");
    if (!frm.tbTopic->FindKey({oldTitle})) {
        ShowWhenChangeEnds(PickText("Modification impossible : article inaccessible",
                                    "Cannot modify : Topic inaccessible"),
                           mtError, {mbOK, mbHelp}, 0);
        return 0;
    }
    SetBusyCursor(true);
    // The title index served the search only. It is replaced before Edit because the title it is
    // keyed on is about to change.
    frm.tbTopic->SetIndexName("");
    DataSourceScope memo(*frm.DataSourceTopic);
    frm.tbTopic->Edit();
    frm.tbTopic->FieldByName("TopicTitle").SetAsString(newTitle);
    CopyMemoIntoRow(frm, dlg);
    frm.tbTopic->FieldByName("TopicHasAnnex").SetAsBoolean(dlg.lstAnnexe->Items().Count() > 0);
    frm.tbTopic->Post();
    return frm.tbTopic->FieldByName("TopicKey").AsInteger();
}

bool ModifyTopic(TfrmMain& frm, TfrmGestArticle& dlg, const std::string& oldTitle,
                 const std::string& newTitle, KeywordList& newKeywords) {
    TOutline& outline = *frm.Outline;
    AnnexFileChanges files;
    TreeChange change(frm);
    const int32_t s = outline.SelectedItem();
    // Tested again because ModifyTopicCommand made its test before the dialog was shown.
    if (!IsTopicItem(outline, s)) return false;
    // An unchanged title would be found as the topic's own entry, so the check runs only for a
    // different one; "setup" to "Setup" counts as unchanged.
    if (UpperCase(newTitle) != UpperCase(oldTitle) && TopicTakenMeanwhile(frm, newTitle))
        return false;
    const int32_t topicKey = UpdateTopicRow(frm, dlg, oldTitle, newTitle);
    if (topicKey == 0) return false;
    // Removals come before additions. The other way round, a keyword removed and entered again
    // would find its old row, skip the insert, and then lose that row.
    SaveRemovedKeywords(frm, dlg, topicKey);
    SaveAddedKeywords(frm, dlg, topicKey, newKeywords);
    SaveRemovedAnnexes(frm, dlg);
    SaveAnnexList(frm, dlg, topicKey, files);
    LastShownText.clear();
    outline.Items(s).SetText(newTitle);
    frm.OutlineClick(frm.Outline);
    change.Save();
    // Files are deleted only after the change is saved, so a failed save loses none of them. A
    // file that cannot be deleted brings a warning, and the topic stays modified.
    for (const std::string& path : files.Commit())
        WarnFileNotDeleted(path);
    return true;
}

} // namespace

void AddTopicCommand(TfrmMain& frm) {
    TfrmGestArticle& dlg = *frmGestArticle;
    dlg.SetCaption("Add Topic");
    dlg.txtItemTitle->SetText("");
    SetBusyCursor(true);
    if (dlg.ShowModal() != mrOk) return;
    KeywordList newKeywords;
    const AddResult result = AddTopic(frm, dlg, dlg.txtItemTitle->Text(), newKeywords);
    if (result == AddResult::StructureError) {
        frm.Close();
        return;
    }
    if (result == AddResult::Done) PublishKeywords(frm, newKeywords);
}

void ModifyTopicCommand(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    const int32_t selected = outline.SelectedItem();
    if (!IsTopicItem(outline, selected)) return;
    // Kept from before the dialog, since UpdateTopicRow finds the row by the old title.
    const std::string oldTitle = outline.Items(selected).Text();
    TfrmGestArticle& dlg = *frmGestArticle;
    dlg.SetCaption("Modify topic");
    dlg.txtItemTitle->SetText(oldTitle);
    SetBusyCursor(true);
    if (dlg.ShowModal() != mrOk) return;
    KeywordList newKeywords;
    if (ModifyTopic(frm, dlg, oldTitle, dlg.txtItemTitle->Text(), newKeywords))
        PublishKeywords(frm, newKeywords);
    SetBusyCursor(false);
}

void TfrmMain::mnuCreerArticleClick(TObject*) {
    AddTopicCommand(*this);
}
void TfrmMain::mnuModifierArticleClick(TObject*) {
    ModifyTopicCommand(*this);
}
