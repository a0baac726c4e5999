#include "knowledge_base/forms/oneinstance.h"

#include "components/oneinstance.h"

TFormHolder<TfrmOneInstance> frmOneInstance;

TfrmOneInstance::TfrmOneInstance(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmOneInstance");
    OneInstance1 = new TOneInstance(this);
    OneInstance1->SetName("OneInstance1");
    OneInstance1->SetActivatePrevious(true);
    OneInstance1->SetDisplayMessage(false);
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    // The layout has been read: the guard checks now, before the form is finished.
    OneInstance1->Loaded();
}

void TfrmOneInstance::FormCreate(TObject*) {}
