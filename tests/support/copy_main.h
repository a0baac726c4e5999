#pragma once
// The start-up that every copy of the program run by the tests of several copies shares.

#include "dbe/dbtables.h"
#include "vcl/forms.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

// Starts the application off screen and runs body as the program's block; an exception
// thrown by body is printed after name and ends the copy with 1.
inline int RunCopyProgram(int argc, char** argv, const char* name,
                          const std::function<int()>& body) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize(argc, argv);
    return RunProgramBlock([&] {
        try {
            // Copies writing at full speed take the write lock by turns only by chance; on a
            // loaded machine one may wait past the usual timeout. The tests are about losing
            // nothing, not about how long the wait is.
            Session->SetBusyTimeout(120000);
            return body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", name, e.what());
            return 1;
        }
    });
}
