#include "help/apphelp.h"

#include "help/winhelp.h"
#include "vcl/forms.h"

#include <QCoreApplication>

namespace help {

void InstallApplicationHelp() {
    Application->SetHelpHook([](const std::string& helpFile, int context) {
        return WinHelp(helpFile, HELP_CONTEXT, static_cast<std::uint32_t>(context));
    });
    // The viewer's window must go while the toolkit is still there.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { ResetViewer(); });
}

} // namespace help
