#include "vcl/private/ansi.h"

#include "win16/ansi.h"

QString AnsiToQString(const std::string& ansi) {
    QString out;
    out.reserve(static_cast<qsizetype>(ansi.size()));
    for (unsigned char b : ansi)
        out.append(QChar(static_cast<char16_t>(win16::AnsiCharToUnicode(b))));
    return out;
}

std::string QStringToAnsi(const QString& text, bool* lost) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    bool anyLost = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        int b = c.isSurrogate() ? -1 : win16::UnicodeToAnsiChar(c.unicode());
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        if (b < 0) {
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
    return !c.isSurrogate() && win16::UnicodeToAnsiChar(c.unicode()) >= 0;
}
