// Any bytes as a DOS path: the host path must stay inside the host directory of the drive the
// full DOS path names, and the wildcard matcher must terminate on any pattern.
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/testing.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

win16::ScopedMachineRoot& Root() {
    static win16::ScopedMachineRoot root;
    return root;
}

bool Inside(const std::string& host, const std::string& dir) {
    if (dir == "/") return !host.empty() && host[0] == '/';
    return host == dir || (host.compare(0, dir.size(), dir) == 0 && host[dir.size()] == '/');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Root();
    const std::string dos(reinterpret_cast<const char*>(data), size);
    const std::string full = win16::FullDosPath(dos);
    const std::string host = win16::HostPath(dos);
    if (full.empty() != host.empty()) std::abort();
    if (!host.empty()) {
        if (!Inside(host, win16::DriveHostDir(full[0]))) std::abort();
        if (host.find("/../") != std::string::npos || host.find("/./") != std::string::npos)
            std::abort();
    }
    const size_t half = size / 2;
    win16::MatchDosWildcard(dos.substr(0, half), dos.substr(half));
    return 0;
}
