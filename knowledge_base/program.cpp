#include "knowledge_base/program.h"

#include "knowledge_base/forms/about.h"
#include "knowledge_base/forms/addannexe.h"
#include "knowledge_base/forms/addkeyword.h"
#include "knowledge_base/forms/bmpedit.h"
#include "knowledge_base/forms/confirmtxtprint.h"
#include "knowledge_base/forms/continuesearchtext.h"
#include "knowledge_base/forms/environnement.h"
#include "knowledge_base/forms/gestannexe.h"
#include "knowledge_base/forms/gestart.h"
#include "knowledge_base/forms/gestfolder.h"
#include "knowledge_base/forms/getdb.h"
#include "knowledge_base/forms/listfile.h"
#include "knowledge_base/forms/listrubr.h"
#include "knowledge_base/forms/main.h"
#include "knowledge_base/forms/modannexe.h"
#include "knowledge_base/forms/moveitem.h"
#include "knowledge_base/forms/oneinstance.h"
#include "knowledge_base/forms/pathcopy.h"
#include "knowledge_base/forms/presenta.h"
#include "knowledge_base/forms/rechercher.h"
#include "knowledge_base/forms/sortfile.h"
#include "knowledge_base/forms/startsearchtext.h"
#include "knowledge_base/forms/textedit.h"
#include "knowledge_base/forms/waitendapp.h"
#include "knowledge_base/globals.h"

#include "vcl/forms.h"

// Every form lives for the whole run; they are created in this order, the main window first.
// The forms of units still to be built join the list at their place:
//   frmMain, frmGetDB, frmGestFolder, frmGestArticle, frmAddKeyword, frmAddAnnexe,
//   frmModAnnexe, frmWaitEndApp, textEdit, frmConfirmTxtPrint, frmGestAnnexe, BmpEdit,
//   frmPathCopy, frmRechercher, frmSortFiles, frmListFiles, frmListeRubriques, frmAbout,
//   frmEnvironnement, frmMoveItem, frmStartSearchText, frmContinueSearchText.
void CreateForms() {
    Application->CreateForm(frmMain);
    Application->CreateForm(frmGetDB);
    Application->CreateForm(frmGestFolder);
    Application->CreateForm(frmGestArticle);
    Application->CreateForm(frmAddKeyword);
    Application->CreateForm(frmAddAnnexe);
    Application->CreateForm(frmModAnnexe);
    Application->CreateForm(frmWaitEndApp);
    Application->CreateForm(textEdit);
    Application->CreateForm(frmConfirmTxtPrint);
    Application->CreateForm(frmGestAnnexe);
    Application->CreateForm(BmpEdit);
    Application->CreateForm(frmPathCopy);
    Application->CreateForm(frmRechercher);
    Application->CreateForm(frmSortFiles);
    Application->CreateForm(frmListFiles);
    Application->CreateForm(frmListeRubriques);
    Application->CreateForm(frmAbout);
    Application->CreateForm(frmEnvironnement);
    Application->CreateForm(frmMoveItem);
    Application->CreateForm(frmStartSearchText);
    Application->CreateForm(frmContinueSearchText);
}

namespace {
template <class F> void FreeForm(F*& form) {
    delete form;
    form = nullptr;
}
} // namespace

void FreeForms() {
    FreeForm(frmContinueSearchText);
    FreeForm(frmStartSearchText);
    FreeForm(frmMoveItem);
    FreeForm(frmEnvironnement);
    FreeForm(frmAbout);
    FreeForm(frmListeRubriques);
    FreeForm(frmListFiles);
    FreeForm(frmSortFiles);
    FreeForm(frmRechercher);
    FreeForm(frmPathCopy);
    FreeForm(BmpEdit);
    FreeForm(frmGestAnnexe);
    FreeForm(frmConfirmTxtPrint);
    FreeForm(textEdit);
    FreeForm(frmWaitEndApp);
    FreeForm(frmModAnnexe);
    FreeForm(frmAddAnnexe);
    FreeForm(frmAddKeyword);
    FreeForm(frmGestArticle);
    FreeForm(frmGestFolder);
    FreeForm(frmGetDB);
    FreeForm(frmMain);
}

int RunVelkaro() {
    try {
        frmOneInstance = NewForm<TfrmOneInstance>(Application);
        delete frmOneInstance;
        frmOneInstance = nullptr;
        Application->SetTitle("VELKARO");
        Application->SetHelpFile(HelpFileName);
        CreateForms();
        FreeSplashWindow();
        Application->Run();
    } catch (const EHalt&) {
        // Halt before the message loop runs (a second copy, no database engine).
    } catch (const std::exception& e) {
        // The forms' own errors are shown where they occur; one that comes this far is shown
        // too, and the program ends normally rather than aborting.
        Application->ShowException(e);
        return 1;
    }
    return 0;
}
