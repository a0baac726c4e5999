/*
 * Reads and writes the host clipboard through Qt, converting text between ANSI and QString and
 * pictures between TBitmap and QImage. No contents are kept here, so a running QGuiApplication is
 * needed and results can differ from one call to the next. The picture overloads hand over to the
 * bitmap ones.
 */
#include "vcl/clipbrd.h"

#include "vcl/private/ansi.h"
#include "vcl/sysutils.h"
#include "vcl/private/widgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace {

QClipboard& Host() {
    return *QGuiApplication::clipboard();
}

} // namespace

std::string TClipboard::AsText() const {
    return QStringToAnsi(Host().text());
}

void TClipboard::SetAsText(const std::string& text) {
    Host().setText(AnsiToQString(text));
}

bool TClipboard::HasFormat(Word format) const {
    const QMimeData* data = Host().mimeData();
    if (!data) return false;
    switch (format) {
    case CF_TEXT:
        return data->hasText();
    case CF_BITMAP:
    case CF_DIB:
        return data->hasImage();
    default:
        return false;
    }
}

void TClipboard::Clear() {
    Host().clear();
}

void TClipboard::Assign(const TPicture& picture) {
    Assign(picture.Bitmap());
}

void TClipboard::Assign(const TBitmap& bitmap) {
    Host().setImage(ImageOf(bitmap));
}

void TClipboard::AssignTo(TPicture& picture) const {
    AssignTo(picture.Bitmap());
}

void TClipboard::AssignTo(TBitmap& bitmap) const {
    // An empty image covers both a missing format and data Qt cannot decode; the throw comes
    // before bitmap is touched.
    QImage image = HasFormat(CF_BITMAP) ? Host().image() : QImage();
    if (image.isNull()) throw EInvalidGraphic("Unsupported clipboard format");
    SetImageOf(bitmap, image);
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
