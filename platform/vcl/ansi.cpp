#include "vcl/ansi.h"

#include <array>

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the unassigned bytes (kept as the C1 control).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t ByteToUnicode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) return kHigh[b - 0x80];
    return b;
}

// -1 when the character has no Windows-1252 byte.
int UnicodeToByte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) return 0x80 + i;
    return -1;
}

} // namespace

QString AnsiToQString(const std::string& ansi) {
    QString out;
    out.reserve(static_cast<qsizetype>(ansi.size()));
    for (unsigned char b : ansi)
        out.append(QChar(ByteToUnicode(b)));
    return out;
}

std::string QStringToAnsi(const QString& text, bool* lost) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    bool anyLost = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        int b = UnicodeToByte(c.unicode());
        if (b < 0 || c.isSurrogate()) {
            out.push_back('?');
            anyLost = true;
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    if (lost) *lost = anyLost;
    return out;
}

bool IsAnsiChar(QChar c) {
    return !c.isSurrogate() && UnicodeToByte(c.unicode()) >= 0;
}
