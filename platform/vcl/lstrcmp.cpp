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
        // Windows compares linguistically in every locale; the host's "C" locale would
        // compare character codes, so English stands in for it.
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator c{locale};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int r = collator.compare(Folded(a), Folded(b));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}
