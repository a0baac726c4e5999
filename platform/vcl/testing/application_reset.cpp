// The application's reset between tests. Test-only: it lives in platform_vcl_testing, so no
// program carries it.
#include "vcl/forms.h"
#include "vcl/private/appstate.h"

void TApplication::ResetForTest() {
    exeNameForTest_.clear();
    terminated_ = false;
    exitCode_ = 0;
    mainForm_ = nullptr;
    *state_ = State{};
    title_.clear();
    helpFile_.clear();
}
