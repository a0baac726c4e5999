/*
 * Turns the bytes of a Windows bitmap file into a QImage, and a QImage back into a 24-bit
 * uncompressed file. Decode first has ReadHeader fill one Header with sizes, masks and offsets,
 * and the pixel decoders then work from that Header and the raw bytes. Run-length data is checked
 * against the end of the file while it is read; plain rows are checked once in Decode, before
 * their decoder runs. Both decoders draw into a picture of their own, so the caller's image
 * changes only on success. Encode shares nothing with this path but the small byte writers and
 * constants.
 */
#include "vcl/private/bmpcodec.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bmp {

namespace {

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
constexpr size_t kFileHeaderSize = 14;

// Little-endian reads that never pass the end of the file.
class Bytes {
public:
    // Keeps a reference, not a copy, so the string must outlive this object.
    explicit Bytes(const std::string& data) : data_(data) {}
    size_t Size() const { return data_.size(); }
    // Compares count with what is left after at instead of adding the two, so a huge offset cannot
    // wrap around and pass. With 100 bytes, Has(90, 10) holds and Has(90, 11) does not.
    bool Has(size_t at, size_t count) const {
        return at <= data_.size() && count <= data_.size() - at;
    }
    // Neither this nor the wider reads check the range; the caller asks Has for it first.
    uint8_t U8(size_t at) const { return static_cast<uint8_t>(data_[at]); }
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(U8(at) | U8(at + 1) << 8); }
    uint32_t U32(size_t at) const { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
    int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }

private:
    const std::string& data_;
};

struct Header {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t masks[3] = {0, 0, 0}; // red, green, blue
    size_t paletteAt = 0;
    int paletteEntry = 4; // bytes a palette entry: 3 in the OS/2 form
    int colors = 0;
    size_t bitsAt = 0;
};

// DecodeUncompressed sends every depth other than 1, 4, 8 and 24 through the masks, so an odd
// depth such as 2 has to be refused here.
bool ValidKind(const Header& h) {
    switch (h.compression) {
    case kRgb:
        return h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 16 ||
               h.bitCount == 24 || h.bitCount == 32;
    case kRle8:
        return h.bitCount == 8 && !h.topDown;
    case kRle4:
        return h.bitCount == 4 && !h.topDown;
    case kBitFields:
        return h.bitCount == 16 || h.bitCount == 32;
    default: // JPEG and PNG inside a bitmap are not bitmaps of this program
        return false;
    }
}

void DefaultMasks(Header& h) {
    if (h.bitCount == 16) {
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
    } else {
        h.masks[0] = 0xFF0000;
        h.masks[1] = 0x00FF00;
        h.masks[2] = 0x0000FF;
    }
}

// Fills h, or returns false for a header the decoders cannot use. The order matters: the kind is
// checked before bitCount serves as a shift for the palette size, and masks from the file replace
// the default ones.
bool ReadHeader(const Bytes& b, Header& h) {
    if (!b.Has(0, kFileHeaderSize + 4) || b.U8(0) != 'B' || b.U8(1) != 'M') return false;
    h.bitsAt = b.U32(10);
    const uint32_t infoSize = b.U32(kFileHeaderSize);
    const size_t info = kFileHeaderSize;
    if (infoSize == 12) { // OS/2 and Windows 2 core header
        if (!b.Has(info, 12)) return false;
        // Core sizes are unsigned 16-bit numbers and there is no compression field, so topDown
        // stays false and compression stays kRgb.
        h.width = b.U16(info + 4);
        h.height = b.U16(info + 6);
        if (b.U16(info + 8) != 1) return false;
        h.bitCount = b.U16(info + 10);
        h.paletteEntry = 3;
    } else {
        // Windows 3 (40), its bit-field forms (52, 56), OS/2 2 (64), Windows 95 and 98.
        const bool known = infoSize == 40 || infoSize == 52 || infoSize == 56 ||
                           infoSize == 64 || infoSize == 108 || infoSize == 124;
        if (!known || !b.Has(info, infoSize)) return false;
        h.width = b.I32(info + 4);
        const int32_t height = b.I32(info + 8);
        // The one height whose negation does not fit an int.
        if (height == INT32_MIN) return false;
        h.topDown = height < 0;
        h.height = height < 0 ? -height : height;
        if (b.U16(info + 12) != 1) return false;
        h.bitCount = b.U16(info + 14);
        h.compression = b.U32(info + 16);
        // Cut to 65536 before the cast, so that a large count cannot turn negative; the limit set
        // by the depth follows below.
        h.colors = static_cast<int>(std::min<uint32_t>(b.U32(info + 32), 1u << 16));
    }
    if (h.width < 0 || static_cast<long long>(h.width) * h.height > kMaxPixels) return false;
    if (!ValidKind(h)) return false;
    h.paletteAt = info + infoSize;
    DefaultMasks(h);
    if (h.compression == kBitFields) {
        // Version 1 headers keep the masks after the header; later ones inside it.
        const size_t at = infoSize == 40 ? h.paletteAt : info + 40;
        if (!b.Has(at, 12)) return false;
        for (int i = 0; i < 3; ++i)
            h.masks[i] = b.U32(at + 4 * i);
        if (infoSize == 40) h.paletteAt += 12;
    }
    if (h.bitCount <= 8) {
        const int most = 1 << h.bitCount;
        // A count of 0 means the full palette of the depth. For a core header at 8 bits with 30
        // bytes between palette and pixels, the count becomes min(256, 30 / 3) = 10.
        if (h.colors == 0 || h.colors > most) h.colors = most;
        // Core headers give no count: the palette is what lies before the pixels.
        if (h.bitsAt > h.paletteAt)
            h.colors = static_cast<int>(
                std::min<size_t>(h.colors, (h.bitsAt - h.paletteAt) / h.paletteEntry));
    } else {
        h.colors = 0;
    }
    // ReadPalette reads without checks and relies on this one.
    return b.Has(h.paletteAt, static_cast<size_t>(h.colors) * h.paletteEntry);
}

std::vector<QRgb> ReadPalette(const Bytes& b, const Header& h) {
    // Indexes past the palette show black, as the display driver shows them.
    std::vector<QRgb> palette(size_t(1) << (h.bitCount <= 8 ? h.bitCount : 0), qRgb(0, 0, 0));
    for (int i = 0; i < h.colors; ++i) {
        const size_t at = h.paletteAt + static_cast<size_t>(i) * h.paletteEntry;
        palette[static_cast<size_t>(i)] = qRgb(b.U8(at + 2), b.U8(at + 1), b.U8(at));
    }
    return palette;
}

// One colour channel through its mask, scaled to eight bits.
struct Channel {
    // Counts the zeros below the mask into shift and the run of ones into bits: 0x03E0 gives shift
    // 5, bits 5 and max 31. A zero mask leaves first, as the loop over low zeros would never end
    // on it.
    explicit Channel(uint32_t mask) {
        if (mask == 0) return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++bits;
        }
        // Shifting a 32-bit one by 32 is undefined, so a full mask has its own case.
        max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    }
    int Value(uint32_t pixel) const {
        if (bits == 0) return 0;
        // Widened to 64 bits so that v * 255 cannot overflow. Adding max / 2 rounds to the nearest
        // value: 16 of 31 gives (4080 + 15) / 31 = 132, and 31 gives 255.
        const uint64_t v = (pixel >> shift) & max;
        return static_cast<int>((v * 255 + max / 2) / max);
    }
    int shift = 0;
    int bits = 0;
    uint32_t max = 0;
};

int RowOf(const Header& h, int line) {
    return h.topDown ? line : h.height - 1 - line;
}

size_t Stride(const Header& h) {
    // Rows are padded to 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    return ((static_cast<size_t>(h.width) * h.bitCount + 31) / 32) * 4;
}

// The caller has made sure that every row lies inside the file.
bool DecodeUncompressed(const Bytes& b, const Header& h, QImage& image) {
    const size_t stride = Stride(h);
    const std::vector<QRgb> palette = ReadPalette(b, h);
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    for (int line = 0; line < h.height; ++line) {
        const size_t row = h.bitsAt + stride * static_cast<size_t>(line);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(RowOf(h, line)));
        for (int x = 0; x < h.width; ++x) {
            const size_t bit = static_cast<size_t>(x) * h.bitCount;
            switch (h.bitCount) {
            case 1:
            case 4:
            case 8: {
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4 and
                // x = 1 gives shift 0.
                const int shift = 8 - h.bitCount - static_cast<int>(bit % 8);
                out[x] = palette[(b.U8(row + bit / 8) >> shift) & ((1 << h.bitCount) - 1)];
                break;
            }
            case 24: {
                const size_t at = row + bit / 8;
                out[x] = qRgb(b.U8(at + 2), b.U8(at + 1), b.U8(at));
                break;
            }
            default: {
                const size_t at = row + bit / 8;
                const uint32_t pixel = h.bitCount == 16 ? b.U16(at) : b.U32(at);
                out[x] = qRgb(red.Value(pixel), green.Value(pixel), blue.Value(pixel));
            }
            }
        }
    }
    return true;
}

// Run-length data: runs of one index (two alternating ones in RLE4) and literal stretches,
// with escapes for end of line, end of picture and a jump. Pixels past the right edge are
// dropped, as Windows drops them; data that ends before the end-of-picture mark is damaged.
bool DecodeRle(const Bytes& b, const Header& h, QImage& image) {
    const std::vector<QRgb> palette = ReadPalette(b, h);
    const bool four = h.compression == kRle4;
    int x = 0, line = 0;
    // Tests both limits before touching the image but moves x in any case, so an overlong run is
    // clipped and not wrapped onto the next line.
    auto put = [&](int index) {
        if (x < h.width && line < h.height)
            reinterpret_cast<QRgb*>(image.scanLine(RowOf(h, line)))[x] =
                palette[static_cast<size_t>(index)];
        ++x;
    };
    // Escapes can skip pixels that are then never written; these keep the first palette colour.
    image.fill(palette[0]);
    size_t at = h.bitsAt;
    while (b.Has(at, 2)) {
        const int count = b.U8(at), value = b.U8(at + 1);
        at += 2;
        if (count > 0) {
            // RLE4 takes the high nibble first: count 5 with value 0x12 draws 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
        } else if (value == 0) {
            x = 0;
            ++line;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (!b.Has(at, 2)) return false;
            x += b.U8(at);
            line += b.U8(at + 1);
            at += 2;
        } else {
            // Here value counts pixels, not bytes: 5 pixels in RLE4 take (5 + 1) / 2 = 3 bytes,
            // and the rounding at the end of this branch moves at by 4.
            const size_t bytes = four ? (static_cast<size_t>(value) + 1) / 2 : value;
            if (!b.Has(at, bytes)) return false;
            for (int i = 0; i < value; ++i) {
                const int byte = b.U8(at + (four ? static_cast<size_t>(i) / 2 : i));
                put(four ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
            }
            at += (bytes + 1) / 2 * 2; // literal stretches end on a word
        }
        // A line equal to the height goes on, so that an end-of-picture mark after the last end of
        // line is still read.
        if (line > h.height) return true; // everything below the picture is dropped
    }
    return false;
}

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

bool Decode(const std::string& file, QImage& image) {
    const Bytes b(file);
    Header h;
    if (!ReadHeader(b, h)) return false;
    if (h.width == 0 || h.height == 0) {
        image = QImage();
        return true;
    }
    // The length of run-length data is not known beforehand, so only its start is tested here.
    if (h.bitsAt >= b.Size()) return false;
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    // Before the picture is made: a header must not claim more pixels than the file holds.
    if (!rle && !b.Has(h.bitsAt, Stride(h) * static_cast<size_t>(h.height))) return false;
    QImage decoded(h.width, h.height, QImage::Format_RGB32);
    if (decoded.isNull()) return false;
    if (!(rle ? DecodeRle(b, h, decoded) : DecodeUncompressed(b, h, decoded))) return false;
    image = decoded;
    return true;
}

std::string Encode(const QImage& source) {
    // A null source gives a bare header with zero width and height, which Decode reads back as a
    // null image.
    const QImage image = source.isNull() ? QImage() : source.convertToFormat(QImage::Format_RGB32);
    const uint32_t width = static_cast<uint32_t>(image.width());
    const uint32_t height = static_cast<uint32_t>(image.height());
    // Pads as Stride does at 24 bits: width 5 gives (15 + 3) / 4 * 4 = 16.
    const uint32_t stride = (width * 3 + 3) / 4 * 4;
    const uint32_t bitsAt = kFileHeaderSize + 40;
    std::string out;
    out.reserve(bitsAt + static_cast<size_t>(stride) * height);
    out += "BM";
    Put32(out, bitsAt + stride * height);
    Put32(out, 0);
    Put32(out, bitsAt);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, kRgb);
    Put32(out, stride * height);
    Put32(out, 3780); // 96 dots per inch, in dots per metre
    Put32(out, 3780);
    Put32(out, 0);
    Put32(out, 0);
    // The header holds a positive height, which means the bottom row comes first.
    for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (uint32_t x = 0; x < width; ++x) {
            out += static_cast<char>(qBlue(in[x]));
            out += static_cast<char>(qGreen(in[x]));
            out += static_cast<char>(qRed(in[x]));
        }
        out.append(stride - width * 3, '\0');
    }
    return out;
}

} // namespace bmp
