/*
 * Finds the row of the topic selected in the outline by its title and lists its annexes in a modal
 * viewer. A selection with nothing to show disables the button instead. The repair function takes
 * the same path to the row but only clears its annex flag.
 */
#include "knowledge_base/commands/annex_viewer.h"

#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/edit_support.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/gestannexe.h"
#include "knowledge_base/forms/main.h"

#include "components/helpers.h"
#include "components/tablist.h"

#include "dbe/dbtables.h"
#include "vcl/buttons.h"
#include "vcl/dialogs.h"
#include "vcl/outline.h"

namespace {

// The selected item's text when it is a topic; empty for a folder, the root or a placeholder.
std::string SelectedTopicTitle(TfrmMain& frm) {
    // Items is asked only for a positive index. Having children marks a folder, since an empty one
    // still holds its placeholder.
    const int32_t selected = frm.Outline->SelectedItem();
    if (selected <= 0 || frm.Outline->Items(selected).HasItems()) return {};
    const std::string text = frm.Outline->Items(selected).Text();
    return IsPlaceholderText(text) ? std::string() : text;
}

// Leaves the busy cursor on; the caller switches it.
void FillViewer(TfrmMain& frm, int32_t topicKey) {
    TfrmGestAnnexe& dlg = *frmGestAnnexe;
    dlg.lstAnnexe->Items().Clear();
    dlg.lstInternalName->Clear();
    SetBusyCursor(true);
    TQuery& query = *frm.QueryAnnexe;
    query.ParamByName("Param1").SetAsInteger(topicKey);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        // Add returns the position the entry really got. Inserting the internal name at that same
        // position keeps the two lists parallel, so one index serves both.
        const int at = dlg.lstAnnexe->Items().Add(query.FieldByName("AnnexOriginalName").AsString() +
                                                  "\t" + query.FieldByName("AnnexTitle").AsString());
        dlg.lstInternalName->Insert(at, query.FieldByName("AnnexInternalName").AsString());
    }
    query.Close();
}

} // namespace

void ShowAnnexViewer(TfrmMain& frm) {
    const std::string title = SelectedTopicTitle(frm);
    if (title.empty()) return frm.btnAnnexe->SetEnabled(false);
    // Success leaves tbTopic on the topic's row, which the field reads below rely on.
    if (!FindTopicByTitle(frm, title)) {
        MessageDlg(PickText("Article inaccessible.", "Topic inaccessible."), mtError,
                   TMsgDlgButtons{mbOK, mbHelp}, 0);
        return frm.btnAnnexe->SetEnabled(false);
    }
    if (!frm.tbTopic->FieldByName("TopicHasAnnex").AsBoolean())
        return frm.btnAnnexe->SetEnabled(false);
    FillViewer(frm, frm.tbTopic->FieldByName("TopicKey").AsInteger());
    SetBusyCursor(false);
    SetBusyCursor(true);
    frmGestAnnexe->ShowModal();
}

void RepairTopicWithoutAnnexes(TfrmMain& frm) {
    const std::string title = SelectedTopicTitle(frm);
    if (title.empty()) return;
    // Kept on its index, and a row left in edit by a failing post cancelled.
    IndexScope index(*frm.tbTopic, frm.tbTopic->IndexName());
    // The edit below works on the row made current here; a title that is no longer found ends the
    // call without a change.
    if (!FindTopicByTitle(frm, title)) return;
    frm.tbTopic->Edit();
    frm.tbTopic->FieldByName("TopicHasAnnex").SetAsBoolean(false);
    frm.tbTopic->Post();
}

void TfrmMain::btnAnnexeClick(TObject*) {
    ShowAnnexViewer(*this);
}
