// install: the setup program's entry. The program block is in program.cpp.

#include "installer/program.h"

#include "vcl/forms.h"

int main(int argc, char** argv) {
    Application->Initialize(argc, argv);
    return RunInstall();
}
