/*
 * Translates the DOS path to a host path and leaves the work to the host layer; a failed
 * translation returns its error before any file is touched.
 */
#include "win16/atomicfile.h"

#include "win16/datetime.h"
#include "win16/hostfs.h"
#include "win16/paths.h"

#include <ctime>

namespace win16 {

int WriteFileAtomic(const std::string& dos, std::string_view data) {
    std::string host;
    if (int error = HostPath(dos, host)) return error;
    // The local string does not hide the namespace, because a name before :: is looked up only
    // among namespaces and types.
    return host::WriteFileAtomic(host, data);
}

int WriteFileAtomic(const std::string& dos, std::string_view data, uint32_t stamp) {
    std::string host;
    if (int error = HostPath(dos, host)) return error;
    struct timespec mtime {};
    mtime.tv_sec = TimeFromDosDateTime(stamp);
    return host::WriteFileAtomic(host, data, &mtime);
}

void RemoveAtomicWriteLeftovers(const std::string& dos) {
    std::string host;
    if (HostPath(dos, host) == 0) host::RemoveAtomicLeftovers(host);
}

} // namespace win16
