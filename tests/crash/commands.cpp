/*
 * Drives the main form with randomly drawn user commands. RunOne draws a command by weight; the
 * command picks an outline item, registers answers for the dialogs it will meet and then calls the
 * form's menu or button handler. The answers have to be registered first, because the dialogs open
 * and close inside that call. Meanwhile last_ records the kind of command, the titles involved and
 * the messages expected, and RunOne judges the outcome from it and from user_. A command that
 * needs a certain item and finds none returns without touching the form's handlers.
 */
#include "commands.h"

#include "knowledge_base/database/edit_support.h"
#include "knowledge_base/commands/move.h"
#include "knowledge_base/forms/addannexe.h"
#include "knowledge_base/forms/addkeyword.h"
#include "knowledge_base/forms/continuesearchtext.h"
#include "knowledge_base/forms/frmxport.h"
#include "knowledge_base/forms/gestannexe.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/gestfolder.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/pathcopy.h"
#include "knowledge_base/forms/rechercher.h"
#include "knowledge_base/forms/startsearchtext.h"

#include "components/tablist.h"
#include "vcl/buttons.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/outline.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"
#include "win16/paths.h"

#include <QComboBox>
#include <QLineEdit>

#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>

// AddAnnex attaches these files and CopyOutAnnex compares copies with them, so they must exist and
// keep their contents while commands run.
const char* const kAnnexSources[3] = {"C:\\SRC\\A.TXT", "C:\\SRC\\B.TXT", "C:\\SRC\\C.TXT"};

namespace {

// A folder is recognised by having children; an empty one has its placeholder as a child.
bool IsFolder(TOutline& o, int32_t i) {
    return o.Items(i).HasItems();
}
// Item 1 is the top of the tree and stands for the whole database, so commands on a single folder
// leave it out.
bool IsInnerFolder(TOutline& o, int32_t i) {
    return i > 1 && IsFolder(o, i);
}

// Reads in binary so that the bytes are compared unchanged. A file that cannot be opened gives an
// empty string.
std::string Bytes(const std::string& dosFile) {
    std::ifstream in(win16::HostPath(dosFile), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Makes, among others, the forms of the keyword search, the text search and the annex list, whose
// commands RunOne draws only when readers_ is set.
void CreateReaderForms() {
    frmRechercher.reset(NewForm<TfrmRechercher>(Application));
    frmStartSearchText.reset(NewForm<TfrmStartSearchText>(Application));
    frmContinueSearchText.reset(NewForm<TfrmContinueSearchText>(Application));
    frmGestAnnexe.reset(NewForm<TfrmGestAnnexe>(Application));
    frmPathCopy.reset(NewForm<TfrmPathCopy>(Application));
}

bool Commands::RunOne(TfrmMain& frm) {
    const int topics = static_cast<int>(Items(frm, IsTopicItem).size());
    const int crowded = topics > 120 ? 30 : 0; // deletions keep the tree from growing
    const int reading = readers_ ? 4 : 0;
    // The order must match the cases of the switch below. Without readers and with up to 120
    // topics the weights add up to 100, of which 20 are deletions; above 120 topics it is 60 of
    // 140. Readers add 5 x 4 = 20.
    const int weights[] = {30, 20,      15 + crowded, 12,      5,       5 + crowded / 3, 13,
                           reading, reading, reading, reading, reading};
    // Each weight is taken off until the rest falls within one: 55 - 30 - 20 leaves 5, which is
    // below 15, so a topic is deleted. A weight of 0 is passed over, and as r is less than the
    // sum, the loop stops inside the array.
    int r = Below(std::accumulate(std::begin(weights), std::end(weights), 0));
    int which = 0;
    while (r >= weights[which])
        r -= weights[which++];
    // Cleared first, so that a command that returns early does not show the record of the one
    // before.
    last_ = {};
    switch (which) {
    case 0: AddTopic(frm); break;
    case 1: ModifyTopic(frm); break;
    case 2: DeleteTopic(frm); break;
    case 3: AddFolder(frm); break;
    case 4: ModifyFolder(frm); break;
    case 5: DeleteFolder(frm); break;
    case 6: Move(frm); break;
    case 7: Refresh(frm); break;
    case 8: KeywordSearch(frm); break;
    case 9: TextSearch(frm); break;
    case 10: Export(frm); break;
    default: CopyOutAnnex(frm); break;
    }
    // True when the registered answers were all used, no message is left over and no copied or
    // exported file was bad. A command that found nothing to do has registered nothing and passes
    // too.
    return user_.allConsumed() && user_.messages().empty() && last_.kind != "bad copy";
}

void Commands::AddTopic(TfrmMain& frm) {
    // Any item, the placeholders of empty folders too: a reload inside the command finds a
    // placeholder again by its folder.
    Select(frm, Pick(Items(frm, [](TOutline&, int32_t) { return true; })));
    const std::string title = NewTitle("T");
    // Select overwrites the titles in last_, so the record is filled in after it. The place is
    // read now, before the command changes the tree.
    last_ = {"add-topic", {title, PlaceOfSelection(frm)}, {}};
    const int keywords = Below(3), annexes = Below(3);
    user_.onModal<TfrmGestArticle>([this, title, keywords, annexes](TfrmGestArticle& d) {
        d.txtItemTitle->SetText(title);
        // TextSearch looks for this beginning; change both together.
        d.MemoItem->SetText("Text of " + title);
        for (int i = 0; i < keywords; ++i)
            AddKeyword(d);
        for (int i = 0; i < annexes; ++i)
            AddAnnex(d);
        d.btnOK->Click();
    });
    frm.mnuCreerArticleClick(nullptr);
}

void Commands::ModifyTopic(TfrmMain& frm) {
    if (!Select(frm, Pick(Items(frm, IsTopicItem)))) return;
    const bool rename = Below(2) == 0;
    const std::string title = rename ? NewTitle("T") : std::string();
    // The title that Select has just stored is read before the assignment replaces last_.
    last_ = {rename ? "rename-topic" : "modify-topic", {last_.titles[0]}, {}};
    if (rename) last_.titles.push_back(title);
    // One of four edits: remove an annex, add one, remove a keyword or add one. When there is
    // nothing to remove, the dialog is just confirmed.
    const int what = Below(4);
    user_.onModal<TfrmGestArticle>([this, title, what](TfrmGestArticle& d) {
        // An empty title means that this run does not rename.
        if (!title.empty()) d.txtItemTitle->SetText(title);
        if (what == 0 && d.lstAnnexe->Items().Count() > 0) {
            d.lstAnnexe->SetItemIndex(Below(d.lstAnnexe->Items().Count()));
            d.lstAnnexe->Click();
            d.btnDelAnnexe->Click();
        }
        if (what == 1) AddAnnex(d);
        if (what == 2 && d.lstCurKeyword->Items().Count() > 0) {
            d.lstCurKeyword->SetItemIndex(Below(d.lstCurKeyword->Items().Count()));
            d.lstCurKeyword->Click();
            d.btnDelKeyword->Click();
        }
        if (what == 3) AddKeyword(d);
        d.btnOK->Click();
    });
    frm.mnuModifierArticleClick(nullptr);
}

void Commands::DeleteTopic(TfrmMain& frm) {
    if (!Select(frm, Pick(Items(frm, IsTopicItem)))) return;
    // Select has already stored the title, so just the kind is added.
    last_.kind = "delete-topic";
    frm.mnuSupprimerArticleClick(nullptr);
}

void Commands::AddFolder(TfrmMain& frm) {
    // The top of the tree counts as a place here. If there is no folder, the command still runs
    // with the selection as it is.
    Select(frm, Pick(Items(frm, IsFolder)));
    const std::string title = NewTitle("F");
    last_ = {"add-folder", {title, PlaceOfSelection(frm)}, {}};
    user_.onModal<TfrmGestFolder>([title](TfrmGestFolder& d) {
        d.txtTitle->SetText(title);
        d.btnOK->Click();
    });
    frm.mnuAddFolderClick(nullptr);
}

void Commands::ModifyFolder(TfrmMain& frm) {
    if (!Select(frm, Pick(Items(frm, IsInnerFolder)))) return;
    const std::string title = NewTitle("F");
    last_ = {"rename-folder", {last_.titles[0], title}, {}};
    user_.onModal<TfrmGestFolder>([title](TfrmGestFolder& d) {
        d.txtTitle->SetText(title);
        d.btnOK->Click();
    });
    frm.mnuModifyFolderClick(nullptr);
}

void Commands::DeleteFolder(TfrmMain& frm) {
    // Now and then the whole database.
    const int32_t folder = Below(40) == 0 ? 1 : Pick(Items(frm, IsInnerFolder));
    if (!Select(frm, folder)) return;
    last_.kind = "delete-folder";
    frm.mnuSupprimerDossierClick(nullptr);
}

void Commands::Move(TfrmMain& frm) {
    // The top item and placeholders cannot be moved. The destination may be any item but a
    // placeholder, so it can also be the source itself or lie below it.
    const int32_t source = Pick(
        Items(frm, [](TOutline& o, int32_t i) { return i > 1 && !IsPlaceholderItem(o, i); }));
    const int32_t destination =
        Pick(Items(frm, [](TOutline& o, int32_t i) { return !IsPlaceholderItem(o, i); }));
    // Pick gives 0 when nothing qualifies.
    if (source <= 1 || destination <= 0) return;
    // Both texts are read before the move, because item numbers can mean other items afterwards.
    last_ = {"move",
             {frm.Outline->Items(source).Text(), frm.Outline->Items(destination).Text()},
             {}};
    MoveOutlineItem(frm, source, destination);
}

void Commands::Refresh(TfrmMain& frm) {
    last_.kind = "refresh";
    frm.mnuRefreshClick(nullptr);
}

void Commands::KeywordSearch(TfrmMain& frm) {
    last_.kind = "keyword-search";
    // The same eight words, kw0 to kw7, that AddKeyword gives to topics, so a search has a fair
    // chance of a hit.
    const std::string keyword = "kw" + std::to_string(Below(8));
    user_.onModal<TfrmRechercher>([this, keyword](TfrmRechercher& d) {
        d.txtMot->SetText(keyword);
        if (d.btnAfficher->Enabled()) d.btnAfficher->Click();
        const int topics = d.lstListRubrique->Items().Count();
        if (topics > 0) {
            d.lstListRubrique->SetItemIndex(Below(topics));
            d.lstListRubrique->Click();
        }
        // Now and then the topic is shown, else the dialog is left.
        if (d.btnAtteindre->Enabled() && Below(2) == 0) d.btnAtteindre->Click();
        // A dialog that has not been closed by showing a topic is cancelled here; otherwise it
        // would stay open and the command would not return.
        if (d.ModalResult() == mrNone) d.btnAnnuler->Click();
    });
    frm.mnuRechercherClick(nullptr);
}

void Commands::TextSearch(TfrmMain& frm) {
    last_.kind = "text-search";
    // Every topic's text begins so; only an empty tree has nothing to find.
    const bool anyTopic = !Items(frm, IsTopicItem).empty();
    user_.onModal<TfrmStartSearchText>([](TfrmStartSearchText& d) {
        d.txtText->SetText("text of");
        d.chkIgnoreMajMin->SetChecked(true);
        d.RadioButton1->SetChecked(true);
        d.btnOK->Click();
    });
    // The form that shows the search going on gets no answer of its own; it is left to run, with a
    // limit of a minute.
    user_.letRun<TfrmContinueSearchText>(std::chrono::seconds(60));
    // The message is announced just for an empty tree, since an expected message that does not
    // come would leave an answer unused and fail RunOne.
    if (!anyTopic) {
        user_.expectMessage("Search failed.", mtWarning, {mbOK}, 0).answer(mrOk);
        last_.expected.push_back("Search failed.");
    }
    frm.btnSearchTextClick(nullptr);
}

void Commands::Export(TfrmMain& frm) {
    last_.kind = "export";
    const std::string file = OutFile("VKX");
    user_.onModal<TfrmExporterDossier>([this](TfrmExporterDossier& d) {
        TOutline& folders = *d.FolderOutline;
        // Outline items count from 1 and Below from 0, hence the added 1.
        folders.SetSelectedItem(1 + Below(folders.ItemCount()));
        d.FolderOutlineClick(&folders);
        d.txtTitreDossier->SetText("");
        d.btnOK->Click();
    });
    // Registered before the menu handler is called, although the save dialog is asked for within
    // the export.
    user_.onDialog<TSaveDialog>([file](TSaveDialog& save) {
        save.SetFileName(file);
        return true;
    });
    user_.expectMessage("Exportation: Normal termination.", mtInformation, {mbOK}, 0)
        .answer(mrOk);
    last_.expected.push_back("Exportation: Normal termination.");
    frm.mnuExporterDossierClick(nullptr);
    // OutFile deleted any file of this name, so one that exists now was written by this export.
    if (!FileExists(file)) last_.kind = "bad copy";
}

void Commands::CopyOutAnnex(TfrmMain& frm) {
    // Select runs the form's click handler, so the state of the annex button belongs to the topic
    // just chosen.
    if (!Select(frm, Pick(Items(frm, IsTopicItem))) || !frm.btnAnnexe->Enabled()) return;
    last_.kind = "copy-out";
    const std::string file = OutFile("ANX");
    // Captured by reference, which works because the dialog runs and ends inside btnAnnexeClick.
    bool copied = false;
    user_.onModal<TfrmGestAnnexe>([this, file, &copied](TfrmGestAnnexe& d) {
        const int entries = d.lstAnnexe->Items().Count();
        if (entries > 0) {
            const int chosen = Below(entries);
            // Leaves exactly one entry selected, whatever was selected when the dialog opened.
            for (int i = 0; i < entries; ++i)
                d.lstAnnexe->SetSelected(i, i == chosen);
            d.lstAnnexe->SetItemIndex(chosen);
            user_.onDialog<TSaveDialog>([file](TSaveDialog& save) {
                save.SetFileName(file);
                return true;
            });
            d.btnCopier->Click();
            copied = true;
        }
        d.btnFermer->Click();
    });
    frm.btnAnnexeClick(nullptr);
    // With no entries nothing was written, and there is nothing to compare.
    if (!copied) return;
    // The copy holds the bytes of the file the annex was made from.
    const std::string bytes = Bytes(file);
    bool known = false;
    for (const char* source : kAnnexSources)
        known = known || bytes == Bytes(source);
    // RunOne turns this kind into a failure. A copy that was not written reads as empty and so
    // does not match a source that has contents.
    if (!known) last_.kind = "bad copy";
}

// Collects the numbers of the items that pass the test, in outline order from 1. The numbers hold
// until the tree changes, so callers use them at once.
template <class Test> std::vector<int32_t> Commands::Items(TfrmMain& frm, Test test) {
    std::vector<int32_t> items;
    for (int32_t i = 1; i <= frm.Outline->ItemCount(); ++i)
        if (test(*frm.Outline, i)) items.push_back(i);
    return items;
}

// Returns 0 for an empty list, which is no item number as items count from 1; Select and Move
// treat it as "none".
int32_t Commands::Pick(const std::vector<int32_t>& items) {
    return items.empty() ? 0 : items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
}

// Selects the item and calls the click handler as a user's click would. It also replaces the
// titles in last_ with the item's text, so callers build their own record afterwards.
bool Commands::Select(TfrmMain& frm, int32_t item) {
    if (item == 0) return false;
    frm.Outline->SetSelectedItem(item);
    frm.OutlineClick(frm.Outline);
    last_.titles = {frm.Outline->Items(item).Text()};
    return true;
}

// Must run while the topic dialog is open. A word the topic already has is skipped, so a topic may
// end up with fewer keywords than were drawn.
void Commands::AddKeyword(TfrmGestArticle& d) {
    const std::string keyword = "kw" + std::to_string(Below(8));
    for (int i = 0; i < d.lstCurKeyword->Items().Count(); ++i)
        if (d.lstCurKeyword->Items().Strings(i) == keyword) return;
    user_.onModal<TfrmAddKeyword>([keyword](TfrmAddKeyword& k) {
        // The word is typed into the edit line of the combo box, so it need not be in its list.
        ComboOf(k.cmbKW)->lineEdit()->setText(QString::fromStdString(keyword));
        k.btnOK->Click();
    });
    d.btnAddKeyword->Click();
}

// The three sources repeat, but each annex gets a title of its own from NewTitle.
void Commands::AddAnnex(TfrmGestArticle& d) {
    const std::string source = kAnnexSources[Below(3)];
    const std::string title = NewTitle("A");
    user_.onModal<TfrmAddAnnexe>([source, title](TfrmAddAnnexe& a) {
        a.txtAnnexTitle->SetText(title);
        a.txtFichier->SetText(source);
        a.btnOK->Click();
    });
    d.btnAddAnnexe->Click();
}

// Gives the text that names where a new item goes, or an empty string when nothing is selected.
std::string Commands::PlaceOfSelection(TfrmMain& frm) {
    TOutline& outline = *frm.Outline;
    const int32_t selected = outline.SelectedItem();
    if (selected <= 0) return std::string();
    const TOutlineNode& item = outline.Items(selected);
    // A placeholder's text names no one place; its folder's does.
    return IsPlaceholderItem(outline, selected) && item.Parent() ? item.Parent()->Text()
                                                                 : item.Text();
}

// The name is the same for each call with this extension in a run, so the earlier file is deleted;
// what is found there later comes from the current command.
std::string Commands::OutFile(const char* extension) {
    const std::string file = "C:\\OUT\\R" + run_ + "." + extension;
    DeleteFile(file);
    return file;
}
