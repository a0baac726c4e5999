/*
 * Declares the plain values for drawing (points, rectangles, colours, fonts, brushes, pens), the
 * canvas that draws with them and the classes that hold images. A canvas owns its font, brush and
 * pen and hands them out by reference, so a caller sets them first and then calls a drawing
 * method. Images reach the canvas as the abstract graphic class, whose concrete form here is the
 * bitmap; a picture wraps one bitmap and forwards to it. Toolkit objects stay behind
 * forward-declared structs, so this header itself names no toolkit type.
 */
#pragma once
// Colours, fonts, pictures and the drawing surface.

#include "vcl/classes.h"

#include <cstdint>
#include <memory>
#include <string>

// The toolkit's side (fonts, images, painters) is reached through vcl/private/widgets.h.
namespace vcl_detail {
// TFont, TCanvas and TBitmap name this one struct as a friend, which opens their private members
// to it and to no other outside code.
struct Access;
struct PaintTarget;
}

struct TPoint {
    int X = 0;
    int Y = 0;
};

// Right and Bottom lie just outside the area: Left 2 and Right 10 give a width of 8, columns 2 to
// 9. Nothing puts the edges in order, so swapped edges give a negative width or height.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
// Takes four edges, not a corner and a size: Rect(10, 10, 30, 20) is 20 wide and 10 high.
inline TRect Rect(int l, int t, int r, int b) {
    return TRect{l, t, r, b};
}
inline TPoint Point(int x, int y) {
    return TPoint{x, y};
}

// 0x00BBGGRR, or a system colour (0x80000000 | index).
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;
// The OR is done on unsigned numbers, because 0x80000000 does not fit a 32-bit signed integer. The
// cast makes each system colour negative, while plain RGB values stay at zero or above:
// SystemColor(5) has the bits 0x80000005.
constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0x80000000u | unsigned(index));
}
constexpr TColor clScrollBar = SystemColor(0), clBackground = SystemColor(1),
                 clActiveCaption = SystemColor(2), clInactiveCaption = SystemColor(3),
                 clMenu = SystemColor(4), clWindow = SystemColor(5), clWindowFrame = SystemColor(6),
                 clMenuText = SystemColor(7), clWindowText = SystemColor(8),
                 clCaptionText = SystemColor(9), clActiveBorder = SystemColor(10),
                 clInactiveBorder = SystemColor(11), clAppWorkSpace = SystemColor(12),
                 clHighlight = SystemColor(13), clHighlightText = SystemColor(14),
                 clBtnFace = SystemColor(15), clBtnShadow = SystemColor(16),
                 clGrayText = SystemColor(17), clBtnText = SystemColor(18),
                 clInactiveCaptionText = SystemColor(19), clBtnHighlight = SystemColor(20);
// The colour as an RGB value (system colours resolved), 0x00BBGGRR.
TColor ColorToRGB(TColor color);

// One bit per style, so that styles combine with |: bold and italic give 1 | 2 = 3.
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont : public TPersistent {
public:
    TFont();
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);
    void Assign(const TFont& other) { *this = other; }
    bool operator==(const TFont& other) const;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    int Size() const { return size_; } // points
    void SetSize(int size);
    // A point is 1/72 inch, so 8 points come to 8 * 96 / 72, about 10.7 pixels, at 96 dpi.
    int Height() const; // negative pixel height at 96 dpi, as the class library reports it
    void SetHeight(int height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);

    // The installed face that stands for the design's face ("MS Sans Serif" -> Liberation Sans).
    static std::string HostFace(const std::string& face);

    TNotifyEvent OnChange;

private:
    friend struct vcl_detail::Access;
    void Changed();
    std::string name_ = "MS Sans Serif";
    int size_ = 8;
    // A system colour, which has to go through ColorToRGB before its bytes can be read as red,
    // green and blue.
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
    TFontPitch pitch_ = fpDefault;
};

// A plain field with no change notice, unlike the font with its setters.
struct TBrush {
    TColor Color = clWhite;
};
struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

class TGraphic;

// Draws on whatever painter is current (a widget while it paints, a bitmap, a printer page).
class TCanvas : public TPersistent {
public:
    TCanvas();
    // Has its body elsewhere, because the unique_ptr to PaintTarget can be destroyed only where
    // that struct is complete.
    ~TCanvas() override;
    // Refers to the canvas's own font, so assigning to the result copies into the canvas and
    // leaves the source font apart.
    TFont& Font() { return font_; }
    TBrush& Brush() { return brush_; }
    TPen& Pen() { return pen_; }
    void TextOut(int x, int y, const std::string& text);
    void TextRect(const TRect& rect, int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    void FillRect(const TRect& rect);
    void Rectangle(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Draw(int x, int y, const TGraphic& graphic);
    void StretchDraw(const TRect& rect, const TGraphic& graphic);
    TPoint PenPos() const { return penPos_; }

private:
    friend struct vcl_detail::Access;
    void Prepare();
    TFont font_;
    TBrush brush_;
    TPen pen_;
    TPoint penPos_;
    std::unique_ptr<vcl_detail::PaintTarget> target_; // the device being painted and its painter
};

class TGraphic : public TPersistent {
public:
    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void LoadFromFile(const std::string& fileName) = 0; // DOS path
    virtual void SaveToFile(const std::string& fileName) const = 0;
};

// A device-independent bitmap; files are Windows BMP. A file that is not a bitmap raises
// EInvalidGraphic; one that cannot be read raises EFOpenError.
class TBitmap : public TGraphic {
public:
    TBitmap();
    // The unique_ptr member rules out implicit copying, so both copy operations are written by
    // hand.
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap() override;
    bool Empty() const override;
    int Width() const override;
    int Height() const override;
    void SetWidth(int w);
    void SetHeight(int h);
    void LoadFromFile(const std::string& fileName) override;
    void SaveToFile(const std::string& fileName) const override;
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;
    TCanvas& Canvas(); // drawing on the canvas changes the bitmap
    void Assign(const TBitmap& other) { *this = other; }
    void Clear();

    TNotifyEvent OnChange;

private:
    friend struct vcl_detail::Access;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Holds its bitmap by value, so there is a graphic to return even before anything is loaded; ask
// its Empty() whether it has an image. References handed out live as long as the picture.
class TPicture : public TPersistent {
public:
    TBitmap& Bitmap() { return bitmap_; }
    const TBitmap& Bitmap() const { return bitmap_; }
    const TGraphic& Graphic() const { return bitmap_; }
    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    void LoadFromFile(const std::string& fileName) { bitmap_.LoadFromFile(fileName); }
    void SaveToFile(const std::string& fileName) const { bitmap_.SaveToFile(fileName); }
    void Assign(const TPicture& other) { bitmap_ = other.bitmap_; }

private:
    TBitmap bitmap_;
};
