/*
 * Asks for a folder title, either a new one or a replacement for the title the caller put in the
 * edit field before showing the form. FormActivate keeps that first title in OriginalFolderTitle,
 * whose being empty or not tells adding from modifying, and btnOKClick checks the entered title
 * against it and against the outline. A refused title brings a message and returns the user to the
 * field.
 */
#include "knowledge_base/forms/gestfolder.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/database/dblayer.h"
#include "knowledge_base/database/outline_rebuild.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/main.h"

#include "components/helpers.h"

#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

TFormHolder<TfrmGestFolder> frmGestFolder;
std::string OriginalFolderTitle;

// The title must match in full: one that merely contains a placeholder text is accepted. The topic
// dialog applies the same test.
bool IsPlaceholderTitle(const std::string& title) {
    const std::string upper = UpperCase(title);
    return upper == UpperCase(kNoTopicTextFrench) || upper == UpperCase(kNoTopicText);
}

namespace {
// A folder titled with the root's other text would be taken for the root by the key lookups,
// and its topics would land in the root at the next rebuild.
bool IsRootTitle(const std::string& title) {
    return CompareText(title, kRootText) == 0 || CompareText(title, kRootTextFrench) == 0;
}
} // namespace

TfrmGestFolder::TfrmGestFolder(TComponent* AOwner) : TOncePerShowingForm(AOwner) {
    SetName("frmGestFolder");
    SetupEntryDialog(*this, hcFolder, 321, 120);
    Bevel1 = Place<TBevel>(this, this, "Bevel1", 8, 8, 305, 65);
    Label1 = Place<TLabel>(this, this, "Label1", 20, 16, 120, 16);
    txtTitle = Place<TEdit>(this, this, "txtTitle", 20, 36, 281, 21);
    txtTitle->SetMaxLength(40);
    Label1->SetFocusControl(txtTitle);
    PlaceDialogButtons(*this, 84, btnOK, btnAnnuler, btnAide);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    btnOK->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
}

void TfrmGestFolder::FormCreate(TObject*) {
    Label1->SetCaption("&Folder title:");
    WriteDialogButtonCaptions(*btnOK, *btnAnnuler, *btnAide);
}

void TfrmGestFolder::FormActivate(TObject*) {
    // The message boxes over the dialog activate it again; running on would take the half-edited
    // text as the original title, and an add would turn into a modification.
    if (!FirstActivation()) return;
    OriginalFolderTitle = txtTitle->Text();
    SetCaption(OriginalFolderTitle.empty() ? "Add folder" : "Modify folder");
    txtTitle->SelectAll();
    txtTitle->SetFocus();
    SetBusyCursor(false);
}

void TfrmGestFolder::btnOKClick(TObject*) {
    // Trimming comes before the tests, so a title of blanks alone counts as empty, and the field
    // holds the trimmed text afterwards.
    txtTitle->SetText(TrimBlanks(txtTitle->Text()));
    const std::string title = txtTitle->Text();
    if (title.empty()) {
        RefuseEntry(*this,
                    PickText("Le titre du dossier est obligatoire.", "Folder title is mandatory."),
                    {mbOK}, 0);
        txtTitle->SetFocus();
        return;
    }
    if (IsPlaceholderTitle(title) || HoldsControlCharacter(title)) {
        RefuseEntry(*this, PickText("Titre invalide.", "Invalid title."), {mbOK, mbHelp}, hcInvalidTitle);
    } else if (!OriginalFolderTitle.empty() && CompareText(OriginalFolderTitle, title) == 0) {
        return;
    } else if (IsRootTitle(title) || FolderExistsInOutline(*frmMain, title)) {
        RefuseEntry(*this, PickText("Le dossier existe d\xE9j\xE0.", "Folder already exists."),
                    {mbOK}, 0);
    } else {
        // An acceptable title leaves here; the lines below serve the refusals only, selecting the
        // text so that typing replaces it.
        return;
    }
    txtTitle->SelectAll();
    txtTitle->SetFocus();
}

void TfrmGestFolder::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}
