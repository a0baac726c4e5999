#include "knowledge_base/commands/folder_commands.h"

#include "knowledge_base/database/annexfiles.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/edit_support.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/gestfolder.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"

#include "dbe/dbtables.h"
#include "vcl/dialogs.h"
#include "vcl/menus.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

namespace {

// The folder dialog with txtTitle filled; false on Cancel.
bool AskFolderTitle(const std::string& title) {
    frmGestFolder->txtTitle->SetText(title);
    SetBusyCursor(true);
    return frmGestFolder->ShowModal() == mrOk;
}

// Another copy may have given a folder this title while the dialog was open.
bool TitleTakenMeanwhile(TfrmMain& frm, const std::string& title, const std::string& own) {
    if (!own.empty() && CompareText(title, own) == 0) return false;
    if (!FolderExistsInOutline(frm, title)) return false;
    ShowWhenChangeEnds(PickText("Le dossier existe d\xE9j\xE0.", "Folder already exists."), mtError,
                       {mbOK}, 0);
    return true;
}

// The question followed by the title of the item to delete; true without asking when the
// user turned the question off.
bool DeletionConfirmed(bool ask, const std::string& question, const std::string& title) {
    return !ask || Confirmed(question + "\r\n\r\n" + title);
}

bool IsFolderItem(TOutline& outline, int32_t index) {
    return outline.Items(index).HasItems();
}

// Runs `remove` on the item selected now, if it is still of its kind and still the item the
// user confirmed, as one change of the tree; the annex files of the removed rows go only when
// `remove` succeeds. (Another copy may have renamed or removed it: the reload then selects
// some other item, the root even, which must not be deleted in its place.)
template <class Remove>
bool DeleteSelected(TfrmMain& frm, bool (*isItem)(TOutline&, int32_t), Remove remove) {
    AnnexFileChanges files;
    TOutline& outline = *frm.Outline;
    const std::string confirmed = outline.Items(outline.SelectedItem()).Text();
    TreeChange change(frm);
    const int32_t s = outline.SelectedItem();
    if (!isItem(outline, s) || !SameText(outline.Items(s).Text(), confirmed) || !remove(s))
        return false;
    change.Save();
    files.Commit();
    return true;
}

} // namespace

void AddFolderCommand(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    if (!outline.Items(outline.SelectedItem()).HasItems()) return;
    if (!AskFolderTitle("")) return;
    const std::string title = frmGestFolder->txtTitle->Text();

    TreeChange change(frm);
    const int32_t s = outline.SelectedItem();
    if (!outline.Items(s).HasItems() || TitleTakenMeanwhile(frm, title, "")) return;
    if (IsPlaceholderItem(outline, s + 1)) outline.Delete(s + 1);
    const int32_t n = outline.AddChild(s, title);
    outline.AddChild(n, kNoTopicText);
    outline.Items(s).Expand();
    outline.Items(n).Expand();
    const int32_t parentKey = GetFolderKey(frm, outline.Items(s).Text());
    frm.TBFolder->Append();
    frm.TBFolder->FieldByName("FolderParent").SetAsInteger(parentKey);
    frm.TBFolder->FieldByName("FolderTitle").SetAsString(outline.Items(n).Text());
    frm.TBFolder->Post();
    outline.SetSelectedItem(n);
    frm.OutlineClick(frm.Outline);
    change.Save();
}

void ModifyFolderCommand(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    const int32_t selected = outline.SelectedItem();
    if (!outline.Items(selected).HasItems() || selected == 1) return;
    if (!AskFolderTitle(outline.Items(selected).Text())) return;
    const std::string newTitle = frmGestFolder->txtTitle->Text();

    TreeChange change(frm);
    const int32_t s = outline.SelectedItem();
    if (!outline.Items(s).HasItems() || s == 1) return;
    const std::string oldTitle = outline.Items(s).Text();
    if (TitleTakenMeanwhile(frm, newTitle, oldTitle)) return;
    // The row is looked for before the tree changes: a command that ends without a change
    // leaves the tree as it was shown.
    if (GetFolderKey(frm, oldTitle) == 0) {
        ShowWhenChangeEnds(PickText("Le dossier que vous voulez modifier n'existe pas.",
                                    "The Folder you want to modify doesn't exist."),
                           mtError, {mbOK, mbHelp}, 0);
        return;
    }
    outline.Items(s).SetText(newTitle);
    frm.TBFolder->Edit();
    frm.TBFolder->FieldByName("FolderTitle").SetAsString(newTitle);
    frm.TBFolder->Post();
    change.Save();
    frm.OutlineClick(frm.Outline);
}

void DeleteTopicCommand(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    const int32_t selected = outline.SelectedItem();
    if (!IsTopicItem(outline, selected)) return;
    if (!DeletionConfirmed(
            ConfirmDelTopic,
            PickText("Confirmez la suppression de l'article :", "Confirm topic deletion:"),
            outline.Items(selected).Text()))
        return;

    DeleteSelected(frm, IsTopicItem, [&](int32_t s) {
        if (!DeleteTopic(frm, s)) return false;
        const int32_t p = outline.Items(s).Parent()->Index();
        outline.Delete(s);
        if (!outline.Items(p).HasItems()) outline.AddChild(p, kNoTopicText);
        frm.OutlineClick(frm.Outline);
        outline.Items(p).FullExpand();
        return true;
    });
}

void DeleteFolderCommand(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    const int32_t selected = outline.SelectedItem();
    if (!IsFolderItem(outline, selected)) return;
    if (!DeletionConfirmed(
            ConfirmDelFolder,
            PickText("Confirmez la suppression du dossier :", "Confirm folder deletion:"),
            outline.Items(selected).Text()))
        return;

    const bool deleted = DeleteSelected(frm, IsFolderItem, [&](int32_t s) {
        const int32_t p =
            IsRootText(outline.Items(s).Text()) ? s : outline.Items(s).Parent()->Index();
        DeleteFolderTree(frm, s);
        outline.Items(p).FullExpand();
        return true;
    });
    if (deleted) frm.OutlineClick(frm.Outline);
}

void TfrmMain::mnuAddFolderClick(TObject*) {
    AddFolderCommand(*this);
}
void TfrmMain::mnuModifyFolderClick(TObject*) {
    ModifyFolderCommand(*this);
}
void TfrmMain::mnuSupprimerArticleClick(TObject*) {
    DeleteTopicCommand(*this);
}
void TfrmMain::mnuSupprimerDossierClick(TObject*) {
    DeleteFolderCommand(*this);
}

void TfrmMain::OutlineKeyDown(TObject*, Word& Key, TShiftState Shift) {
    if (Key != VK_DELETE || (Shift & (ssShift | ssCtrl | ssAlt)) != 0) return;
    if (Outline->Items(Outline->SelectedItem()).HasItems())
        mnuSupprimerDossierClick(mnuSupprimerDossier);
    else
        mnuSupprimerArticleClick(mnuSupprimerArticle);
}
