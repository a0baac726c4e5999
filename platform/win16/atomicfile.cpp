#include "win16/atomicfile.h"

#include "win16/hostfs.h"
#include "win16/paths.h"

namespace win16 {

int WriteFileAtomic(const std::string& dos, std::string_view data) {
    std::string host;
    if (int error = HostPath(dos, host)) return error;
    return host::WriteFileAtomic(host, data);
}

} // namespace win16
