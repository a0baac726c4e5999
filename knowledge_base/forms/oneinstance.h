#pragma once
// The invisible host form of the single-instance guard: a second copy of VELKARO ends while
// this form is being created.

#include "vcl/forms.h"

class TOneInstance;

class TfrmOneInstance : public TForm {
public:
    explicit TfrmOneInstance(TComponent* AOwner);

    TOneInstance* OneInstance1;

    void FormCreate(TObject* Sender);
};

extern TFormHolder<TfrmOneInstance> frmOneInstance;
