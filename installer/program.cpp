/*
 * Runs the setup program from start to end: the seven forms are created inside the program block,
 * the message loop runs there, and the forms are freed once the block has returned.
 */
#include "installer/program.h"

#include "installer/bdeabsen.h"
#include "installer/bdenotdk.h"
#include "installer/bdepres.h"
#include "installer/canclstp.h"
#include "installer/getpath.h"
#include "installer/main.h"
#include "installer/progress.h"

#include "vcl/forms.h"

void CreateSetupForms() {
    // With the VCL the first form created this way becomes the main form, so frmMain has to stay
    // at the top.
    Application->CreateForm(frmMain);
    Application->CreateForm(frmProgresse);
    Application->CreateForm(frmBdeAbsent);
    Application->CreateForm(frmBdeNotOnDisk);
    Application->CreateForm(frmBdePresent);
    Application->CreateForm(frmCancelSetup);
    Application->CreateForm(frmGetPath);
}

namespace {
// Frees the forms in the order given.
template <class... F> void FreeInOrder(TFormHolder<F>&... forms) {
    (forms.reset(), ...);
}
} // namespace

// Exact reverse of the creation order; a form added to CreateSetupForms needs its mirrored place
// here.
void FreeSetupForms() {
    FreeInOrder(frmGetPath, frmCancelSetup, frmBdePresent, frmBdeNotOnDisk, frmBdeAbsent,
                frmProgresse, frmMain);
}

int RunInstall() {
    const int code = RunProgramBlock([] {
        CreateSetupForms();
        return Application->Run();
    });
    // The forms go while the toolkit is whole.
    FreeSetupForms();
    return code;
}
