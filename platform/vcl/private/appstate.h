#pragma once
// What the running program's application object keeps for the class library: the modal forms,
// the message loops, a halt on its way out, a drag between controls. It goes with the
// application object, and a test's reset clears it.

#include "vcl/forms.h"

#include <QPoint>

#include <vector>

class QEventLoop;

namespace vcl_detail {
struct DragState {
    TControl* source = nullptr;
    TControl* target = nullptr;
    bool accepted = false;
    bool pending = false; // automatic drag waiting for the mouse to move
    QPoint start;
};
} // namespace vcl_detail

struct TApplication::State {
    std::vector<TForm*> modalStack;
    std::vector<QEventLoop*> loops; // innermost last
    bool haltPending = false;
    int haltCode = 0;
    vcl_detail::DragState drag;
};

// The state of the application object.
inline TApplication::State& AppState() {
    return Application->PlatformState();
}
