/*
 * Holds the one installed driver as a plain pointer that is never deleted here, and turns dialog
 * enums into text.
 */
#include "vcl/uidriver.h"

namespace {
TUiDriver* gDriver = nullptr;
// Indexed by TMsgDlgBtn, so the order must follow that enum.
const char* const kButtonNames[] = {"mbYes",   "mbNo",     "mbOK",  "mbCancel", "mbAbort",
                                    "mbRetry", "mbIgnore", "mbAll", "mbHelp"};
} // namespace

TUiDriver* UiDriver() {
    return gDriver;
}
void SetUiDriver(TUiDriver* driver) {
    gDriver = driver;
}

std::string TMsgDlgButtons::ToString() const {
    std::string s = "[";
    for (int b = mbYes; b <= mbHelp; ++b)
        if (Contains(static_cast<TMsgDlgBtn>(b))) {
            // A length above 1 means a name already follows the bracket.
            if (s.size() > 1) s += ", ";
            s += kButtonNames[b];
        }
    return s + "]";
}

const char* MsgDlgTypeName(TMsgDlgType type) {
    static const char* const names[] = {"mtWarning", "mtError", "mtInformation", "mtConfirmation",
                                        "mtCustom"};
    return names[type];
}
