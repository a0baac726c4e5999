#pragma once
// The small dialog before the annex file list: which of the two file names comes first.

#include "vcl/forms.h"

#include <cstdint>

class TButton;
class TRadioGroup;

class TfrmSortFiles : public TForm {
public:
    explicit TfrmSortFiles(TComponent* AOwner);

    TRadioGroup* RadioTypeSort; // 0 original name first, 1 internal name first
    TButton* btnOK;
    TButton* btnAnnuler;
    TButton* btnAide;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnAideClick(TObject* Sender);
};

extern TFormHolder<TfrmSortFiles> frmSortFiles;
// 0: the original name in the first column of the annex file list; any other value: the
// internal name. The sort dialog's choice, taken at each OK.
extern int16_t FileListOrder;
