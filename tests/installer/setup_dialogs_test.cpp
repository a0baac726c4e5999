// The setup dialogs: their texts, the path dialog's keys and refusals, the progress window's
// place and reset.

#include "setup_fixture.h"

#include "installer/bdeabsen.h"
#include "installer/bdenotdk.h"
#include "installer/bdepres.h"
#include "installer/canclstp.h"
#include "installer/getpath.h"
#include "installer/progress.h"

#include "vcl/buttons.h"
#include "vcl/gauges.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"

#include <QtCore/qnamespace.h>

namespace {

TEST_F(SetupTest, DialogTexts) {
    WriteSet();
    // The tables below reach through the form pointers, so a start that did not get this far has
    // to stop the test here.
    ASSERT_EQ(Start(), End::Running);
    // Form and labels are borrowed; the global smart pointers keep the forms, which must outlive
    // the table.
    struct Text {
        TForm* form;
        std::string caption;
        std::vector<std::pair<TLabel*, std::string>> labels;
    };
    // The texts are spelled out so that any change of wording fails here. The version stands in
    // the progress window's caption alone, so a new version changes one row.
    const std::vector<Text> texts = {
        {frmGetPath.get(),
         "VELKARO Installation",
         {{frmGetPath->Label1,
           "If you wish to install the application in another directory and/or another disk, "
           "please enter the path of the new directory."},
          {frmGetPath->Label2, "Install to:"},
          {frmGetPath->Label3, "Push 'Quit' to cancel Install."}}},
        {frmProgresse.get(),
         "VELKARO v1.3 Installation",
         {{frmProgresse->Label1, "Copy:"}, {frmProgresse->Label2, "To:"}}},
        {frmBdePresent.get(),
         "VELKARO Installation",
         {{frmBdePresent->Label1, "The Borland Database Engine (BDE) has been detected in your "
                                  "system. So, you don't have to install it again."},
          {frmBdePresent->Label3,
           "If you wish to re-install the BDE, you must run the program named SETBDE.EXE, which "
           "you will find in the first installation disk."},
          {frmBdePresent->Label2, "VELKARO is now installed."}}},
        {frmBdeAbsent.get(),
         "VELKARO Installation",
         {{frmBdeAbsent->Label1,
           "VELKARO uses Borland Database Engine (BDE) for managing its database."},
          {frmBdeAbsent->Label2, "INSTALL has not found the corresponding components. So, they "
                                 "have to be installed now."},
          {frmBdeAbsent->Label3, "Select 'Install' to install BDE."},
          {frmBdeAbsent->Label4, "Select 'Cancel' to quit Install."}}},
        {frmBdeNotOnDisk.get(),
         "VELKARO Installation",
         {{frmBdeNotOnDisk->Label1,
           "The Borland Database Engine (BDE) has not been found in the installation set, and "
           "has not been already installed in your system."},
          {frmBdeNotOnDisk->Label2,
           "VELKARO cannot run without the BDE. So, you must get it before running VELKARO."},
          {frmBdeNotOnDisk->Label3, "Read file README.TXT for more information."}}},
        {frmCancelSetup.get(),
         "VELKARO Installation",
         {{frmCancelSetup->Label1, "VELKARO has not been correctly installed."},
          {frmCancelSetup->Label2,
           "Run again the installation procedure in order to install VELKARO."}}},
    };
    // The same checks run for each row, so the form's name in the message is what tells which
    // dialog failed.
    for (const Text& t : texts) {
        EXPECT_EQ(t.form->Caption(), t.caption) << t.form->Name();
        for (const auto& [label, text] : t.labels)
            EXPECT_EQ(label->Caption(), text) << t.form->Name() << "." << label->Name();
        // The progress window is left out because it is no centred dialog: it sits in a corner,
        // stays on top and has no border icons, as checked further down.
        if (t.form != frmProgresse.get()) {
            EXPECT_EQ(t.form->BorderStyle(), bsDialog) << t.form->Name();
            EXPECT_EQ(t.form->BorderIcons(), TBorderIcons(biSystemMenu)) << t.form->Name();
            EXPECT_EQ(t.form->Position(), poScreenCenter) << t.form->Name();
        }
    }
    // The modal result is what ShowModal returns when the button closes its dialog. The ampersand
    // belongs to the caption and marks the access key, so "&Continue" answers to Alt+C.
    const std::vector<std::tuple<TBitBtn*, std::string, TModalResult>> buttons = {
        {frmGetPath->btnContinuer, "&Continue", mrOk},
        {frmGetPath->btnQuitter, "&Quit Install", mrCancel},
        {frmProgresse->btnAnnuler, "&Cancel", mrCancel},
        {frmBdeAbsent->btnInstall, "&Install BDE", mrOk},
        {frmBdeAbsent->btnQuitter, "&Cancel Install", mrCancel},
        {frmBdeNotOnDisk->btnOK, "OK", mrOk},
        {frmBdePresent->BitBtn1, "OK", mrOk},
        {frmCancelSetup->BitBtn1, "OK", mrOk},
    };
    for (const auto& [button, caption, result] : buttons) {
        EXPECT_EQ(button->Caption(), caption) << button->Name();
        EXPECT_EQ(button->ModalResult(), result) << button->Name();
    }
    // Default makes Enter press this button, which the test of the Enter key relies on.
    EXPECT_TRUE(frmGetPath->btnContinuer->Default());
    EXPECT_EQ(frmGetPath->txtPath->CharCase(), ecUpperCase);
    EXPECT_TRUE(frmGetPath->txtPath->OEMConvert());
    // An empty set, so the frame offers no system menu to close the window in the middle of the
    // copying.
    EXPECT_EQ(frmProgresse->BorderIcons(), TBorderIcons());
    EXPECT_EQ(frmProgresse->FormStyle(), fsStayOnTop);
}

// Both attempts happen in one ShowModal call: a refused path leaves the modal result at mrNone,
// which keeps the dialog running, and the second path then ends it with mrOk.
TEST_F(SetupTest, InvalidPathKeepsTheDialogOpenWithTheTypedText) {
    WriteSet();
    ASSERT_EQ(Start(), End::Running);
    user.onModal<TfrmGetPath>([this](TfrmGetPath& d) {
        // MY APP is short enough for an eight-character name, which leaves the blank as the reason
        // for the refusal.
        d.txtPath->SetText("C:\\MY APP");
        // Announced before the click, because the error box opens and is answered inside Click().
        ExpectError("Invalid path.");
        d.btnContinuer->Click();
        EXPECT_EQ(d.ModalResult(), mrNone);
        EXPECT_EQ(d.txtPath->Text(), "C:\\MY APP");
        d.txtPath->SetText("C:\\OK");
        d.btnContinuer->Click();
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    EXPECT_EQ(frmGetPath->ShowModal(), mrOk);
    user.verifyAllConsumed();
    // The accepted path gains a closing backslash, C:\OK becoming C:\OK\, so a file name can be
    // appended directly.
    EXPECT_EQ(TargetDir, "C:\\OK\\");
}

TEST_F(SetupTest, EnterContinuesAndTheSystemMenuQuits) {
    WriteSet();
    ASSERT_EQ(Start(), End::Running);
    user.onModal<TfrmGetPath>([](TfrmGetPath& d) {
        d.txtPath->SetText("C:\\KEYS");
        // The key goes to the form and no button is clicked, so the mrOk below shows that the
        // default button took it.
        FormKey(d, Qt::Key_Return, Qt::NoModifier);
    });
    EXPECT_EQ(frmGetPath->ShowModal(), mrOk);
    EXPECT_EQ(TargetDir, "C:\\KEYS\\");
    // The same form is shown a second time, so this also shows that the mrOk of the first showing
    // does not linger. Closing from the system menu has to count as quitting, with the same result
    // as the Quit button.
    user.onModal<TfrmGetPath>([](TfrmGetPath& d) { d.SystemClose(); });
    EXPECT_EQ(frmGetPath->ShowModal(), mrCancel);
    user.verifyAllConsumed();
}

TEST_F(SetupTest, ProgressWindowSitsInTheCornerAndStartsEmptyOncePerShowing) {
    WriteSet();
    ASSERT_EQ(Start(), End::Running);
    // The place is already set before the first Show(). The margin to the right and bottom edges
    // is 50 pixels: on a screen 1024 wide, a window 300 wide would start at 1024 - 300 - 50 = 674.
    EXPECT_EQ(frmProgresse->Left(), Screen->Width() - frmProgresse->Width() - 50);
    EXPECT_EQ(frmProgresse->Top(), Screen->Height() - frmProgresse->Height() - 50);
    // Leftovers are planted first; without them the zero and the empty captions below could simply
    // be the initial state.
    frmProgresse->Gauge1->SetProgress(40);
    frmProgresse->lblFrom->SetCaption("old");
    frmProgresse->lblTo->SetCaption("old");
    frmProgresse->Show();
    EXPECT_EQ(frmProgresse->Gauge1->MinValue(), 0);
    // The gauge's end is the expanded total, so progress is counted in expanded size and not in
    // files or packed size.
    EXPECT_EQ(frmProgresse->Gauge1->MaxValue(), ExpandedTotal());
    EXPECT_EQ(frmProgresse->Gauge1->Progress(), 0);
    EXPECT_EQ(frmProgresse->lblFrom->Caption(), "");
    EXPECT_EQ(frmProgresse->lblTo->Caption(), "");

    // Activated again in the middle of the expansion (the window manager's own activation):
    // what was expanded stays counted.
    frmProgresse->Gauge1->AddProgress(1000);
    // Moving the activation to the main form and back raises it anew without hiding the window; a
    // reset tied to activation alone would lose the 1000.
    Screen->SetActiveForm(frmMain.get());
    Screen->SetActiveForm(frmProgresse.get());
    EXPECT_EQ(frmProgresse->Gauge1->Progress(), 1000);
    // Hiding comes first because Show() on a window that is already visible would start no new
    // showing.
    frmProgresse->Hide();
    frmProgresse->Show();
    EXPECT_EQ(frmProgresse->Gauge1->Progress(), 0) << "a new showing starts again";
    frmProgresse->Hide();
}

} // namespace
