/*
 * Declares a form that holds plain pointers to its controls, filled by the constructor and used by
 * both event handlers, and the one shared holder for that form.
 */
#pragma once
// The about box.

#include "vcl/forms.h"

class TButton;
class TImage;
class TLabel;
class TPanel;

class TfrmAbout : public TForm {
public:
    explicit TfrmAbout(TComponent* AOwner);

    TPanel* Panel1;
    TImage* Image1;
    TLabel* Label2;
    TLabel* lblVersion;
    TLabel* Label5;
    TLabel* lblEmail;
    TLabel* lblWeb;
    TPanel* Panel2;
    TLabel* Label1;
    TButton* btnOK;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
};

extern TFormHolder<TfrmAbout> frmAbout;
