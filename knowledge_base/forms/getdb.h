#pragma once

#include "vcl/forms.h"

class TBitBtn;
class TDirectoryListBox;
class TDriveComboBox;
class TFileListBox;
class TLabel;

// The database directory dialog of Open database and Create database; its caller sets the
// caption and reads DirList's directory after OK.
class TfrmGetDB : public TForm {
public:
    explicit TfrmGetDB(TComponent* AOwner);

    TLabel* Label2;
    TLabel* lblRepertoire;
    TLabel* Label1;
    TDirectoryListBox* DirList;
    TLabel* Label3;
    TFileListBox* FileListBox1;
    TLabel* Label4;
    TDriveComboBox* DriveComboBox1;
    TBitBtn* btnOK;
    TBitBtn* btnAnnuler;
    TBitBtn* btnAide;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnAideClick(TObject* Sender);
};

extern TFormHolder<TfrmGetDB> frmGetDB;
