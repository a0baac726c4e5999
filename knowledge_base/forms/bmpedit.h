#pragma once
// The bitmap window: bitmap annexes viewed read-only, or a bitmap edited through the
// clipboard and files; saved and printed in both modes.

#include "knowledge_base/forms/dialogutil.h"

#include "vcl/forms.h"

#include <string>

class TImage;
class TOpenDialog;
class TPanel;
class TSaveDialog;
class TScrollBox;
class TSpeedButton;

// Set up at the first activation of each showing only (a dialog closing over it activates it
// again), so that a load keeps BitmapFileName.
class TBmpEdit : public TOncePerShowingForm {
public:
    explicit TBmpEdit(TComponent* AOwner);

    TPanel* panelWrite;
    TSpeedButton* btnOK;
    TSpeedButton* btnAnnuler;
    TSpeedButton* btnCopier;
    TSpeedButton* btnColler;
    TSpeedButton* btnOpen;
    TSpeedButton* btnSave;
    TSpeedButton* btnImprimer;
    TImage* ImageVide; // on the edit bar, without picture
    TPanel* panelRead;
    TSpeedButton* btnFermer;
    TSpeedButton* btnCopierRead;
    TSpeedButton* btnSaveRead;
    TSpeedButton* btnReadImprimer;
    TScrollBox* ScrollBox; // below the bar; scrolls a picture larger than the window
    TImage* Image;
    TOpenDialog* OpenDialog;
    TSaveDialog* SaveDialog;

    // Set by the caller before Execute.
    std::string ViewerTitle;
    bool ReadOnlyView = false;
    // When not empty, the titles of the load and save dialogs.
    std::string OpenDialogTitle;
    std::string SaveDialogTitle;
    // The file last loaded with Load while the window is shown; empty when none was.
    std::string BitmapFileName;

    // Shows the window modally; true when it closed with OK.
    bool Execute();
    // Image takes ImageVide's empty picture.
    void ClearImage();

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnAnnulerClick(TObject* Sender);
    void btnCopierClick(TObject* Sender);
    void btnCollerClick(TObject* Sender);
    void btnOpenClick(TObject* Sender);
    void btnSaveClick(TObject* Sender);
    void btnImprimerClick(TObject* Sender);

private:
    // The scrolled area takes the picture's size.
    void FitPicture();
};

extern TFormHolder<TBmpEdit> BmpEdit;
