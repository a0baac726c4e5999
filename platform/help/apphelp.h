#pragma once
// Connects the application object's help requests (Application->HelpContext, F1, the Help
// buttons) to the help viewer. The program calls it once, after Application->Initialize.

namespace help {

void InstallApplicationHelp();

} // namespace help
