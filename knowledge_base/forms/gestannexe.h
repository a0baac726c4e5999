#pragma once
// The annex viewer: the annexes of the selected topic, viewed, started on a temporary copy,
// or copied out of the database (one through a save dialog, several into a directory).

#include "knowledge_base/forms/dialogutil.h"

#include "vcl/forms.h"

#include <memory>
#include <string>

class TButton;
class TSaveDialog;
class TStringList;
class TTabListBox;

// Set up at the first activation of each showing only: the viewer and the message boxes over
// it activate it again, which must not move the user's selection.
class TfrmGestAnnexe : public TOncePerShowingForm {
public:
    explicit TfrmGestAnnexe(TComponent* AOwner);
    ~TfrmGestAnnexe() override;

    TTabListBox* lstAnnexe;        // AnnexOriginalName, TAB, AnnexTitle
    std::unique_ptr<TStringList> lstInternalName;  // AnnexInternalName, parallel to lstAnnexe
    TButton* btnFermer;
    TButton* btnAide;
    TButton* btnVoir;
    TButton* btnExecuter;
    TButton* btnCopier;
    TButton* btnSelectAll;
    TSaveDialog* SaveDialog;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void btnVoirClick(TObject* Sender);
    void btnExecuterClick(TObject* Sender);
    void btnCopierClick(TObject* Sender);
    void btnSelectAllClick(TObject* Sender);
    void btnAideClick(TObject* Sender);

private:
    void EnableButtons();
    // AnnexDir + the internal name of entry i.
    std::string AnnexPath(int i);
    // Its file exists, inside the annex directory.
    bool Reachable(int i);
    // The entry's file name: its text before the first TAB.
    std::string EntryName(int i);
    // The current entry, or -1 (after the message) when its file cannot be reached.
    int ReachableCurrentEntry();
    void CopyOne(int i);
    void CopySeveral();
};

extern TFormHolder<TfrmGestAnnexe> frmGestAnnexe;
