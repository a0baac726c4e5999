// Bitmap files: any bytes either decode to a picture within the pixel limit or are refused
// with the picture untouched; a decoded picture encodes to a file that decodes again, and
// that file is a fixed point of decode then encode.
#include "fuzz_support.h"

#include "vcl/private/bmpcodec.h"

#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <string>

using fuzz::Check;

namespace {

uint32_t Little(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// The pixels a header asks for. Large pictures are taken by design but cost milliseconds each
// under the sanitizers; the fuzzer looks at those up to 4,096 pixels, which reach the same
// code.
long long StatedPixels(const uint8_t* data, size_t size) {
    if (size < 26) return 0;
    const bool core = Little(data + 14, 4) == 12;
    const long long w = core ? static_cast<long long>(Little(data + 18, 2))
                             : static_cast<int32_t>(Little(data + 18, 4));
    const long long h = core ? static_cast<long long>(Little(data + 20, 2))
                             : static_cast<int32_t>(Little(data + 22, 4));
    return std::llabs(w) * std::llabs(h);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (StatedPixels(data, size) > 4096) return 0;
    const std::string file(reinterpret_cast<const char*>(data), size);
    QImage untouched(3, 2, QImage::Format_RGB32);
    untouched.fill(Qt::red);
    QImage image = untouched;
    if (!bmp::Decode(file, image)) {
        Check(image == untouched, "a refused file changed the picture");
        return 0;
    }
    Check(static_cast<long long>(image.width()) * image.height() <= bmp::kMaxPixels,
          "a picture beyond the pixel limit");
    const std::string encoded = bmp::Encode(image);
    QImage again;
    Check(bmp::Decode(encoded, again), "an encoded picture does not decode");
    Check(again.size() == image.size(), "an encoded picture decodes to another size");
    Check(bmp::Encode(again) == encoded, "decode then encode is not stable");
    return 0;
}
