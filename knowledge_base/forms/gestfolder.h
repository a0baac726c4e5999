#pragma once
// The folder title dialog of Add folder and Modify folder.

#include "knowledge_base/forms/dialogutil.h"

#include "vcl/forms.h"

#include <string>

class TBevel;
class TButton;
class TEdit;
class TLabel;

class TfrmGestFolder : public TOncePerShowingForm {
public:
    explicit TfrmGestFolder(TComponent* AOwner);

    TBevel* Bevel1;
    TLabel* Label1;
    TEdit* txtTitle;
    TButton* btnOK;
    TButton* btnAnnuler;
    TButton* btnAide;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnAideClick(TObject* Sender);
};

extern TFormHolder<TfrmGestFolder> frmGestFolder;
// The title in txtTitle when the dialog opened; empty while a folder is being added.
extern std::string OriginalFolderTitle;

// Either placeholder text, in any letter case (a to z).
bool IsPlaceholderTitle(const std::string& title);
