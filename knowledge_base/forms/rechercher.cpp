#include "knowledge_base/forms/rechercher.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/commands/navigation.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/main.h"

#include "components/helpers.h"

#include "dbe/dbtables.h"
#include "vcl/extctrls.h"
#include "vcl/lstrcmp.h"
#include "vcl/outline.h"
#include "vcl/stdctrls.h"

TFormHolder<TfrmRechercher> frmRechercher;

namespace {
constexpr const char* kNoKeyword = " <no keyword defined>";
}

TfrmRechercher::TfrmRechercher(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmRechercher");
    SetupEntryDialog(*this, hcKeywordSearch, 417, 321);
    Label2 = Place<TLabel>(this, this, "Label2", 8, 8, 401, 16);
    txtMot = Place<TEdit>(this, this, "txtMot", 8, 28, 249, 21);
    txtMot->SetMaxLength(40);
    Label2->SetFocusControl(txtMot);
    lstMotCle = Place<TListBox>(this, this, "lstMotCle", 8, 52, 249, 108);
    lstMotCle->SetSorted(true);
    btnAfficher = Place<TButton>(this, this, "btnAfficher", 272, 26, 137, 27);
    Bevel1 = Place<TBevel>(this, this, "Bevel1", 8, 170, 401, 2);
    Bevel1->SetShape(bsTopLine);
    Label3 = Place<TLabel>(this, this, "Label3", 8, 180, 401, 16);
    lstListRubrique = Place<TListBox>(this, this, "lstListRubrique", 8, 200, 249, 108);
    Label3->SetFocusControl(lstListRubrique);
    btnAtteindre = Place<TButton>(this, this, "btnAtteindre", 272, 198, 137, 27);
    btnAnnuler = Place<TButton>(this, this, "btnAnnuler", 272, 281, 137, 27);
    btnAnnuler->SetModalResult(mrCancel);
    btnAnnuler->SetCancel(true);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    OnDeactivate = [this](TObject* Sender) { FormDeactivate(Sender); };
    txtMot->OnChange = [this](TObject* Sender) { txtMotChange(Sender); };
    lstMotCle->OnClick = [this](TObject* Sender) { lstMotCleClick(Sender); };
    lstMotCle->OnDblClick = [this](TObject* Sender) { btnAfficherClick(Sender); };
    btnAfficher->OnClick = [this](TObject* Sender) { btnAfficherClick(Sender); };
    lstListRubrique->OnClick = [this](TObject* Sender) { lstListRubriqueClick(Sender); };
    lstListRubrique->OnDblClick = [this](TObject* Sender) { btnAtteindreClick(Sender); };
    btnAtteindre->OnClick = [this](TObject* Sender) { btnAtteindreClick(Sender); };
}

void TfrmRechercher::FormCreate(TObject*) {
    SetCaption("Find topic");
    Label2->SetCaption("Enter a &keyword or select one in the list, then push 'Display topic'.");
    btnAfficher->SetCaption("&Display topic");
    Label3->SetCaption("&Select a topic then push 'View topic'.");
    btnAtteindre->SetCaption("&View topic");
    btnAnnuler->SetCaption("&Cancel");
    KeywordTextLock = true;
    txtMot->SetText("");
    btnAfficher->SetEnabled(false);
}

void TfrmRechercher::FormActivate(TObject*) {
    KeywordTextLock = false;
    btnAtteindre->SetEnabled(false);
    btnAfficher->SetEnabled(false);
    lstListRubrique->Clear();
    lstMotCle->Items().Assign(*frmMain->lstKeyword);
    const bool any = lstMotCle->Items().Count() > 0;
    lstMotCle->SetEnabled(any);
    txtMot->SetEnabled(any);
    if (any) {
        lstMotCle->SetItemIndex(0);
        txtMotChange(txtMot);
        if (!txtMot->Text().empty()) btnAfficherClick(btnAfficher);
        txtMot->SetFocus();
    } else {
        txtMot->SetText("");
        lstMotCle->Items().Add(kNoKeyword);
        btnAnnuler->SetFocus();
    }
    SetBusyCursor(false);
}

void TfrmRechercher::FormDeactivate(TObject*) {
    lstMotCle->Clear();
    lstListRubrique->Clear();
}

void TfrmRechercher::txtMotChange(TObject*) {
    btnAfficher->SetEnabled(!txtMot->Text().empty());
    // The walk needs keywords; the list holds none, or only its notice, while the edit is off.
    if (KeywordTextLock || txtMot->Text().empty() || !txtMot->Enabled()) return;
    const int index = MatchKeywordPrefix();
    if (index != lstMotCle->ItemIndex()) lstMotCle->SetItemIndex(index);
}

int TfrmRechercher::MatchKeywordPrefix() {
    const std::string typed = txtMot->Text();
    const TStrings& keywords = lstMotCle->Items();
    const int last = keywords.Count() - 1;
    for (int i = 0; i <= last; ++i)
        if (lstrcmpi(keywords[i].substr(0, typed.size()), typed) >= 0) return i;
    return last;
}

void TfrmRechercher::lstMotCleClick(TObject*) {
    const int index = lstMotCle->ItemIndex();
    if (index < 0) return;
    KeywordTextLock = true;
    txtMot->SetText(lstMotCle->Items()[index]);
    KeywordTextLock = false;
}

void TfrmRechercher::btnAfficherClick(TObject*) {
    const int index = lstMotCle->ItemIndex();
    if (index < 0 || !lstMotCle->Enabled()) return;
    const std::string keyword = lstMotCle->Items()[index];
    lstListRubrique->Clear();
    btnAtteindre->SetEnabled(false);
    SetBusyCursor(true);
    TfrmMain& frm = *frmMain;
    TQuery& query = *frm.QueryKwTitle;
    query.ParamByName("Param1").SetAsString(keyword);
    query.Open();
    for (; !query.Eof(); query.Next())
        lstListRubrique->Items().Add(
            GetTopicTitle(frm, query.FieldByName("KeywordTopicKey").AsInteger()));
    query.Close();
    SetBusyCursor(false);
}

void TfrmRechercher::lstListRubriqueClick(TObject*) {
    btnAtteindre->SetEnabled(true);
}

void TfrmRechercher::btnAtteindreClick(TObject*) {
    const int index = lstListRubrique->ItemIndex();
    if (index < 0) return;
    TfrmMain& frm = *frmMain;
    const int32_t item = FindOutlineItem(frm, lstListRubrique->Items()[index]);
    frm.Outline->FullExpand();
    frm.Outline->SetSelectedItem(item);
    frm.OutlineClick(frm.Outline);
    SetModalResult(mrOk);
}

void TfrmMain::mnuRechercherClick(TObject*) {
    SetBusyCursor(true);
    frmRechercher->ShowModal();
}
