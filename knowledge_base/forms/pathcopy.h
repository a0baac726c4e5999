#pragma once
// The directory dialog into which the annex viewer copies several annex files. It lives for
// the whole run, so it offers the directory chosen last time.

#include "vcl/forms.h"

class TButton;
class TDirectoryListBox;
class TDriveComboBox;
class TFileListBox;
class TLabel;

class TfrmPathCopy : public TForm {
public:
    explicit TfrmPathCopy(TComponent* AOwner);

    TLabel* Label1;
    TLabel* lblDestPath; // written by DirectoryListBox1
    TLabel* Label2;
    TDirectoryListBox* DirectoryListBox1;
    TLabel* Label4;
    TFileListBox* FileListBox1; // for information only
    TLabel* Label3;
    TDriveComboBox* DriveComboBox1;
    TButton* btnOK;
    TButton* btnAnnuler;
    TButton* btnAide;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnAideClick(TObject* Sender);
};

extern TFormHolder<TfrmPathCopy> frmPathCopy;
