#pragma once
// The setup program's block: its forms in their order of creation, and its run.

void CreateSetupForms();
void FreeSetupForms();
// Creates the forms and runs the message loop; the exit code.
int RunInstall();
