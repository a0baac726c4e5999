#include "knowledge_base/forms/moveitem.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/outlinecopy.h"

#include "components/helpers.h"

#include "vcl/outline.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

TFormHolder<TfrmMoveItem> frmMoveItem;
bool MovingTopic = false;
std::string CurrentParentText;

TfrmMoveItem::TfrmMoveItem(TComponent* AOwner) : TOncePerShowingForm(AOwner) {
    SetName("frmMoveItem");
    SetupEntryDialog(*this, hcMoveItem, 393, 329);
    lblTypeItem = Place<TLabel>(this, this, "lblTypeItem", 8, 8, 140, 16);
    lblSourceTitle = Place<TLabel>(this, this, "lblSourceTitle", 150, 8, 235, 16);
    SetOwnFont(*lblSourceTitle, "MS Sans Serif", 8, fsBold);
    lblSourceTitle->Font().SetColor(clNavy);
    Label1 = Place<TLabel>(this, this, "Label1", 8, 34, 160, 16);
    FolderOutline = Place<TOutline>(this, this, "FolderOutline", 8, 52, 273, 269);
    FolderOutline->SetItemHeight(15);
    DrawRowsAsFolders(*FolderOutline);
    Label1->SetFocusControl(FolderOutline);
    btnOK = Place<TButton>(this, this, "btnOK", 292, 52, 89, 27);
    btnOK->SetModalResult(mrOk);
    btnOK->SetDefault(true);
    btnAnnuler = Place<TButton>(this, this, "btnAnnuler", 292, 86, 89, 27);
    btnAnnuler->SetModalResult(mrCancel);
    btnAnnuler->SetCancel(true);
    btnAide = Place<TButton>(this, this, "btnAide", 292, 120, 89, 27);
    GroupBox1 = Place<TGroupBox>(this, this, "GroupBox1", 288, 200, 97, 97);
    btnDevel1Branche = Place<TButton>(this, GroupBox1, "btnDevel1Branche", 8, 22, 81, 27);
    btnDevelTout = Place<TButton>(this, GroupBox1, "btnDevelTout", 8, 58, 81, 27);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    FolderOutline->OnClick = [this](TObject* Sender) { FolderOutlineClick(Sender); };
    FolderOutline->OnDblClick = [this](TObject* Sender) { FolderOutlineDblClick(Sender); };
    btnDevel1Branche->OnClick = [this](TObject* Sender) { btnDevel1BrancheClick(Sender); };
    btnDevelTout->OnClick = [this](TObject* Sender) { btnDevelToutClick(Sender); };
    btnOK->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
}

void TfrmMoveItem::FormCreate(TObject*) {
    Label1->SetCaption("&Destination folder");
    btnAnnuler->SetCaption("&Cancel");
    btnAide->SetCaption("&Help");
    GroupBox1->SetCaption("Expand");
    btnDevel1Branche->SetCaption("&Node");
    btnDevelTout->SetCaption("&All");
    btnOK->SetCaption("&OK");
}

void TfrmMoveItem::FormActivate(TObject*) {
    if (!FirstActivation()) return;
    TOutline& main = *frmMain->Outline;
    const int32_t source = main.SelectedItem();
    const TOutlineNode& node = main.Items(source);
    lblSourceTitle->SetCaption(node.Text());
    MovingTopic = !node.HasItems();
    CurrentParentText = MovingTopic ? node.Parent()->Text() : node.Text();
    SetCaption(MovingTopic ? "Move topic" : "Move folder");
    lblTypeItem->SetCaption(MovingTopic ? "Topic to be moved:" : "Folder to be moved:");

    CopyFolders();
    FolderOutline->FullExpand();
    int32_t sel = 1;
    for (int32_t i = 1; i <= FolderOutline->ItemCount(); ++i)
        if (FolderOutline->Items(i).Text() == CurrentParentText) {
            sel = i;
            break;
        }
    MovedFolderItem = MovingTopic ? 0 : sel;
    FolderOutline->SetSelectedItem(sel);
    FolderOutlineClick(FolderOutline);
    FolderOutline->SetFocus();
    SetBusyCursor(false);
}

// The folders keep their shape (an empty folder stays, without its placeholder).
void TfrmMoveItem::CopyFolders() {
    CopyMainOutlineFolders(*FolderOutline);
}

void TfrmMoveItem::FolderOutlineClick(TObject*) {
    const int32_t selected = FolderOutline->SelectedItem();
    bool allowed = FolderOutline->ItemCount() > 0 &&
                   FolderOutline->Items(selected).Text() != CurrentParentText;
    // A folder cannot go into its own subtree.
    for (const TOutlineNode* p = &FolderOutline->Items(selected);
         allowed && MovedFolderItem > 0 && p && p->Index() > 0; p = p->Parent())
        if (p->Index() == MovedFolderItem) allowed = false;
    btnOK->SetEnabled(allowed);
}

void TfrmMoveItem::FolderOutlineDblClick(TObject*) {
    SetModalResult(mrOk);
}

void TfrmMoveItem::btnDevel1BrancheClick(TObject*) {
    FolderOutline->Items(FolderOutline->SelectedItem()).FullExpand();
}

void TfrmMoveItem::btnDevelToutClick(TObject*) {
    FolderOutline->FullExpand();
}

void TfrmMoveItem::btnOKClick(TObject*) {
    SetModalResult(mrOk);
}

void TfrmMoveItem::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}
