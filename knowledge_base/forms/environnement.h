/*
 * Declares a dialog whose check boxes carry the options in and out; the class itself keeps no
 * other state.
 */
#pragma once
// The options dialog: confirmations and hints.

#include "vcl/forms.h"

class TButton;
class TCheckBox;
class TGroupBox;
class TLabel;

class TfrmEnvironnement : public TForm {
public:
    explicit TfrmEnvironnement(TComponent* AOwner);

    TLabel* Label1;
    TLabel* lblDatabaseDir;
    TGroupBox* GroupBox1;
    TCheckBox* chkDelTopic;
    TCheckBox* chkDelFolder;
    TCheckBox* chkMoveItem;
    // Placed on the form, outside the group, because it is not a confirmation.
    TCheckBox* chkHint;
    TButton* btnOK;
    TButton* btnAnnuler;
    TButton* btnAide;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnAideClick(TObject* Sender);
};

extern TFormHolder<TfrmEnvironnement> frmEnvironnement;
