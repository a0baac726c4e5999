// The SZDD expander: any bytes expand to at most nine bytes out for each byte in (a control
// byte and two reference bytes give at most eighteen), a file without the signature is told
// apart; expand(compress(x)) == x with the header stating x's size, and a compressed file
// cut anywhere after its header expands to a prefix of x or reports the cut reference.
#include "fuzz_support.h"

#include "lz/szdd.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

using fuzz::Check;
using lz::SzddStatus;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    std::string out;
    const SzddStatus status = lz::ExpandSzdd(raw, out);
    Check(out.size() <= 9 * size, "runaway output");
    if (!lz::HasSzddSignature(raw)) {
        Check(status == SzddStatus::NotCompressed, "plain data taken for compressed");
    } else if (size < lz::SzddHeaderSize) {
        Check(status == SzddStatus::BadHeader, "short header taken");
    } else if (raw[8] != 'A') {
        Check(status == SzddStatus::UnknownMethod && out.empty(), "unknown method taken");
    }

    FuzzedDataProvider in(data, size);
    const char missing = in.ConsumeIntegral<char>();
    const size_t cutAt = in.ConsumeIntegral<uint16_t>();
    const std::string plain = in.ConsumeRemainingBytesAsString();
    const std::string packed = lz::CompressSzdd(plain, missing);
    Check(lz::HasSzddSignature(packed) && packed.size() >= lz::SzddHeaderSize &&
              lz::SzddStatedSize(packed) == plain.size() && packed[9] == missing,
          "header of a compressed file");
    Check(lz::ExpandSzdd(packed, out) == SzddStatus::Ok && out == plain, "round trip");

    const std::string cut = packed.substr(0, lz::SzddHeaderSize + cutAt);
    const SzddStatus cutStatus = lz::ExpandSzdd(cut, out);
    Check(cutStatus == SzddStatus::Truncated ||
              (cutStatus == SzddStatus::Ok && plain.compare(0, out.size(), out) == 0 &&
               out.size() <= plain.size()),
          "a cut file expands to something else than a prefix");
    return 0;
}
