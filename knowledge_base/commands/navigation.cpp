#include "knowledge_base/commands/navigation.h"

#include "components/helpers.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/outline_engine.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/globals.h"

#include "dbe/dbctrls.h"
#include "dbe/dbtables.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"

std::string LastShownText;
int32_t LastHitItem = -1;

namespace {

void ShowKind(TfrmMain& frm, bool folder, const std::string& title) {
    frm.picType->Picture().Assign(folder ? frm.picDossier->Picture() : frm.picArticle->Picture());
    frm.lblMemo->Font().SetColor(folder ? clMaroon : clNavy);
    frm.lblMemo->SetCaption(title);
}

void ShowTopic(TfrmMain& frm, const std::string& title) {
    TTable& topic = *frm.tbTopic;
    std::string remembered = topic.IndexName();
    topic.SetIndexName("ixTopicTitle");
    // Without an open table there is no row to show (the tree outlives CloseDatabase).
    if (topic.Active()) topic.Refresh();
    if (topic.Active() && FindTopicByTitle(frm, title)) {
        frm.btnAnnexe->SetEnabled(topic.FieldByName("TopicHasAnnex").AsBoolean());
        frm.DataSourceTopic->SetEnabled(true);
        CopyLinesViaTempFile(frm.DBMemoTopic->Lines(), frm.Memo->Lines());
        frm.DataSourceTopic->SetEnabled(false);
    } else {
        frm.Memo->Clear();
        frm.btnAnnexe->SetEnabled(false);
    }
    topic.SetIndexName(remembered);
    UpdateNavigationButtons(frm);
}

bool IsShown(TOutline& outline, int32_t index) {
    return outline.Items(index).IsVisible();
}

void SelectItem(TfrmMain& frm, int32_t index) {
    frm.Outline->SetSelectedItem(index);
}

} // namespace

void ShowSelectedItem(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    if (outline.ItemCount() == 0) return;
    int32_t index = outline.SelectedItem();
    std::string text = outline.Items(index).Text();
    if (text == LastShownText) return;
    LastHitItem = -1;
    LastShownText = text;
    frm.btnDossierParent->SetEnabled(index != 1);
    if (outline.Items(index).HasItems()) {
        ClearTopicView(frm);
        frm.btnCreerDossier->SetEnabled(true);
        frm.btnAnnexe->SetEnabled(false);
        ShowKind(frm, true, text);
        return;
    }
    frm.btnCreerDossier->SetEnabled(false);
    ShowKind(frm, false, text);
    if (IsPlaceholderText(text)) {
        ClearTopicView(frm);
        frm.lblMemo->SetCaption(text);
        frm.btnAnnexe->SetEnabled(false);
        return;
    }
    ShowTopic(frm, text);
}

void ClearTopicView(TfrmMain& frm) {
    frm.Memo->Clear();
    frm.lblMemo->SetCaption("");
    UpdateNavigationButtons(frm);
}

void UpdateNavigationButtons(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    if (outline.ItemCount() == 0) return;
    int32_t index = outline.SelectedItem();
    const TOutlineNode& node = outline.Items(index);
    bool topic = !node.HasItems() && !IsPlaceholderText(node.Text());
    frm.btnSelectAll->SetEnabled(topic);
    frm.btnCopier->SetEnabled(topic);
    frm.btnEdit->SetEnabled(topic);
    frm.btnFirst->SetEnabled(index != 1);
    frm.btnPrevious->SetEnabled(index != 1);
    frm.btnLast->SetEnabled(index != outline.ItemCount());
    frm.btnNext->SetEnabled(index != outline.ItemCount());
}

int32_t FindOutlineItem(TfrmMain& frm, const std::string& title) {
    TOutline& outline = *frm.Outline;
    for (int32_t i = 1; i <= outline.ItemCount(); ++i)
        if (SameText(outline.Items(i).Text(), title)) return i;
    return 1;
}

void CollapseTopicLevels(TfrmMain& frm, int32_t index) {
    TOutline& outline = *frm.Outline;
    bool any = false;
    for (int32_t child = outline.Items(index).GetFirstChild(); child != -1;
         child = outline.Items(index).GetNextChild(child)) {
        if (outline.Items(child).HasItems()) {
            CollapseTopicLevels(frm, child);
            any = true;
        }
    }
    if (!any) outline.Items(index).Collapse();
}

void ExpandFoldersOnly(TfrmMain& frm) {
    SelectItem(frm, 1);
    frm.Outline->FullExpand();
    CollapseTopicLevels(frm, 1);
    SelectItem(frm, 1);
    frm.OutlineClick(frm.Outline);
}

void RefreshOutline(TfrmMain& frm) {
    KnownUpdateCount = 0;
    ReloadOutlineIfChanged(frm);
}

void ExpandAll(TfrmMain& frm) {
    SetBusyCursor(true);
    frm.Outline->FullExpand();
    SetBusyCursor(false);
}

void ExpandFolders(TfrmMain& frm) {
    SetBusyCursor(true);
    ExpandFoldersOnly(frm);
    SetBusyCursor(false);
}

void CollapseOutline(TfrmMain& frm) {
    frm.Outline->FullCollapse();
    SelectItem(frm, 1);
    frm.OutlineClick(frm.Outline);
}

void SelectParentFolder(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    int32_t index = outline.SelectedItem();
    TOutlineNode* parent = outline.Items(index).Parent();
    int32_t parentIndex = parent ? parent->Index() : 0;
    SelectItem(frm, parentIndex >= 1 ? parentIndex : index);
    frm.OutlineClick(frm.Outline);
}

void SelectFirstItem(TfrmMain& frm) {
    SelectItem(frm, 1);
}

void SelectPreviousItem(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    int32_t index = outline.SelectedItem() - 1;
    if (index < 1) return;
    if (!IsShown(outline, index)) outline.FullExpand();
    SelectItem(frm, index);
}

void SelectNextItem(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    int32_t selected = outline.SelectedItem();
    if (selected >= outline.ItemCount()) return;
    int32_t index = selected + 1;
    if (!IsShown(outline, index)) outline.Items(index).Parent()->Expand();
    SelectItem(frm, index);
}

void SelectLastItem(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    int32_t index = outline.ItemCount();
    if (!IsShown(outline, index)) outline.FullExpand();
    SelectItem(frm, index);
}

void TfrmMain::OutlineClick(TObject*) {
    ShowSelectedItem(*this);
}
void TfrmMain::mnuRefreshClick(TObject*) {
    RefreshOutline(*this);
}
void TfrmMain::mnuDevelopperToutClick(TObject*) {
    ExpandAll(*this);
}
void TfrmMain::btnDevelopperDossierClick(TObject*) {
    ExpandFolders(*this);
}
void TfrmMain::mnuReduireClick(TObject*) {
    CollapseOutline(*this);
}
void TfrmMain::btnDossierParentClick(TObject*) {
    SelectParentFolder(*this);
}
void TfrmMain::btnFirstClick(TObject*) {
    SelectFirstItem(*this);
}
void TfrmMain::btnPreviousClick(TObject*) {
    SelectPreviousItem(*this);
}
void TfrmMain::btnNextClick(TObject*) {
    SelectNextItem(*this);
}
void TfrmMain::btnLastClick(TObject*) {
    SelectLastItem(*this);
}
