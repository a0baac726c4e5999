#pragma once
// The annex title dialog of the topic dialog.

#include "knowledge_base/forms/dialogutil.h"

#include "vcl/forms.h"

class TBevel;
class TButton;
class TEdit;
class TLabel;

class TfrmModAnnexe : public TOncePerShowingForm {
public:
    explicit TfrmModAnnexe(TComponent* AOwner);

    TBevel* Bevel1;
    TLabel* Label1;
    TEdit* txtAnnexTitle;
    TButton* btnOK;
    TButton* btnAnnuler;
    TButton* btnAide;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnAideClick(TObject* Sender);
};

extern TFormHolder<TfrmModAnnexe> frmModAnnexe;
