#pragma once
// The clipboard: text and bitmaps, shared with the host's other programs.

#include "vcl/classes.h"
#include "vcl/graphics.h"

#include <string>

constexpr Word CF_TEXT = 1;
constexpr Word CF_BITMAP = 2;
constexpr Word CF_DIB = 8;

class TClipboard : public TPersistent {
public:
    // Text as ANSI; characters the clipboard holds outside Windows-1252 read as "?".
    std::string AsText() const;
    void SetAsText(const std::string& text);
    bool HasFormat(Word format) const;
    void Clear();

    // Puts the picture on the clipboard as a bitmap.
    void Assign(const TPicture& picture);
    void Assign(const TBitmap& bitmap);
    // Takes the clipboard's bitmap; EInvalidGraphic when it holds none.
    void AssignTo(TPicture& picture) const;
    void AssignTo(TBitmap& bitmap) const;

    // Kept for the class library's shape: every operation above opens and closes by itself.
    void Open() {}
    void Close() {}
};

// The application's clipboard object.
TClipboard* Clipboard();
