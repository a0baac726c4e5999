/*
 * Runs the second-copy check for a form: Loaded calls CheckPreviousInstance, which asks Windows
 * for a previous instance handle and, if there is one, may show a message, call OnSecondInst,
 * raise the first copy's window and end this process. In design state the constructor checks only
 * the placement and no window is looked for.
 */
#include "components/oneinstance.h"

#include "vcl/controls.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/instance.h"

namespace {

constexpr const char* DefaultDuplicateMessage = "This Application is already running!";
constexpr const char* ApplicationClass = "TApplication";
constexpr int ClassNameRoom = 30;

// Window-enumeration callback: false stops at the previous copy's application window.
bool FindPreviousAppWindow(winuser::HWND window, winuser::HWND* found) {
    // Windows of other programs return true, which keeps the enumeration going.
    if (winuser::GetWindowWord(window, winuser::GWW_HINSTANCE) != winuser::HPrevInst()) return true;
    char className[ClassNameRoom];
    winuser::GetClassName(window, className, ClassNameRoom);
    if (!SameText(className, ApplicationClass)) return true;
    *found = window;
    return false;
}

} // namespace

TOneInstance::TOneInstance(TComponent* AOwner, bool designing)
    : TComponent(AOwner), designing_(designing) {
    if (!designing_) return;
    if (!dynamic_cast<TForm*>(AOwner)) throw TFormNotOwner();
    int count = 0;
    for (int i = 0; i < AOwner->ComponentCount(); ++i)
        if (dynamic_cast<TOneInstance*>(AOwner->Components(i))) ++count;
    // The base constructor has already added this component to the owner, so the count includes it
    // and 2 means another one exists.
    if (count > 1) throw TDuplicateComponent();
}

void TOneInstance::Loaded() {
    CheckPreviousInstance();
}

void TOneInstance::CheckPreviousInstance() {
    bool abortInst = true;
    if (winuser::HPrevInst() == 0 || designing_) return;
    TCursor saved = Screen->Cursor();
    Screen->SetCursor(crDefault);
    if (displayMessage_)
        MessageDlg(duplicateMessage_.empty() ? DefaultDuplicateMessage : duplicateMessage_,
                   mtInformation, TMsgDlgButtons{mbOK}, 0);
    if (OnSecondInst) OnSecondInst(this, abortInst);
    // Activating the first copy overrides the handler's answer: this copy then ends even if
    // abortInst came back false.
    if (activatePrevious_) {
        ActivatePreviousInstance();
        abortInst = true;
    }
    if (abortInst) {
        Application->Terminate();
        Application->ProcessMessages();
        Halt(0);
    }
    Screen->SetCursor(saved);
}

void TOneInstance::ActivatePreviousInstance() {
    winuser::HWND found = 0;
    winuser::EnumWindows([&found](winuser::HWND w) { return FindPreviousAppWindow(w, &found); });
    if (found == 0) return;
    if (winuser::IsIconic(found))
        winuser::ShowWindow(found, winuser::SW_RESTORE);
    else
        winuser::BringWindowToTop(found);
}
