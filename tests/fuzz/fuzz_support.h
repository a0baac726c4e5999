#pragma once
// What the fuzz targets share: a broken property prints what broke and aborts, so that
// libFuzzer saves the input and the run fails.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "property broken: %s\n", what.c_str());
    std::abort();
}

inline void Check(bool ok, const std::string& what) {
    if (!ok) Fail(what);
}

} // namespace fuzz
