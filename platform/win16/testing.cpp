/*
 * Gives a test its own machine root by pointing VKWIN_ROOT at a new temporary directory, and
 * undoes this at the end of the scope.
 */
#include "win16/testing.h"

#include "win16/machine.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace win16 {

ScopedMachineRoot::ScopedMachineRoot() {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/vkwin-XXXXXX";
    // mkdtemp replaces the X's in templ itself, so templ holds the real path afterwards.
    if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot create a machine root");
    path_ = templ;
    if (const char* prev = std::getenv("VKWIN_ROOT")) {
        previous_ = prev;
        hadPrevious_ = true;
    }
    ::setenv("VKWIN_ROOT", path_.c_str(), 1);
    ResetMachineRoot();
    SetCurrentDirectory("C:\\"); // not the host's working directory: tests stay alike
}

ScopedMachineRoot::~ScopedMachineRoot() {
    if (hadPrevious_)
        ::setenv("VKWIN_ROOT", previous_.c_str(), 1);
    else
        ::unsetenv("VKWIN_ROOT");
    ResetMachineRoot();
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

} // namespace win16
