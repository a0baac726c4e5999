#pragma once
// The new-annex dialog of the topic dialog: a title and the file to attach.

#include "knowledge_base/forms/dialogutil.h"

#include "vcl/forms.h"

class TBevel;
class TButton;
class TEdit;
class TLabel;
class TOpenDialog;
class TSpeedButton;

class TfrmAddAnnexe : public TOncePerShowingForm {
public:
    explicit TfrmAddAnnexe(TComponent* AOwner);

    TBevel* Bevel1;
    TLabel* Label1;
    TEdit* txtAnnexTitle;
    TLabel* Label2;
    TEdit* txtFichier;
    TSpeedButton* btnMore;
    TOpenDialog* OpenDialog;
    TButton* btnOK;
    TButton* btnAnnuler;
    TButton* btnAide;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnMoreClick(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnAideClick(TObject* Sender);
};

extern TFormHolder<TfrmAddAnnexe> frmAddAnnexe;

// A file the dialog accepts: a plain file, neither a directory nor hidden nor a system file.
bool AnnexSourceExists(const std::string& path);
