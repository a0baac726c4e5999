/*
 * Forms names for temporary files and, when asked to choose the number, creates the file to claim
 * its name. GetTempFileName picks the directory, then either formats the caller's number or probes
 * numbers from a scattered start until DosCreateNew succeeds.
 */
#include "win16/tempfile.h"

#include "win16/ansi.h"
#include "win16/errors.h"
#include "win16/files.h"
#include "win16/machine.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace win16 {

namespace {

std::string TempDirectoryFor(uint8_t driveLetter) {
    const std::string temp = GetTempDirectory();
    if (!(driveLetter & TF_FORCEDRIVE)) return temp;
    // The low seven bits hold the letter: 0xC4 is the flag plus 'D'. A drive that does not exist
    // falls back to the temporary directory.
    const char drive = UpperAscii(static_cast<char>(driveLetter & 0x7F));
    if (!DriveExists(drive) || drive == temp[0]) return temp;
    return std::string(1, drive) + ":\\";
}

std::string FormName(const std::string& dir, const std::string& prefix, unsigned number) {
    char hex[8];
    // At most four digits, so with "~" and three prefix characters the name stays within the eight
    // of an 8.3 name.
    std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
    const std::string sep = dir.back() == '\\' ? "" : "\\";
    return dir + sep + "~" + prefix + hex + ".TMP";
}

// Spreads the first number tried over the range, so that two programs (or two copies)
// rarely probe the same names.
unsigned FirstCandidate() {
    static std::atomic<unsigned> calls{0};
    const unsigned seed = static_cast<unsigned>(std::time(nullptr)) * 2654435761u ^
                          static_cast<unsigned>(::getpid()) * 40503u ^ calls.fetch_add(7919);
    const unsigned n = seed & 0xFFFF;
    // Zero is left out because GetTempFileName returns it for failure.
    return n == 0 ? 1 : n;
}

} // namespace

unsigned GetTempFileName(uint8_t driveLetter, const std::string& prefixIn, unsigned unique,
                         std::string& tempFileName) {
    const std::string dir = TempDirectoryFor(driveLetter);
    const std::string prefix = prefixIn.substr(0, std::min(prefixIn.find('\0'), size_t{3}));
    if (unique != 0) {
        tempFileName = FormName(dir, prefix, unique);
        SetLastDosError(ERROR_SUCCESS);
        return unique & 0xFFFF;
    }
    unsigned number = FirstCandidate();
    // 0xFFFF tries with the wrap below visit each number from 1 to 0xFFFF once.
    for (unsigned tries = 0; tries < 0xFFFF; ++tries) {
        tempFileName = FormName(dir, prefix, number);
        HFILE h;
        const int e = DosCreateNew(tempFileName, h);
        if (e == ERROR_SUCCESS) {
            const int closed = DosClose(h);
            SetLastDosError(closed);
            return number;
        }
        // A taken or denied name may be followed by a usable one; other errors end the search at
        // once.
        if (e != ERROR_FILE_EXISTS && e != ERROR_ACCESS_DENIED) {
            SetLastDosError(e);
            return 0;
        }
        number = number == 0xFFFF ? 1 : number + 1;
    }
    SetLastDosError(ERROR_FILE_EXISTS);
    return 0;
}

} // namespace win16
