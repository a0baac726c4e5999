#pragma once
// A host file's bytes, read whole, for comparing in one expectation.

#include <fstream>
#include <sstream>
#include <string>

// Empty when the file cannot be read.
inline std::string HostFileBytes(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
