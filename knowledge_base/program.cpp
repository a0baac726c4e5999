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

#include <iterator>

namespace {

// A form that lives for the whole run: how it is made and freed.
struct FormSlot {
    void (*create)();
    void (*free)();
};

template <class T, TFormHolder<T>& form> constexpr FormSlot Slot() {
    return {[] { Application->CreateForm(form); }, [] { form.reset(); }};
}

// Created in this order, the main window first (its creation does the start-up work); freed in
// the reverse order, the main window last.
constexpr FormSlot kForms[] = {
    Slot<TfrmMain, frmMain>(),
    Slot<TfrmGetDB, frmGetDB>(),
    Slot<TfrmGestFolder, frmGestFolder>(),
    Slot<TfrmGestArticle, frmGestArticle>(),
    Slot<TfrmAddKeyword, frmAddKeyword>(),
    Slot<TfrmAddAnnexe, frmAddAnnexe>(),
    Slot<TfrmModAnnexe, frmModAnnexe>(),
    Slot<TfrmWaitEndApp, frmWaitEndApp>(),
    Slot<TtextEdit, textEdit>(),
    Slot<TfrmConfirmTxtPrint, frmConfirmTxtPrint>(),
    Slot<TfrmGestAnnexe, frmGestAnnexe>(),
    Slot<TBmpEdit, BmpEdit>(),
    Slot<TfrmPathCopy, frmPathCopy>(),
    Slot<TfrmRechercher, frmRechercher>(),
    Slot<TfrmSortFiles, frmSortFiles>(),
    Slot<TfrmListFiles, frmListFiles>(),
    Slot<TfrmListeRubriques, frmListeRubriques>(),
    Slot<TfrmAbout, frmAbout>(),
    Slot<TfrmEnvironnement, frmEnvironnement>(),
    Slot<TfrmMoveItem, frmMoveItem>(),
    Slot<TfrmStartSearchText, frmStartSearchText>(),
    Slot<TfrmContinueSearchText, frmContinueSearchText>(),
};

} // namespace

void CreateForms() {
    for (const FormSlot& slot : kForms) slot.create();
}

void FreeForms() {
    for (auto slot = std::rbegin(kForms); slot != std::rend(kForms); ++slot) slot->free();
}

int RunVelkaro() {
    int code = 0;
    try {
        frmOneInstance.reset(NewForm<TfrmOneInstance>(Application));
        frmOneInstance.reset();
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
        code = 1;
    }
    // The forms go while the application and the settings they may still use are whole.
    FreeForms();
    return code;
}
