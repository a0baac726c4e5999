/*
 * Implements colours, fonts, canvas drawing and bitmaps on top of Qt's painting classes. Drawing
 * calls go through PainterScope, which borrows the canvas's active painter or opens one on its
 * device for that call. A bitmap owns both its image and a canvas that draws into it, so replacing
 * the image also points the canvas at the new one and fires OnChange.
 */
#include "vcl/graphics.h"
#include "vcl/private/ansi.h"
#include "vcl/private/bmpcodec.h"
#include "vcl/private/widgets.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace {
// Windows 3.1 default scheme, 0x00BBGGRR.
constexpr TColor kSystemColors[] = {0xC0C0C0, 0xC0C0C0, 0x800000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                    0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0,
                                    0xC0C0C0, 0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
                                    0x000000, 0x000000, 0xFFFFFF};
} // namespace

// A negative colour names a system colour by its low byte: index 2 gives 0x800000. An index past
// the table gives black.
TColor ColorToRGB(TColor color) {
    if (color < 0) {
        unsigned index = static_cast<unsigned>(color) & 0xFF;
        return index < std::size(kSystemColors) ? kSystemColors[index] : 0;
    }
    return color & 0xFFFFFF;
}

QColor ToQColor(TColor color) {
    TColor rgb = ColorToRGB(color);
    // Red sits in the low byte, the reverse of the usual RGB order: 0x800000 becomes red 0, green
    // 0, blue 128.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// --- TFont ---

TFont::TFont() = default;

// OnChange is not copied, so changing the copy does not call the original's handler.
TFont::TFont(const TFont& other)
    : TPersistent(), name_(other.name_), size_(other.size_), color_(other.color_),
      style_(other.style_), pitch_(other.pitch_) {}

TFont& TFont::operator=(const TFont& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    size_ = other.size_;
    color_ = other.color_;
    style_ = other.style_;
    pitch_ = other.pitch_;
    // The target keeps its own OnChange, which runs once, after all the fields are in place.
    Changed();
    return *this;
}

bool TFont::operator==(const TFont& o) const {
    return name_ == o.name_ && size_ == o.size_ && color_ == o.color_ && style_ == o.style_;
}

void TFont::Changed() {
    if (OnChange) OnChange(this);
}

void TFont::SetName(const std::string& name) {
    name_ = name;
    Changed();
}
void TFont::SetSize(int size) {
    size_ = size;
    Changed();
}
int TFont::Height() const {
    // Negative by the Windows convention for a character height without internal leading. At 96
    // dpi, 8 points are 10.67 pixels, giving -11.
    return -static_cast<int>(std::lround(size_ * 96.0 / 72.0));
}
void TFont::SetHeight(int height) {
    // The sign is dropped, so 11 and -11 both give 8 points (8.25 rounded).
    size_ = static_cast<int>(std::lround(std::abs(height) * 72.0 / 96.0));
    Changed();
}
void TFont::SetColor(TColor color) {
    color_ = color;
    Changed();
}
void TFont::SetStyle(TFontStyles style) {
    style_ = style;
    Changed();
}
void TFont::SetPitch(TFontPitch pitch) {
    pitch_ = pitch;
    Changed();
}

// Maps the design's Windows faces to host fonts; a face not in the table is passed on under its
// own name.
std::string TFont::HostFace(const std::string& face) {
    static const struct {
        const char* design;
        const char* host;
    } map[] = {{"MS Sans Serif", "Liberation Sans"},    {"Arial", "Liberation Sans"},
               {"System", "Liberation Sans"},           {"Helvetica", "Liberation Sans"},
               {"Times New Roman", "Liberation Serif"}, {"MS Serif", "Liberation Serif"},
               {"Courier New", "Liberation Mono"},      {"Courier", "Liberation Mono"}};
    for (auto& m : map)
        if (SameText(face, m.design)) return m.host;
    return face;
}

QFont vcl_detail::Access::Font(const TFont& font) {
    QFont f(AnsiToQString(TFont::HostFace(font.name_)));
    // Pixel size from points at 96 dpi, so that layouts keep their design sizes.
    f.setPixelSize(std::max(1, -font.Height()));
    f.setBold(font.style_ & fsBold);
    f.setItalic(font.style_ & fsItalic);
    f.setUnderline(font.style_ & fsUnderline);
    f.setStrikeOut(font.style_ & fsStrikeOut);
    if (font.pitch_ == fpFixed) f.setFixedPitch(true);
    return f;
}

void vcl_detail::Access::SetFont(TFont& font, const QFont& f) {
    font.name_ = QStringToAnsi(f.family());
    // A Qt font set in points reports a pixel size of -1, so its point size is used instead.
    // Colour and pitch keep their old values, as only the name, size and style are taken over.
    if (f.pixelSize() > 0)
        font.size_ = static_cast<int>(std::lround(f.pixelSize() * 72.0 / 96.0));
    else
        font.size_ = static_cast<int>(std::lround(f.pointSizeF()));
    font.style_ = (f.bold() ? unsigned(fsBold) : 0u) | (f.italic() ? unsigned(fsItalic) : 0u) |
                  (f.underline() ? unsigned(fsUnderline) : 0u) |
                  (f.strikeOut() ? unsigned(fsStrikeOut) : 0u);
    font.Changed();
}

// --- TCanvas ---

TCanvas::TCanvas() : target_(std::make_unique<vcl_detail::PaintTarget>()) {}
TCanvas::~TCanvas() = default;

namespace {
// A painter for one drawing call when none is active (drawing on a bitmap).
class PainterScope {
public:
    // The active painter comes first because Qt allows only one painter on a device at a time. A
    // borrowed painter stays open for its owner, while own_ ends with this scope. With neither
    // painter nor device the scope tests false, and callers skip drawing.
    PainterScope(QPainter* active, QPaintDevice* device) : painter_(active) {
        if (!painter_ && device) {
            own_.begin(device);
            painter_ = &own_;
        }
    }
    QPainter* operator->() { return painter_; }
    explicit operator bool() const { return painter_ && painter_->isActive(); }

private:
    QPainter own_;
    QPainter* painter_;
};
} // namespace

// On a printer page the font's points are taken at the printer's resolution; screens and bitmaps
// keep the design's 96 dpi sizes.
QFont vcl_detail::Access::DeviceFont(const TCanvas& canvas) {
    // A 10 point font is 13 pixels high on screen, but 83 on a page of 600 dpi.
    QFont f = QtFontOf(canvas.font_);
    if (QPaintDevice* device = canvas.target_->device; dynamic_cast<QPagedPaintDevice*>(device))
        f.setPixelSize(std::max(
            1, static_cast<int>(std::lround(canvas.font_.Size() * device->logicalDpiY() / 72.0))));
    return f;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    PainterScope p(target_->painter, target_->device);
    if (!p) return;
    p->setFont(DeviceFontOf(*this));
    p->setPen(ToQColor(font_.Color()));
    QFontMetrics fm(DeviceFontOf(*this), target_->device);
    // Qt places text by its baseline, so the ascent is added to make y the top of the text.
    p->drawText(QPoint(x, y + fm.ascent()), AnsiToQString(text));
    // The pen moves to the end of the text, where a following LineTo starts.
    penPos_ = Point(x + fm.horizontalAdvance(AnsiToQString(text)), y);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    PainterScope p(target_->painter, target_->device);
    if (!p) return;
    // The painter may be borrowed, so the clip, font and pen set here must be undone by the
    // restore below.
    p->save();
    p->setClipRect(QRect(r.Left, r.Top, r.Width(), r.Height()));
    // The brush fills the whole rectangle, however little of it the text covers.
    p->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(brush_.Color));
    p->setFont(DeviceFontOf(*this));
    p->setPen(ToQColor(font_.Color()));
    QFontMetrics fm(DeviceFontOf(*this), target_->device);
    p->drawText(QPoint(x, y + fm.ascent()), AnsiToQString(text));
    p->restore();
}

int TCanvas::TextWidth(const std::string& text) {
    QFontMetrics fm(DeviceFontOf(*this), target_->device);
    return fm.horizontalAdvance(AnsiToQString(text));
}

// The height depends on the font alone, so an empty text gives the same result as a long one.
int TCanvas::TextHeight(const std::string&) {
    QFontMetrics fm(DeviceFontOf(*this), target_->device);
    return fm.height();
}

void TCanvas::FillRect(const TRect& r) {
    PainterScope p(target_->painter, target_->device);
    if (p) p->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(brush_.Color));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    PainterScope p(target_->painter, target_->device);
    if (!p) return;
    p->setPen(QPen(ToQColor(pen_.Color), pen_.Width));
    p->setBrush(ToQColor(brush_.Color));
    // The right and bottom edges are exclusive. With a pen one pixel wide, corners 0,0 and 10,10
    // pass a size of 9, and the outline covers pixels 0 to 9.
    p->drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = Point(x, y);
}

void TCanvas::LineTo(int x, int y) {
    PainterScope p(target_->painter, target_->device);
    if (p) {
        p->setPen(QPen(ToQColor(pen_.Color), pen_.Width));
        p->drawLine(penPos_.X, penPos_.Y, x, y);
    }
    // The position moves even when there is nothing to draw on, so later lines still start from
    // the right point.
    penPos_ = Point(x, y);
}

void TCanvas::Draw(int x, int y, const TGraphic& g) {
    PainterScope p(target_->painter, target_->device);
    if (p && !g.Empty()) p->drawImage(QPoint(x, y), ImageOf(g));
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic& g) {
    PainterScope p(target_->painter, target_->device);
    if (p && !g.Empty()) p->drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), ImageOf(g));
}

// --- TBitmap ---

struct TBitmap::Impl {
    QImage image;
    // Holds a bare pointer to the image above as its device; being declared after it, the canvas
    // is destroyed first.
    TCanvas canvas;
    // The size asked for: a width set while the height is still 0 (or the reverse) is kept.
    int width = 0;
    int height = 0;
};

namespace {
// Keeps the old pixels at the top left, cuts off what no longer fits and leaves new area white. A
// width or height of 0 yields a null image, which is why painting is guarded.
QImage ResizedImage(const QImage& old, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    if (!old.isNull() && !img.isNull()) QPainter(&img).drawImage(0, 0, old);
    return img;
}
} // namespace

TBitmap::TBitmap() : d_(std::make_unique<Impl>()) {}
// QImage shares its pixels until one side writes, so the copy is cheap. The new canvas has no
// device yet; Canvas() sets it on first use.
TBitmap::TBitmap(const TBitmap& other) : TGraphic(), d_(std::make_unique<Impl>()) {
    d_->image = other.d_->image;
    d_->width = other.d_->width;
    d_->height = other.d_->height;
}
TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) SetImageOf(*this, other.d_->image);
    return *this;
}
TBitmap::~TBitmap() = default;

bool TBitmap::Empty() const {
    return d_->image.isNull();
}
int TBitmap::Width() const {
    return d_->image.width();
}
int TBitmap::Height() const {
    return d_->image.height();
}

// The stored height is read first and both sizes are written back last, because SetImageOf
// overwrites them with the image's own. On a new bitmap, a width of 20 gives a null image but is
// remembered, so a height of 10 then makes it 20 by 10.
void TBitmap::SetWidth(int w) {
    int h = d_->height;
    w = std::max(0, w);
    SetImageOf(*this, ResizedImage(d_->image, w, h));
    d_->width = w;
    d_->height = h;
}

void TBitmap::SetHeight(int h) {
    int w = d_->width;
    h = std::max(0, h);
    SetImageOf(*this, ResizedImage(d_->image, w, h));
    d_->width = w;
    d_->height = h;
}

QImage vcl_detail::Access::Image(const TGraphic& graphic) {
    // Bitmaps are the only pictures there are.
    const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic);
    return bitmap ? bitmap->d_->image : QImage();
}

void vcl_detail::Access::SetImage(TBitmap& bitmap, const QImage& image) {
    TBitmap::Impl& d = *bitmap.d_;
    d.image = image;
    d.width = image.width();
    d.height = image.height();
    // A null image leaves the canvas without a device, so drawing on it does nothing.
    SetDeviceOf(d.canvas, d.image.isNull() ? nullptr : &d.image);
    if (bitmap.OnChange) bitmap.OnChange(&bitmap);
}

void TBitmap::Clear() {
    SetImageOf(*this, QImage());
}

TCanvas& TBitmap::Canvas() {
    // Set on each call, since a copy-constructed bitmap has an image its canvas has not been told
    // about.
    SetDeviceOf(d_->canvas, d_->image.isNull() ? nullptr : &d_->image);
    return d_->canvas;
}

void TBitmap::LoadFromStream(TStream& stream) {
    // Takes everything from the current position to the end of the stream as the bitmap; a
    // position past the end counts as no data.
    std::string data(static_cast<size_t>(std::max<long>(0, stream.Size() - stream.Position())),
                     '\0');
    stream.ReadBuffer(data.data(), static_cast<long>(data.size()));
    QImage img;
    // Decoding goes into a local image, so on invalid data the bitmap keeps its old picture,
    // though the stream has already been read.
    if (!bmp::Decode(data, img)) throw EInvalidGraphic("Bitmap image is not valid");
    SetImageOf(*this, img);
}

void TBitmap::SaveToStream(TStream& stream) const {
    const std::string bytes = bmp::Encode(d_->image);
    stream.WriteBuffer(bytes.data(), static_cast<long>(bytes.size()));
}

void TBitmap::LoadFromFile(const std::string& fileName) {
    // Other programs may read the file while it is loading, but not write to it.
    TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(f);
}

void TBitmap::SaveToFile(const std::string& fileName) const {
    // An existing file of this name is replaced.
    TFileStream f(fileName, fmCreate);
    SaveToStream(f);
}
