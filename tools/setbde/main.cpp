// Stand-in for the database engine's own setup program (shipped as SETBDE.EXE): registers
// the engine on this machine by writing WIN.INI [IDAPI] DLLPATH, the directory of this
// program as a DOS path.
//   setbde [--quiet]

#include "dbe/engine.h"

#include "win16/paths.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quiet") == 0) {
            quiet = true;
        } else {
            std::cerr << "usage: setbde [--quiet]\n";
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string dir =
        win16::DosPath(ec ? std::filesystem::current_path().string() : self.parent_path().string());
    if (dir.empty() || !dbe::RegisterEngine(dir)) {
        std::cerr << "setbde: cannot register the database engine in WIN.INI\n";
        return 1;
    }
    if (!quiet) std::cout << "Database engine registered: DLLPATH=" << dir << "\n";
    return 0;
}
