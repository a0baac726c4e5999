#pragma once
// The folder export: the dialog that chooses the folder and the file title, and the command
// that asks for the file name and writes the file (made and freed on each use).

#include "vcl/forms.h"

class TButton;
class TEdit;
class TGroupBox;
class TLabel;
class TOutline;
class TSaveDialog;

class TfrmExporterDossier : public TForm {
public:
    explicit TfrmExporterDossier(TComponent* AOwner);

    TLabel* Label1;
    TOutline* FolderOutline; // the folders of the main outline
    TLabel* Label2;
    TEdit* txtTitreDossier; // the file title
    TButton* btnOK;
    TButton* btnAnnuler;
    TButton* btnAide;
    TGroupBox* GroupBox1;
    TButton* btnDevel1Branche;
    TButton* btnDevelTout;
    TSaveDialog* SaveDialog1;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FolderOutlineClick(TObject* Sender);
    void btnDevel1BrancheClick(TObject* Sender);
    void btnDevelToutClick(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnAideClick(TObject* Sender);

private:
    bool prepared_ = false; // a message box closing over the dialog activates it again
};

// The whole Export folder command.
void ExportFolder();
