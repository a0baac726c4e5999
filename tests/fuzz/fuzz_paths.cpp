// A drive table of odd entries (letters in either case, duplicated, not letters at all;
// relative, doubled-slash, dotted or missing host directories), then any DOS path on it. The
// full form is normalised and idempotent, the host path lies inside its drive's directory
// and is what the full form maps to, and the DOS form of that host path names the same file.
// The wildcard matcher must end on any pattern.
#include "fuzz_support.h"

#include "win16/hostfs.h"
#include "win16/machine.h"
#include "win16/paths.h"
#include "win16/testing.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>
#include <string>

using fuzz::Check;

namespace {

win16::ScopedMachineRoot& Root() {
    static win16::ScopedMachineRoot root;
    static const bool made = [] {
        for (const char* dir : {"/d1/Sub", "/d1/sub", "/d2/A/B", "/drive_c/DIR"})
            win16::host::MakeDirectories(root.Path() + dir);
        return true;
    }();
    (void)made;
    return root;
}

std::string HostDir(FuzzedDataProvider& in) {
    static const char* const kDirs[] = {
        "drive_c", "d1", "d1/Sub", "./d2", "d2/../d1", "d1//Sub/", "missing", "d2/A/../A/B",
        "", ".", "..", "/",
    };
    const size_t pick = in.ConsumeIntegralInRange<size_t>(0, std::size(kDirs));
    if (pick == std::size(kDirs)) return Root().Path() + "//d2/./A";
    return kDirs[pick];
}

bool Inside(const std::string& host, const std::string& dir) {
    if (dir == "/") return !host.empty() && host[0] == '/';
    return host == dir || (host.compare(0, dir.size(), dir) == 0 && host[dir.size()] == '/');
}

// "X:\" then components that are neither empty, "." nor "..", without a final "\".
bool Normalised(const std::string& full) {
    if (full.size() < 3 || full[1] != ':' || full[2] != '\\') return false;
    if (full.size() == 3) return true;
    if (full.back() == '\\') return false;
    size_t start = 3;
    for (;;) {
        const size_t end = full.find('\\', start);
        const std::string part = full.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos)
            return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::string table = "[Drives]\r\n";
    for (int n = in.ConsumeIntegralInRange(0, 5); n > 0; --n) {
        const char letter = in.ConsumeBool() ? static_cast<char>(in.ConsumeIntegralInRange('A', 'Z'))
                                             : in.ConsumeIntegral<char>();
        if (letter == '\r' || letter == '\n') continue;
        table += std::string(1, letter) + "=" + HostDir(in) + "\r\n";
    }
    std::ofstream(Root().Path() + "/drives.ini", std::ios::binary | std::ios::trunc) << table;
    win16::ResetMachineRoot();

    const std::string dos = in.ConsumeRemainingBytesAsString();
    const std::string full = win16::FullDosPath(dos);
    const std::string host = win16::HostPath(dos);
    Check(full.empty() == host.empty(), "full form and host path disagree on failing");
    if (!host.empty()) {
        Check(Normalised(full), "full form not normalised: " + full);
        Check(win16::FullDosPath(full) == full, "full form not idempotent: " + full);
        Check(win16::HostPath(full) == host, "full form maps elsewhere: " + full);
        const std::string drive = win16::DriveHostDir(full[0]);
        Check(Inside(host, drive), "host path " + host + " outside " + drive);
        Check(host.find("/../") == std::string::npos && host.find("/./") == std::string::npos,
              "host path not normalised: " + host);
        const std::string back = win16::DosPath(host);
        Check(!back.empty(), "no DOS path for " + host);
        Check(win16::HostPath(back) == host, "DOS path " + back + " names another file than " +
                                                 host);
    }
    const size_t half = dos.size() / 2;
    win16::MatchDosWildcard(dos.substr(0, half), dos.substr(half));
    return 0;
}
