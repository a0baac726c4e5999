#pragma once
// Bitmap buttons and speed buttons.

#include "vcl/stdctrls.h"

#include <algorithm>

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};

// A glyph strip: up to four images side by side (up, disabled, clicked, down).
class TButtonGlyph {
public:
    TBitmap& Glyph() { return glyph_; }
    const TBitmap& Glyph() const { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n) { numGlyphs_ = std::clamp(n, 1, 4); }
    // Sets the strip; the number of images follows from a width that is a multiple of the
    // height, as the class library guesses it.
    void SetGlyph(const TBitmap& bmp);

private:
    TBitmap glyph_;
    int numGlyphs_ = 1;
};

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* AOwner);
    TBitBtnKind Kind() const { return kind_; }
    // A kind sets the standard caption (unless one was given), glyph, modal result and
    // default/cancel role.
    void SetKind(TBitBtnKind kind);
    void SetCaption(const std::string& caption) override;
    TBitmap& Glyph() { return glyph_.Glyph(); }
    void SetGlyph(const TBitmap& bmp);
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int n);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    int Margin() const { return margin_; }
    void SetMargin(int m) { margin_ = m; }
    int Spacing() const { return spacing_; }
    void SetSpacing(int s) { spacing_ = s; }

protected:
    void ButtonClicked() override;

private:
    void UpdateIcon();
    TBitBtnKind kind_ = bkCustom;
    TButtonGlyph glyph_;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool captionSet_ = false;
};

class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    void SetCaption(const std::string& caption) override;
    TBitmap& Glyph() { return glyph_.Glyph(); }
    void SetGlyph(const TBitmap& bmp);
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int n);
    // Buttons of one parent with the same non-zero group index work as radio buttons.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    bool Down() const { return down_; }
    void SetDown(bool v);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v) { allowAllUp_ = v; }
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    int Margin() const { return margin_; }
    void SetMargin(int m) { margin_ = m; }
    int Spacing() const { return spacing_; }
    void SetSpacing(int s) { spacing_ = s; }
    void SetEnabled(bool enabled) override;
    // As the user clicking: a grouped button goes down (or up, when all may be up), then
    // OnClick.
    void Click() override;

private:
    void UpdateLook();
    TButtonGlyph glyph_;
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
};
