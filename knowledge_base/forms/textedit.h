#pragma once
// The text window: topic text and text annexes viewed read-only, or topic text edited, loaded,
// saved and printed.

#include "vcl/forms.h"

#include <string>

class TPanel;
class TSpeedButton;
class TMemo;
class TOpenDialog;
class TSaveDialog;

class TtextEdit : public TForm {
public:
    explicit TtextEdit(TComponent* AOwner);

    TPanel* panelWrite;
    TSpeedButton* btnOK;
    TSpeedButton* btnAnnuler;
    TSpeedButton* btnCouper;
    TSpeedButton* btnCopier;
    TSpeedButton* btnColler;
    TSpeedButton* btnSelectAll;
    TSpeedButton* btnOpen;
    TSpeedButton* btnSave;
    TSpeedButton* btnImprimer;
    TPanel* panelRead;
    TSpeedButton* btnFermer;
    TSpeedButton* btnCopierRead;
    TSpeedButton* btnSelectRead;
    TSpeedButton* btnSaveRead;
    TSpeedButton* btnReadImprimer;
    TMemo* Memo;
    TOpenDialog* OpenDialog;
    TSaveDialog* SaveDialog;

    // Set by every caller before Execute.
    std::string ViewerTitle;
    bool ReadOnlyView = false;

    // Shows the window modally; true when it closed with OK.
    bool Execute();

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnAnnulerClick(TObject* Sender);
    void btnCouperClick(TObject* Sender);
    void btnCopierClick(TObject* Sender);
    void btnCollerClick(TObject* Sender);
    void btnSelectAllClick(TObject* Sender);
    void btnOpenClick(TObject* Sender);
    void btnSaveClick(TObject* Sender);
    void btnImprimerClick(TObject* Sender);
};

extern TFormHolder<TtextEdit> textEdit;

// The main window's commands on the shown topic's text (its read-only memo).
void TopicMemoCopy(TMemo& memo);
void TopicMemoSelectAll(TMemo& memo);
// Opens the topic text in the text window, read-only; the memo itself is not touched.
void ShowTopicTextReadOnly(TMemo& memo);
