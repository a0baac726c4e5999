/*
 * Shows the annex files in a sorted, three-column list and copies that list to the clipboard. The
 * menu handler at the end asks for the column order first, stores it in FileListOrder and then
 * opens the list. FormActivate reads that setting, labels the columns and fills the list from the
 * main window's annex table; FormDeactivate empties it again. Copying works on the lines in the
 * list, not on the table, so the clipboard gets the order that is on screen.
 */
#include "knowledge_base/forms/listfile.h"

#include "knowledge_base/helpcontext.h"
#include "knowledge_base/database/indexscope.h"
#include "knowledge_base/forms/dialogutil.h"
#include "knowledge_base/forms/formutil.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/sortfile.h"

#include "components/helpers.h"
#include "components/tablist.h"

#include "dbe/dbtables.h"
#include "vcl/clipbrd.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"
#include "vcl/textfile.h"

TFormHolder<TfrmListFiles> frmListFiles;

TfrmListFiles::TfrmListFiles(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmListFiles");
    SetupEntryDialog(*this, hcFileList, 561, 361);
    lblCol1 = Place<TLabel>(this, this, "lblCol1", 8, 8, 105, 16);
    lblCol2 = Place<TLabel>(this, this, "lblCol2", 116, 8, 105, 16);
    lblCol3 = Place<TLabel>(this, this, "lblCol3", 224, 8, 105, 16);
    lstFiles = Place<TTabListBox>(this, this, "lstFiles", 8, 26, 545, 290);
    lstFiles->SetSorted(true);
    lstFiles->SetTabPercentages("20, 40");
    btnFermer = Place<TButton>(this, this, "btnFermer", 8, 326, 105, 27);
    btnFermer->SetModalResult(mrOk);
    // Being both default and cancel button, it closes the dialog on Enter as well as on Esc, with
    // mrOk either way.
    btnFermer->SetDefault(true);
    btnFermer->SetCancel(true);
    btnCopier = Place<TButton>(this, this, "btnCopier", 228, 326, 105, 27);
    btnAide = Place<TButton>(this, this, "btnAide", 448, 326, 105, 27);
    MemoTempo = Place<TMemo>(this, this, "MemoTempo", 8, 26, 185, 89);
    MemoTempo->SetVisible(false);
    MemoTempo->SetTabStop(false);
    MemoTempo->SetWordWrap(false);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    OnDeactivate = [this](TObject* Sender) { FormDeactivate(Sender); };
    btnCopier->OnClick = [this](TObject* Sender) { btnCopierClick(Sender); };
    btnAide->OnClick = [this](TObject* Sender) { btnAideClick(Sender); };
}

// Sets the captions that never change. Those of the first two columns depend on FileListOrder and
// are written at each activation.
void TfrmListFiles::FormCreate(TObject*) {
    SetCaption("Annex file list");
    lblCol3->SetCaption("Title");
    btnFermer->SetCaption("&Close");
    btnCopier->SetCaption("C&opy list");
    btnAide->SetCaption("&Help");
}

void TfrmListFiles::FormActivate(TObject*) {
    TStrings& items = lstFiles->Items();
    items.Clear();
    // Zero puts the original name first, and any other value the internal name. The same flag
    // drives both the headings and the rows, which keeps them in step.
    const bool originalFirst = FileListOrder == 0;
    lblCol1->SetCaption(originalFirst ? "Original name" : "Internal name");
    lblCol2->SetCaption(originalFirst ? "Internal name" : "Original name");

    TTable& annex = *frmMain->tbAnnexe;
    {
        TableIndexScope primary(annex, "");
        // The fields are looked up once, before the loop. A field object gives the value of the
        // table's current record, so the same three references serve for each row.
        TField& internal = annex.FieldByName("AnnexInternalName");
        TField& original = annex.FieldByName("AnnexOriginalName");
        TField& title = annex.FieldByName("AnnexTitle");
        items.BeginUpdate();
        for (annex.First(); !annex.Eof(); annex.Next()) {
            const std::string first = originalFirst ? original.AsString() : internal.AsString();
            const std::string second = originalFirst ? internal.AsString() : original.AsString();
            // With FileListOrder 0, a file plan.doc stored as A12.DOC and titled Plan becomes
            // plan.doc, TAB, A12.DOC, TAB, Plan. The list sorts whole lines, so the first column
            // decides the order.
            items.Add(first + "\t" + second + "\t" + title.AsString());
        }
        items.EndUpdate();
    }
    SetBusyCursor(false);
}

void TfrmListFiles::FormDeactivate(TObject*) {
    lstFiles->Items().Clear();
}

void TfrmListFiles::btnCopierClick(TObject*) {
    MemoTempo->Lines().Clear();
    // Made before the try block: if no name can be had, there is no file to remove.
    const std::string temp = MakeTempFileName("VKR");
    try {
        TextFile file;
        AssignFile(file, temp);
        Rewrite(file);
        const TStrings& items = lstFiles->Items();
        for (int i = 0; i < items.Count(); ++i)
            Writeln(file, items.Strings(i));
        // Must come before the load, since text still buffered in the file variable would
        // otherwise be missing from the memo.
        CloseFile(file);
        MemoTempo->Lines().LoadFromFile(temp);
        MemoTempo->SelectAll();
        // The clipboard gets the lines with their CR LF ends, as the list's readers expect.
        Clipboard()->SetAsText(MemoTempo->SelText());
    } catch (...) {
        // The file variable is local to the try block and so is already destroyed here. The
        // handler does the same clean-up as the normal path, then passes the error on, so the
        // success message is not shown.
        DeleteFile(temp);
        MemoTempo->Lines().Clear();
        throw;
    }
    DeleteFile(temp);
    MemoTempo->Lines().Clear();
    // The French text is split after the last \xE9 because the next letter, e, is a hexadecimal
    // digit and would be read as part of the escape.
    MessageDlg(PickText("La liste des fichiers a \xE9t\xE9 copi\xE9"
                        "e dans le presse-papiers.",
                        "File list has been copied to the clipboard."),
               mtInformation, {mbOK}, 0);
}

void TfrmListFiles::btnAideClick(TObject*) {
    Application->HelpContext(HelpContext());
}

void TfrmMain::mnuListeFichiersClick(TObject*) {
    SetBusyCursor(true);
    // Cancelling the order dialog leaves FileListOrder as it was and the list unopened.
    if (frmSortFiles->ShowModal() == mrCancel) return;
    FileListOrder = static_cast<int16_t>(frmSortFiles->RadioTypeSort->ItemIndex());
    SetBusyCursor(true);
    frmListFiles->ShowModal();
}
