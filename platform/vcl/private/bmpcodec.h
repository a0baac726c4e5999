#pragma once
// The Windows bitmap file format: the reader takes the kinds that Windows and OS/2 write
// (1, 4, 8, 16, 24 and 32 bits a pixel; RLE8 and RLE4; bit fields; bottom-up and top-down
// rows) and refuses anything damaged; the writer writes 24 bits a pixel, bottom-up.

#include <QImage>

#include <string>

namespace bmp {

// The largest picture taken, in pixels: beyond it a header is taken for damaged rather than
// let it ask for gigabytes.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// The picture of a whole .BMP file; false (and `image` untouched) for anything that is not a
// complete, well-formed bitmap. A header of 0 by 0 pixels is the empty picture.
bool Decode(const std::string& file, QImage& image);

// The .BMP file of a picture (the empty picture as 0 by 0 pixels).
std::string Encode(const QImage& image);

} // namespace bmp
