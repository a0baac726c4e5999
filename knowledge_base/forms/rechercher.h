#pragma once
// The keyword search: a keyword typed or picked in the list of all keywords, the topics that
// carry it, and the way to one of them in the main outline. Nothing is written.

#include "vcl/forms.h"

class TBevel;
class TButton;
class TEdit;
class TLabel;
class TListBox;

class TfrmRechercher : public TForm {
public:
    explicit TfrmRechercher(TComponent* AOwner);

    TLabel* Label2;
    TEdit* txtMot;
    TListBox* lstMotCle; // sorted: every keyword of the database
    TButton* btnAfficher;
    TBevel* Bevel1;
    TLabel* Label3;
    TListBox* lstListRubrique; // the topics of the selected keyword, as the query gives them
    TButton* btnAtteindre;
    TButton* btnAnnuler;

    // True while the dialog itself writes txtMot, so that the list keeps its selection.
    bool KeywordTextLock = false;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormDeactivate(TObject* Sender);
    void txtMotChange(TObject* Sender);
    void lstMotCleClick(TObject* Sender);
    void btnAfficherClick(TObject* Sender);
    void lstListRubriqueClick(TObject* Sender);
    void btnAtteindreClick(TObject* Sender);

    // Index of the first keyword whose first characters (as many as typed) compare equal to
    // the typed text or after it, by the system's comparison; the last index when none does.
    int MatchKeywordPrefix();
};

extern TFormHolder<TfrmRechercher> frmRechercher;
