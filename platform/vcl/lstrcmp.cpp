#include "vcl/lstrcmp.h"

#include "win16/ansi.h"

#include <QCollator>
#include <QLocale>
#include <QString>

namespace {

QString Folded(const std::string& ansi) {
    return QString::fromUtf8(win16::AnsiToUtf8(ansi)).toCaseFolded();
}

} // namespace

int lstrcmpi(const std::string& a, const std::string& b) {
    // Folding first makes the result case-blind whatever the collation back end supports.
    static QCollator collator = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int r = collator.compare(Folded(a), Folded(b));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}
