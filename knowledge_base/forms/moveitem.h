#pragma once
// The move dialog: the destination folder of a moved topic or folder, chosen in a copy of the
// main outline that holds only its folders.

#include "knowledge_base/forms/dialogutil.h"

#include "vcl/forms.h"

#include "vcl/graphics.h"

#include <string>

class TButton;
class TGroupBox;
class TLabel;
class TOutline;

class TfrmMoveItem : public TOncePerShowingForm {
public:
    explicit TfrmMoveItem(TComponent* AOwner);

    TLabel* lblTypeItem;
    TLabel* lblSourceTitle;
    TLabel* Label1;
    TOutline* FolderOutline;
    TButton* btnOK;
    TButton* btnAnnuler;
    TButton* btnAide;
    TGroupBox* GroupBox1;
    TButton* btnDevel1Branche;
    TButton* btnDevelTout;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FolderOutlineClick(TObject* Sender);
    void FolderOutlineDblClick(TObject* Sender);
    void btnDevel1BrancheClick(TObject* Sender);
    void btnDevelToutClick(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnAideClick(TObject* Sender);

private:
    void CopyFolders();
    int32_t MovedFolderItem = 0; // in FolderOutline; 0 for a topic move
};

extern TFormHolder<TfrmMoveItem> frmMoveItem;
// The moved item is a topic (a leaf of the main outline).
extern bool MovingTopic;
// The folder that the dialog pre-selects and refuses: the topic's folder, or the moved folder.
extern std::string CurrentParentText;
