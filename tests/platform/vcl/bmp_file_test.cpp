// Windows bitmap files read and written by TBitmap, on small files assembled byte by byte.

#include "vcl/graphics.h"
#include "vcl/sysutils.h"
#include "vcl/private/widgets.h"
#include "win16/paths.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Appends the low bytes of v, least significant first, as bitmap headers store numbers: Put(s,
// 2835, 4) adds 13 0B 00 00 in hex. bytes must not exceed 4, since shifting a 32-bit value by 32
// is undefined.
void Put(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The cases fill this by position, so the order of the fields matters and core, with its default,
// has to stay last.
struct BmpSpec {
    int32_t width;
    // Negative when the rows are stored top first; otherwise the bottom row comes first in pixels.
    int32_t height;
    uint16_t bits;
    uint32_t compression;
    std::vector<uint32_t> palette; // 0xRRGGBB
    std::string pixels;            // as stored, rows padded
    bool core = false;             // the 12-byte OS/2 header with 3-byte palette entries
};

// Nothing is checked for consistency here, which lets the tests build contradictory headers. The
// long form puts the pixel offset at byte 10, header size at 14, width at 18, height at 22, planes
// at 26, bits at 28 and compression at 30; the patches below rely on these positions.
std::string Bmp(const BmpSpec& b) {
    const uint32_t header = b.core ? 12 : 40;
    const uint32_t entry = b.core ? 3 : 4;
    // With the six colours of kPalette this is 14 + 40 + 24 = 78, or 14 + 12 + 18 = 44 with the
    // core header.
    const uint32_t bitsAt = 14 + header + entry * static_cast<uint32_t>(b.palette.size());
    std::string s = "BM";
    Put(s, bitsAt + static_cast<uint32_t>(b.pixels.size()), 4);
    Put(s, 0, 4);
    Put(s, bitsAt, 4);
    Put(s, header, 4);
    if (b.core) {
        Put(s, static_cast<uint32_t>(b.width), 2);
        Put(s, static_cast<uint32_t>(b.height), 2);
        Put(s, 1, 2);
        Put(s, b.bits, 2);
    } else {
        // The cast keeps the two's complement bits, so a height of -2 is stored as FE FF FF FF.
        Put(s, static_cast<uint32_t>(b.width), 4);
        Put(s, static_cast<uint32_t>(b.height), 4);
        Put(s, 1, 2);
        Put(s, b.bits, 2);
        Put(s, b.compression, 4);
        Put(s, static_cast<uint32_t>(b.pixels.size()), 4);
        Put(s, 2835, 4);
        Put(s, 2835, 4);
        Put(s, static_cast<uint32_t>(b.palette.size()), 4);
        Put(s, 0, 4);
    }
    // Low byte first turns 0xRRGGBB into the stored order; an entry of 3 drops the zero byte.
    for (uint32_t rgb : b.palette)
        Put(s, rgb, entry); // blue, green, red (and a zero)
    return s + b.pixels;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// K black, W white, R red, G green, B blue, Y yellow.
QRgb Colour(char c) {
    switch (c) {
    case 'K': return qRgb(0, 0, 0);
    case 'W': return qRgb(255, 255, 255);
    case 'R': return qRgb(255, 0, 0);
    case 'G': return qRgb(0, 255, 0);
    case 'B': return qRgb(0, 0, 255);
    default: return qRgb(255, 255, 0);
    }
}

// The picture as rows of colour letters, top row first.
std::vector<std::string> Letters(const QImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            // Forces full alpha, because qRgb gives opaque values and the comparison covers all 32
            // bits.
            const QRgb p = image.pixel(x, y) | 0xFF000000u;
            char found = '?';
            for (char c : std::string("KWRGBY"))
                if (Colour(c) == p) found = c;
            row += found;
        }
        rows.push_back(row);
    }
    return rows;
}

// Indexes 0 to 5 stand for K, W, R, G, B, Y in the pixel bytes of the cases.
const std::vector<uint32_t> kPalette = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                        0x0000FF, 0xFFFF00};

class BmpFileTest : public ::testing::Test {
protected:
    static std::string Write(const std::string& bytes, const char* dos = "C:\\PIC.BMP") {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the caller loads the path. Binary mode keeps a 0x0A byte from being expanded.
        std::ofstream(win16::HostPath(dos), std::ios::binary) << bytes;
        return dos;
    }
    static std::string Read(const std::string& dos) {
        std::ifstream in(win16::HostPath(dos), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};

TEST_F(BmpFileTest, TheUsualKindsLoadPixelForPixel) {
    // Each file holds the same 3 by 2 picture: top row R G B, bottom row W K Y (or a part).
    const std::vector<std::string> picture = {"RGB", "WKY"};
    // Rows are padded to 4 bytes and stored bottom first: in the 1-bit case A0 is binary 101, the
    // bottom WKW, and 40 is 010, the top KWK. An index beyond the palette is expected as black. In
    // the RLE8 jump, 0 2 1 1 moves one right and one up, then 1 2 draws a single red pixel, giving
    // KRK over KKK.
    struct Case {
        const char* what;
        BmpSpec spec;
        std::vector<std::string> expected;
    } cases[] = {
        {"1 bit", {3, 2, 1, 0, {0x000000, 0xFFFFFF}, Bytes({0xA0, 0, 0, 0, 0x40, 0, 0, 0})},
         {"KWK", "WKW"}},
        {"4 bits", {3, 2, 4, 0, kPalette, Bytes({0x10, 0x50, 0, 0, 0x23, 0x40, 0, 0})}, picture},
        {"8 bits", {3, 2, 8, 0, kPalette, Bytes({1, 0, 5, 0, 2, 3, 4, 0})}, picture},
        {"8 bits, palette shorter than the index",
         {3, 2, 8, 0, {0xFFFFFF}, Bytes({0, 9, 0, 0, 0, 0, 0, 0})},
         {"WWW", "WKW"}},
        {"24 bits",
         {3, 2, 24, 0, {},
          Bytes({255, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0,
                 0, 0, 0})},
         picture},
        {"24 bits, rows top-down",
         {3, -2, 24, 0, {},
          Bytes({0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 255,
                 0, 0, 0})},
         picture},
        {"16 bits, 5-5-5",
         {3, 2, 16, 0, {},
          Bytes({0xFF, 0x7F, 0, 0, 0xE0, 0x7F, 0, 0, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0})},
         picture},
        {"32 bits",
         {3, 2, 32, 0, {},
          Bytes({255, 255, 255, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255,
                 0, 0, 0})},
         picture},
        {"RLE8: a literal stretch, the end of a line, runs, the end",
         {3, 2, 8, 1, kPalette, Bytes({0, 3, 1, 0, 5, 0, 0, 0, 2, 3, 1, 4, 0, 1})},
         {"GGB", "WKY"}},
        {"RLE8: a jump leaves the background",
         {3, 2, 8, 1, kPalette, Bytes({0, 2, 1, 1, 1, 2, 0, 1})}, {"KRK", "KKK"}},
        {"RLE4: a literal stretch, then a run alternating its two indexes",
         {3, 2, 4, 2, kPalette, Bytes({0, 3, 0x10, 0x50, 0, 0, 3, 0x23, 0, 1})},
         {"RGR", "WKY"}},
        {"OS/2 core header",
         {3, 2, 8, 0, {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00},
          Bytes({1, 0, 5, 0, 2, 3, 4, 0}), true},
         picture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TBitmap bitmap;
        EXPECT_NO_THROW(bitmap.LoadFromFile(Write(Bmp(c.spec))));
        EXPECT_EQ(Letters(ImageOf(bitmap)), c.expected);
    }
}

TEST_F(BmpFileTest, DamagedFilesAreRefusedAndTheBitmapKeepsItsPicture) {
    const std::string good = Bmp({2, 2, 24, 0, {}, std::string(16, '\0')});
    // Overwrites bytes without changing the length, so the patched field is the only thing wrong
    // with the file.
    auto patched = [&](size_t at, std::string bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    auto header = [](int32_t w, int32_t h, uint16_t bits, uint32_t compression) {
        return Bmp({w, h, bits, compression, {}, std::string(16, '\0')});
    };
    // The sound file has 54 header bytes and two rows of 6 bytes padded to 8, 70 in all; a pixel
    // offset of 0x1000 is therefore far outside it. In the last case a colour count of zero at 8
    // bits means 256 entries, 1024 bytes, and just two follow.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"not BM", patched(0, "PK")},
        {"cut inside the header", good.substr(0, 30)},
        {"cut inside the pixels", good.substr(0, good.size() - 1)},
        {"pixels said to start past the end", patched(10, Bytes({0x00, 0x10, 0, 0}))},
        {"unknown header size", patched(14, Bytes({41, 0, 0, 0}))},
        {"two planes", patched(26, Bytes({2, 0}))},
        {"7 bits a pixel", header(2, 2, 7, 0)},
        {"JPEG inside", header(2, 2, 24, 4)},
        {"RLE8 on 24 bits", header(2, 2, 24, 1)},
        {"negative width", header(-2, 2, 24, 0)},
        {"65536 by 65536 pixels", header(65536, 65536, 24, 0)},
        {"RLE8 top-down", Bmp({2, -2, 8, 1, kPalette, Bytes({2, 1, 0, 1})})},
        {"RLE8 without its end", Bmp({2, 2, 8, 1, kPalette, Bytes({2, 1, 0, 0, 2, 1})})},
        {"RLE8 literal stretch past the end", Bmp({2, 2, 8, 1, kPalette, Bytes({0, 4, 1})})},
        {"palette past the end", Bmp({2, 2, 8, 0, {}, ""}).substr(0, 54) + Bytes({0, 0})},
    };
    // Shows that the unaltered file loads, so each refusal below comes from the damage.
    TBitmap sound;
    sound.LoadFromFile(Write(good));
    EXPECT_EQ(sound.Width(), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TBitmap bitmap;
        // 5 by 4 matches none of the damaged headers, so a size taken over before the failure
        // would be noticed.
        bitmap.SetWidth(5);
        bitmap.SetHeight(4);
        EXPECT_THROW(bitmap.LoadFromFile(Write(c.bytes)), EInvalidGraphic);
        EXPECT_EQ(bitmap.Width(), 5);
        EXPECT_EQ(bitmap.Height(), 4);
    }
}

// A file that can't be opened raises a different exception from one with bad contents.
TEST_F(BmpFileTest, AMissingFileIsAnOpenError) {
    TBitmap bitmap;
    EXPECT_THROW(bitmap.LoadFromFile("C:\\NONE.BMP"), EFOpenError);
}

TEST_F(BmpFileTest, SavedFilesAre24BitBitmapsThatReadBackTheSame) {
    QImage image(5, 3, QImage::Format_RGB32); // 15 bytes a row: one byte of padding
    // Each pixel gets its own colour with unequal weights per channel, so flipped rows or swapped
    // red and blue can't pass.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(40 * x, 80 * y, 7 * x + y));
    TBitmap saved;
    SetImageOf(saved, image);
    saved.SaveToFile("C:\\OUT.BMP");

    const std::string file = Read("C:\\OUT.BMP");
    ASSERT_EQ(file.size(), 14u + 40u + 3u * 16u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(file[28]), 24); // bits a pixel
    // Another reader sees the same picture.
    QImage other;
    ASSERT_TRUE(other.loadFromData(reinterpret_cast<const uchar*>(file.data()),
                                   static_cast<int>(file.size()), "BMP"));
    // Image equality also compares the format, hence the conversion first.
    EXPECT_EQ(other.convertToFormat(QImage::Format_RGB32), image);

    TBitmap loaded;
    loaded.LoadFromFile("C:\\OUT.BMP");
    EXPECT_EQ(ImageOf(loaded), image);
}

TEST_F(BmpFileTest, TheEmptyPictureSavesAndLoadsAsEmpty) {
    TBitmap empty;
    empty.SaveToFile("C:\\EMPTY.BMP");
    TBitmap loaded;
    // Starts from a non-empty picture, so Empty() below proves that the load replaced it.
    loaded.SetWidth(3);
    loaded.SetHeight(3);
    loaded.LoadFromFile("C:\\EMPTY.BMP");
    EXPECT_TRUE(loaded.Empty());
}

} // namespace
