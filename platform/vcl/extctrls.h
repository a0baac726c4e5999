/*
 * Declares controls that paint themselves from stored properties, a timer component, and a group
 * box that makes its own radio buttons from a list of strings. Setters that affect the look or the
 * layout are defined in the source file, where they also trigger the repaint or new layout. The Qt
 * timer class and the group's list class are only declared here, which keeps their details out of
 * the code that uses this header.
 */
#pragma once
// Panels, bevels, images, timers and radio groups.

#include "vcl/controls.h"
#include "vcl/stdctrls.h"

#include <memory>
#include <vector>

namespace vcl_detail {
class Timer;
}

enum TPanelBevel { bvNone, bvLowered, bvRaised };

// By default only the outer bevel is drawn, raised and one pixel wide, so AlignRect lies one pixel
// inside the panel.
class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner);
    void SetCaption(const std::string& caption) override;
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel b);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TRect AlignRect() const override;

protected:
    void Paint() override;

private:
    void Changed();
    TPanelBevel bevelInner_ = bvNone;
    TPanelBevel bevelOuter_ = bvRaised;
    // Shared by both bevels: each one that is not bvNone takes this many pixels from every side.
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
    TAlignment alignment_ = taCenter;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
// Chooses the color drawn first, at the top or left: shadow for bsLowered, highlight for bsRaised.
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape s);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle s);

protected:
    void Paint() override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    // Changes to the picture repaint the image (and resize it with AutoSize).
    TPicture& Picture() { return picture_; }
    void SetPicture(const TPicture& p);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Center() const { return center_; }
    void SetCenter(bool v);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; }

protected:
    void Paint() override;

private:
    // Runs from the bitmap's OnChange and from SetAutoSize.
    void PictureChanged();
    TPicture picture_;
    // When set, Paint ignores center_.
    bool stretch_ = false;
    bool center_ = false;
    bool autoSize_ = false;
    bool transparent_ = false;
};

// A shape-less area its owner paints in OnPaint.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* AOwner);
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    TNotifyEvent OnTimer;
    // As a tick arriving (tests drive timers through this).
    void Tick();

private:
    void Update();
    std::unique_ptr<vcl_detail::Timer> timer_;
    // With these defaults a new timer starts running in its constructor and ticks once a second.
    bool enabled_ = true;
    unsigned interval_ = 1000;
};

class TRadioGroup : public TGroupBox {
public:
    explicit TRadioGroup(TComponent* AOwner);
    ~TRadioGroup() override;
    // Edits through this reference rebuild all the buttons, and the selection stays at its
    // position, not with its text.
    TStrings& Items() { return *items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index); // runs OnClick when it changes, as checking a button does
    int Columns() const { return columns_; }
    void SetColumns(int n);
    // A bad index throws std::out_of_range, a negative one too, since the cast makes it huge. The
    // pointer is valid only until Items next changes, because a rebuild deletes the buttons.
    TRadioButton* Buttons(int index) const { return buttons_.at(static_cast<size_t>(index)); }

protected:
    void Resized() override;

private:
    class GroupItems;
    void Rebuild();
    void Arrange();
    std::unique_ptr<TStringList> items_;
    // Owned by the group and kept in item order, so a button's position here is its item index.
    std::vector<TRadioButton*> buttons_;
    // -1 means that no button is selected.
    int itemIndex_ = -1;
    int columns_ = 1;
    // True while the code itself creates or checks buttons, so that their OnClick handlers do
    // nothing.
    bool rebuilding_ = false;
};
