// VELKARO: the program's entry. The program block itself, with the list of the forms in their
// order of creation, is in program.cpp.

#include "knowledge_base/program.h"

#include "help/apphelp.h"
#include "vcl/forms.h"

int main(int argc, char** argv) {
    Application->Initialize(argc, argv);
    help::InstallApplicationHelp();
    return RunVelkaro();
}
