/*
 * Swaps the screen's cursor for the hourglass and back; one slot holds the earlier cursor, so
 * calls must alternate.
 */
#include "dbe/waitcursor.h"

#include "vcl/forms.h"

namespace dbe {

namespace {
TCursor shownBefore = crDefault;
} // namespace

void ShowWaitCursor(bool on) {
    if (!Screen) return;
    if (on) {
        shownBefore = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
    } else {
        Screen->SetCursor(shownBefore);
    }
}

} // namespace dbe
