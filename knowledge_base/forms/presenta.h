#pragma once
// The splash window shown while VELKARO starts.

#include "vcl/forms.h"

class TImage;
class TLabel;
class TPanel;

class TfrmPresentation : public TForm {
public:
    explicit TfrmPresentation(TComponent* AOwner);

    TPanel* Panel1;
    TPanel* Panel2;
    TImage* Image1;
    TLabel* Label2;
    TLabel* lblVersion;
    TPanel* Panel3;
    TLabel* Label1;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
};

// The splash window while start-up runs; null before and after.
extern TFormHolder<TfrmPresentation> frmPresentation;

// Creates the splash window, shows it in front and paints it at once.
void ShowSplashWindow();
// Frees the splash window.
void FreeSplashWindow();
