/*
 * Builds and runs a modal dialog with three pages, for a topic's title and text, its annexes and
 * its keywords, and keeps the user's changes in memory. At the first activation of each showing,
 * FormActivate decides between adding and modifying from the title already in the edit field,
 * empties the lists and, when modifying, reloads them from the database. The visible annex and
 * keyword lists have hidden partners matched by position, so an insertion or a deletion must reach
 * them together. Deleted entries that came from the database are remembered in separate lists.
 * btnOKClick checks the title.
 */
#include "knowledge_base/forms/gestart.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/openfile.h"
#include "knowledge_base/forms/addannexe.h"
#include "knowledge_base/forms/addkeyword.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/gestfolder.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/modannexe.h"
#include "knowledge_base/forms/textedit.h"
#include "knowledge_base/globals.h"

#include "components/helpers.h"
#include "components/tablist.h"

#include "dbe/dbtables.h"
#include "vcl/dialogs.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"
#include "vcl/tabnotbk.h"

TFormHolder<TfrmGestArticle> frmGestArticle;
int16_t TopicEditMode = 0;
std::string OriginalTopicTitle;
// Outline indices taken by FormActivate when a showing begins: the selected item, and the folder
// that holds or will hold the topic. They are not refreshed while the dialog stays open.
int32_t SelectedOutlineIndex = 0;
int32_t ParentFolderIndex = 0;

namespace annex_descriptor {

// The fields are joined by position, 12 + 1 + 1 + 100 = 114 characters, so both names must be
// padded: a shorter first field would move the two marks away from OriginPos and TitleChangedPos.
std::string Make(const std::string& internalName, char origin, char titleChanged,
                 const std::string& source) {
    return PadTo12(internalName) + origin + titleChanged + PadTo100(source);
}

std::string InternalName(const std::string& descriptor) {
    return TrimBlanks(descriptor.substr(0, 12));
}

// The length test comes first because substr throws when its start lies beyond the end of the
// string; a descriptor with nothing after its two marks yields an empty source.
std::string Source(const std::string& descriptor) {
    return descriptor.size() > 14 ? TrimBlanks(descriptor.substr(14, 100)) : std::string();
}

} // namespace annex_descriptor

// Without a TAB, find yields npos and substr returns the entry whole, so such an entry is all file
// name and AnnexEntryTitle gives it an empty title.
std::string AnnexEntryFileName(const std::string& entry) {
    return entry.substr(0, entry.find('\t'));
}

std::string AnnexEntryTitle(const std::string& entry) {
    const size_t tab = entry.find('\t');
    return tab == std::string::npos ? std::string() : entry.substr(tab + 1);
}

namespace {

// What follows the last backslash or colon.
std::string FileNamePart(const std::string& path) {
    // Cutting at the colon too handles a drive path without a backslash: both "C:\docs\plan.txt"
    // and "C:plan.txt" give "plan.txt". A path ending in a separator gives an empty name.
    const size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Removes position i of a list and of its hidden partners, then selects i, else the new last.
void DeleteParallel(TListBox& visible, std::initializer_list<TStringList*> hidden, int i) {
    visible.Items().Delete(i);
    for (TStringList* list : hidden)
        list->Delete(i);
    const int count = visible.Items().Count();
    // With three entries, deleting position 2 leaves two and selects 1; deleting position 0
    // selects 0, the entry that moved up. When the list becomes empty the index is -1, no
    // selection, which is what the button updates test for.
    visible.SetItemIndex(i < count ? i : count - 1);
}

} // namespace

TfrmGestArticle::TfrmGestArticle(TComponent* AOwner) : TOncePerShowingForm(AOwner) {
    SetName("frmGestArticle");
    SetupEntryDialog(*this, hcTopic, 449, 377);
    Label5 = Place<TLabel>(this, this, "Label5", 12, 10, 90, 16);
    lblFolderParent = Place<TLabel>(this, this, "lblFolderParent", 104, 10, 330, 16);
    SetOwnFont(*lblFolderParent, "MS Sans Serif", 8, fsBold);
    lblFolderParent->Font().SetColor(clNavy);
    TabbedNotebook = Place<TTabbedNotebook>(this, this, "TabbedNotebook", 8, 32, 433, 297);
    // The pages must exist before the three Create calls, which fetch them by number. The order is
    // fixed: 0 topic, 1 annexes, 2 keywords; FormActivate and RefuseTitle also rely on page 0
    // being the topic page.
    TabbedNotebook->Pages().Clear(); // a new notebook starts with one default page
    TabbedNotebook->Pages().Add("&Topic");
    TabbedNotebook->Pages().Add("&Annex");
    TabbedNotebook->Pages().Add("&Keyword");
    CreateTopicPage();
    CreateAnnexPage();
    CreateKeywordPage();
    PlaceDialogButtons(*this, 340, btnOK, btnAnnuler, btnAide);

    // The lists that run parallel to a visible one must stay unsorted, as a TStringList is by
    // default: entries are inserted at a given position, and Insert raises an exception on a
    // sorted TStringList.
    lstAnnexeDescript = std::make_unique<TStringList>();
    lstAnnexeSource = std::make_unique<TStringList>();
    lstDelAnnexe = std::make_unique<TStringList>();
    lstTypeKeyWord = std::make_unique<TStringList>();
    lstKWfromDB = std::make_unique<TStringList>();

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    btnOK->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
    btnEditerMemo->OnClick = [this](TObject* Sender) { btnEditerMemoClick(Sender); };
    btnAddKeyword->OnClick = [this](TObject* Sender) { btnAddKeywordClick(Sender); };
    btnDelKeyword->OnClick = [this](TObject* Sender) { btnDelKeywordClick(Sender); };
    lstCurKeyword->OnClick = [this](TObject* Sender) { lstCurKeywordClick(Sender); };
    btnAddAnnexe->OnClick = [this](TObject* Sender) { btnAddAnnexeClick(Sender); };
    btnModAnnexe->OnClick = [this](TObject* Sender) { btnModAnnexeClick(Sender); };
    btnDelAnnexe->OnClick = [this](TObject* Sender) { btnDelAnnexeClick(Sender); };
    btnExecAnnexe->OnClick = [this](TObject* Sender) { btnExecAnnexeClick(Sender); };
    // A double click does the same as the Execute button; it may come with no entry selected,
    // which the handler checks itself.
    lstAnnexe->OnDblClick = [this](TObject* Sender) { btnExecAnnexeClick(Sender); };
    lstAnnexe->OnClick = [this](TObject* Sender) { lstAnnexeClick(Sender); };
}

// Defined here, where the owned lists' class is complete.
TfrmGestArticle::~TfrmGestArticle() = default;

void TfrmGestArticle::CreateTopicPage() {
    TWinControl* page = TabbedNotebook->Page(0);
    Label1 = Place<TLabel>(this, page, "Label1", 8, 8, 100, 16);
    txtItemTitle = Place<TEdit>(this, page, "txtItemTitle", 8, 26, 409, 21);
    txtItemTitle->SetMaxLength(40);
    Label1->SetFocusControl(txtItemTitle);
    Label2 = Place<TLabel>(this, page, "Label2", 8, 56, 100, 16);
    MemoItem = Place<TMemo>(this, page, "MemoItem", 8, 74, 409, 150);
    MemoItem->SetScrollBars(ssBoth);
    // Long lines stay whole and are reached with the horizontal scroll bar, so the display adds no
    // line breaks of its own.
    MemoItem->SetWordWrap(false);
    SetOwnFont(*MemoItem, "Courier New", 10, 0);
    Label2->SetFocusControl(MemoItem);
    btnEditerMemo = Place<TButton>(this, page, "btnEditerMemo", 8, 232, 89, 27);
}

void TfrmGestArticle::CreateAnnexPage() {
    TWinControl* page = TabbedNotebook->Page(1);
    lstAnnexe = Place<TTabListBox>(this, page, "lstAnnexe", 8, 8, 313, 250);
    // Kept in order by AddAnnexEntry: a sorted list would refuse the retitled entry that
    // keeps its place.
    lstAnnexe->SetSorted(false);
    lstAnnexe->SetTabPercentages("30");
    btnAddAnnexe = Place<TButton>(this, page, "btnAddAnnexe", 328, 8, 89, 27);
    btnModAnnexe = Place<TButton>(this, page, "btnModAnnexe", 328, 42, 89, 27);
    btnDelAnnexe = Place<TButton>(this, page, "btnDelAnnexe", 328, 76, 89, 27);
    btnExecAnnexe = Place<TButton>(this, page, "btnExecAnnexe", 328, 110, 89, 27);
}

void TfrmGestArticle::CreateKeywordPage() {
    TWinControl* page = TabbedNotebook->Page(2);
    lstCurKeyword = Place<TListBox>(this, page, "lstCurKeyword", 8, 8, 313, 250);
    // The box chooses where a keyword goes; AddKeywordEntry takes the position it reports to keep
    // lstTypeKeyWord in step.
    lstCurKeyword->SetSorted(true);
    btnAddKeyword = Place<TButton>(this, page, "btnAddKeyword", 328, 8, 89, 27);
    btnDelKeyword = Place<TButton>(this, page, "btnDelKeyword", 328, 42, 89, 27);
}

// Access letters have to differ from one another on a page and from the T, A and K of the tabs,
// which is why Add answers to D and not to A.
void TfrmGestArticle::FormCreate(TObject*) {
    Label5->SetCaption("Parent folder:");
    TabbedNotebook->Pages().SetStrings(0, "&Topic");
    TabbedNotebook->Pages().SetStrings(1, "&Annex");
    TabbedNotebook->Pages().SetStrings(2, "&Keyword");
    Label1->SetCaption("To&pic title:");
    Label2->SetCaption("Topic te&xt:");
    btnEditerMemo->SetCaption("&Edit");
    btnAddAnnexe->SetCaption("A&dd");
    btnModAnnexe->SetCaption("&Modify");
    btnDelAnnexe->SetCaption("D&elete");
    btnExecAnnexe->SetCaption("E&xecute");
    btnAddKeyword->SetCaption("A&dd");
    btnDelKeyword->SetCaption("D&elete");
    WriteDialogButtonCaptions(*btnOK, *btnAnnuler, *btnAide);
}

void TfrmGestArticle::FormActivate(TObject*) {
    // Later activations, such as the return from a child dialog or a message box, stop here;
    // otherwise they would clear the lists and lose the user's edits.
    if (!FirstActivation()) return;
    TabbedNotebook->SetPageIndex(0);
    MemoItem->Lines().Clear();
    // The title is the caller's input and must be set before the dialog is shown: blank means a
    // topic is being added, anything else names the saved topic to load.
    txtItemTitle->SetText(TrimBlanks(txtItemTitle->Text()));
    TOutline& outline = *frmMain->Outline;
    SelectedOutlineIndex = outline.SelectedItem();
    const TOutlineNode& selected = outline.Items(SelectedOutlineIndex);
    // An outline item with children is itself the parent folder; an item without children stands
    // for a topic, and its own parent is taken.
    ParentFolderIndex = selected.HasItems() ? SelectedOutlineIndex : selected.Parent()->Index();
    lblFolderParent->SetCaption(outline.Items(ParentFolderIndex).Text());
    // Has to precede LoadSavedTopic, which only adds to the lists and would otherwise append to
    // the entries of the previous showing.
    ClearLists();
    TopicEditMode = txtItemTitle->Text().empty() ? 0 : 1;
    OriginalTopicTitle = txtItemTitle->Text();
    txtItemTitle->SelectAll();
    txtItemTitle->SetFocus();
    if (TopicEditMode == 1) LoadSavedTopic();
    UpdateKeywordButtons();
    UpdateAnnexButtons();
    txtItemTitle->SelectAll();
    txtItemTitle->SetFocus();
    SetBusyCursor(false);
}

void TfrmGestArticle::ClearLists() {
    lstCurKeyword->Clear();
    lstTypeKeyWord->Clear();
    lstKWfromDB->Clear();
    lstAnnexe->Clear();
    lstAnnexeDescript->Clear();
    lstAnnexeSource->Clear();
    lstDelAnnexe->Clear();
}

// Finds the topic by OriginalTopicTitle through the title index, then fills the memo and both
// visible lists. When no record has that title, they stay empty. The index name and the disabled
// data source are put back on the normal path and on an exception alike, because the table belongs
// to the main form and is shared.
void TfrmGestArticle::LoadSavedTopic() {
    TfrmMain& frm = *frmMain;
    const std::string savedIndex = frm.tbTopic->IndexName();
    frm.tbTopic->SetIndexName("ixTopicTitle");
    // The text is read from the main form's Memo, so the data source has to be enabled before the
    // search moves to the record.
    frm.DataSourceTopic->SetEnabled(true);
    try {
        frm.tbTopic->First();
        frm.tbTopic->SetKey();
        frm.tbTopic->FieldByName("TopicTitle").SetAsString(OriginalTopicTitle);
        if (frm.tbTopic->GotoKey()) {
            CopyLinesViaTempFile(frm.Memo->Lines(), MemoItem->Lines());
            const int32_t key = frm.tbTopic->FieldByName("TopicKey").AsInteger();
            Repaint();
            LoadSavedKeywords(key);
            LoadSavedAnnexes(key);
        }
    } catch (...) {
        frm.DataSourceTopic->SetEnabled(false);
        frm.tbTopic->SetIndexName(savedIndex);
        throw;
    }
    frm.DataSourceTopic->SetEnabled(false);
    frm.tbTopic->SetIndexName(savedIndex);
}

void TfrmGestArticle::LoadSavedKeywords(int32_t topicKey) {
    TQuery& query = *frmMain->QueryKW;
    // The parameter is set before Open, since the query runs with the value it has at that moment.
    // Keywords read here get origin "1", which btnDelKeywordClick looks for.
    query.ParamByName("Param1").SetAsInteger(topicKey);
    query.Open();
    for (; !query.Eof(); query.Next())
        AddKeywordEntry(query.FieldByName("KeywordTitle").AsString(), "1");
    query.Close();
}

void TfrmGestArticle::LoadSavedAnnexes(int32_t topicKey) {
    TQuery& query = *frmMain->QueryAnnexe;
    query.ParamByName("Param1").SetAsInteger(topicKey);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const std::string original = query.FieldByName("AnnexOriginalName").AsString();
        // A saved annex gets origin '1' and title mark '0'. Its separate source stays empty, so
        // AnnexSourcePath falls back to the original name kept in the descriptor.
        AddAnnexEntry(original + "\t" + query.FieldByName("AnnexTitle").AsString(),
                      annex_descriptor::Make(query.FieldByName("AnnexInternalName").AsString(), '1',
                                             '0', original),
                      "");
    }
    query.Close();
}

// The sorted box reports where the title landed, and the origin goes to the same place: adding "b"
// to "a" and "c" returns 1, and the origin is inserted at 1.
int TfrmGestArticle::AddKeywordEntry(const std::string& title, const char* origin) {
    const int at = lstCurKeyword->Items().Add(title);
    lstTypeKeyWord->Insert(at, origin);
    return at;
}

int TfrmGestArticle::AddAnnexEntry(const std::string& entry, const std::string& descriptor,
                                   const std::string& source) {
    // Where a sorted list box puts it: after every entry that does not sort after it.
    TStrings& items = lstAnnexe->Items();
    int at = 0;
    // An equal entry does not stop the search, so a duplicate lands after those already there.
    // With "a", "b" and "d", a new "b" goes to position 2.
    while (at < items.Count() && ListBoxCompare(entry, items.Strings(at)) >= 0)
        ++at;
    items.Insert(at, entry);
    lstAnnexeDescript->Insert(at, descriptor);
    lstAnnexeSource->Insert(at, source);
    return at;
}

// The separate list is preferred because a path of 130 characters would lose its last 30 in the
// descriptor.
std::string TfrmGestArticle::AnnexSourcePath(int i) const {
    const std::string whole = lstAnnexeSource->Strings(i);
    return whole.empty() ? annex_descriptor::Source(lstAnnexeDescript->Strings(i)) : whole;
}

void TfrmGestArticle::UpdateKeywordButtons() {
    btnDelKeyword->SetEnabled(lstCurKeyword->ItemIndex() >= 0);
}

// Setting ItemIndex from code raises no OnClick, so the methods that change the selection or the
// list call this themselves.
void TfrmGestArticle::UpdateAnnexButtons() {
    const bool selected = lstAnnexe->ItemIndex() >= 0;
    btnModAnnexe->SetEnabled(selected);
    btnDelAnnexe->SetEnabled(selected);
    btnExecAnnexe->SetEnabled(selected);
}

void TfrmGestArticle::lstCurKeywordClick(TObject*) {
    UpdateKeywordButtons();
}

void TfrmGestArticle::lstAnnexeClick(TObject*) {
    UpdateAnnexButtons();
}

void TfrmGestArticle::btnAddKeywordClick(TObject*) {
    SetBusyCursor(true);
    if (frmAddKeyword->ShowModal() != mrOk) return;
    const std::string keyword = TrimBlanks(frmAddKeyword->cmbKW->Text());
    lstCurKeyword->SetItemIndex(AddKeywordEntry(keyword, "0"));
    UpdateKeywordButtons();
}

void TfrmGestArticle::btnDelKeywordClick(TObject*) {
    const int i = lstCurKeyword->ItemIndex();
    if (i < 0) return;
    // The origin and title are read before the deletion, after which position i belongs to another
    // keyword. Only a keyword from the database is remembered; one added in this showing just
    // disappears.
    if (lstTypeKeyWord->Strings(i) == "1") lstKWfromDB->Add(lstCurKeyword->Items().Strings(i));
    DeleteParallel(*lstCurKeyword, {lstTypeKeyWord.get()}, i);
    UpdateKeywordButtons();
}

void TfrmGestArticle::btnAddAnnexeClick(TObject*) {
    SetBusyCursor(true);
    if (frmAddAnnexe->ShowModal() != mrOk) return;
    const std::string source = frmAddAnnexe->txtFichier->Text();
    const std::string entry = FileNamePart(source) + "\t" + frmAddAnnexe->txtAnnexTitle->Text();
    // A new annex has no internal name yet, hence the blank first field, and its origin '0' makes
    // Delete forget it and Execute open it from its source path.
    lstAnnexe->SetItemIndex(
        AddAnnexEntry(entry, annex_descriptor::Make("", '0', '0', source), source));
    UpdateAnnexButtons();
}

void TfrmGestArticle::btnDelAnnexeClick(TObject*) {
    const int i = lstAnnexe->ItemIndex();
    if (i < 0) return;
    const std::string descriptor = lstAnnexeDescript->Strings(i);
    // The whole descriptor is kept, since the internal name in it still identifies the saved annex
    // once its entry is gone.
    if (annex_descriptor::IsSaved(descriptor)) lstDelAnnexe->Add(descriptor);
    DeleteParallel(*lstAnnexe, {lstAnnexeDescript.get(), lstAnnexeSource.get()}, i);
    UpdateAnnexButtons();
}

void TfrmGestArticle::btnModAnnexeClick(TObject*) {
    const int i = lstAnnexe->ItemIndex();
    if (i < 0) return;
    const std::string entry = lstAnnexe->Items().Strings(i);
    const std::string oldTitle = AnnexEntryTitle(entry);
    frmModAnnexe->txtAnnexTitle->SetText(oldTitle);
    SetBusyCursor(true);
    if (frmModAnnexe->ShowModal() != mrOk) return;
    const std::string newTitle = frmModAnnexe->txtAnnexTitle->Text();
    // OK with the same title must not set the changed mark.
    if (newTitle == oldTitle) return;
    // The entry keeps its position even if the new title would sort elsewhere, so the two hidden
    // lists still match without being moved.
    lstAnnexe->Items().SetStrings(i, AnnexEntryFileName(entry) + "\t" + newTitle);
    lstAnnexe->SetItemIndex(i);
    std::string descriptor = lstAnnexeDescript->Strings(i);
    descriptor[annex_descriptor::TitleChangedPos] = '1';
    lstAnnexeDescript->SetStrings(i, descriptor);
}

void TfrmGestArticle::btnExecAnnexeClick(TObject*) {
    const int i = lstAnnexe->ItemIndex();
    if (i < 0) return;
    const std::string descriptor = lstAnnexeDescript->Strings(i);
    // A saved annex is stored in AnnexDir under its internal name, so the original file name is
    // passed along with that path; a new one is still opened where the user picked it.
    if (annex_descriptor::IsSaved(descriptor))
        OpenSavedAnnex(AnnexDir + annex_descriptor::InternalName(descriptor),
                       AnnexEntryFileName(lstAnnexe->Items().Strings(i)));
    else
        OpenFileWithApplication(AnnexSourcePath(i));
}

void TfrmGestArticle::btnEditerMemoClick(TObject*) {
    SetBusyCursor(true);
    CopyLinesViaTempFile(MemoItem->Lines(), textEdit->Memo->Lines());
    textEdit->ViewerTitle = "Topic text";
    textEdit->ReadOnlyView = false;
    // The editor works on its own copy of the lines; unless Execute reports success, the topic
    // text stays as it was.
    if (textEdit->Execute()) CopyLinesViaTempFile(textEdit->Memo->Lines(), MemoItem->Lines());
}

void TfrmGestArticle::RefuseTitle(const std::string& message, TMsgDlgButtons buttons,
                                  int helpContext, bool selectText) {
    RefuseEntry(*this, message, buttons, helpContext);
    // The user may have pressed OK from another page, and a control on a hidden page cannot take
    // the focus, so the page is changed first.
    TabbedNotebook->SetPageIndex(0);
    if (selectText) txtItemTitle->SelectAll();
    txtItemTitle->SetFocus();
}

void TfrmGestArticle::btnOKClick(TObject*) {
    // The trimmed title is written back, so whoever reads the field after OK gets the same text
    // that was checked here.
    txtItemTitle->SetText(TrimBlanks(txtItemTitle->Text()));
    const std::string title = txtItemTitle->Text();
    if (title.empty()) {
        RefuseTitle(PickText("Le titre de l'article est obligatoire.", "Topic title is mandatory."),
                    {mbOK}, 0, false);
    } else if (IsPlaceholderTitle(title) || HoldsControlCharacter(title)) {
        RefuseTitle(PickText("Titre invalide.", "Invalid title."), {mbOK, mbHelp}, hcInvalidTitle, true);
    } else if (TopicEditMode == 1 && UpperCase(title) == UpperCase(OriginalTopicTitle)) {
        return;
    } else if (TopicExistsInOutline(*frmMain, title)) {
        // A hex escape runs on for as long as hex digits follow; here the j ends it. An escape
        // followed by a letter from a to f would need the string to be split.
        RefuseTitle(PickText("L'article existe d\xE9j\xE0.", "Topic already exists."), {mbOK}, 0,
                    true);
    }
}

void TfrmGestArticle::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}
