/*
 * Declares the dialog that asks where to install; its Continue handler has ValidateTargetPath
 * check the entry and leave the result in TargetDir.
 */
#pragma once
// The target-path dialog of the setup program.

#include "vcl/forms.h"

class TBitBtn;
class TEdit;
class TImage;
class TLabel;

class TfrmGetPath : public TForm {
public:
    explicit TfrmGetPath(TComponent* AOwner);

    TImage* Image1;
    TLabel* Label1;
    TLabel* Label2;
    TEdit* txtPath;
    TLabel* Label3;
    TBitBtn* btnContinuer;
    TBitBtn* btnQuitter;

    void FormCreate(TObject* Sender);
    void btnContinuerClick(TObject* Sender);
};

extern TFormHolder<TfrmGetPath> frmGetPath;
