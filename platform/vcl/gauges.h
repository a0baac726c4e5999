/*
 * A gauge control showing how far a value has come between two limits. Range changes and
 * AddProgress pass through SetProgress, so the minimum, progress and maximum stay in order between
 * calls.
 */
#pragma once
// The progress gauge.

#include "vcl/controls.h"

// With gkText no share is filled, which leaves the frame and the percentage.
enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };

class TGauge : public TGraphicControl {
public:
    explicit TGauge(TComponent* AOwner);
    long MinValue() const { return min_; }
    void SetMinValue(long v);
    long MaxValue() const { return max_; }
    void SetMaxValue(long v);
    long Progress() const { return progress_; }
    void SetProgress(long v); // kept between MinValue and MaxValue
    // A negative v steps back; at 95 of 100, adding 10 stops at 100.
    void AddProgress(long v) { SetProgress(progress_ + v); }
    // Whole percent done, rounded down; 0 when the range is empty.
    int PercentDone() const;
    TGaugeKind Kind() const { return kind_; }
    void SetKind(TGaugeKind k);
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor c);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor c);
    bool ShowText() const { return showText_; }
    void SetShowText(bool v);

protected:
    void Paint() override;

private:
    long min_ = 0, max_ = 100, progress_ = 0;
    TGaugeKind kind_ = gkHorizontalBar;
    TColor foreColor_ = clBlack;
    TColor backColor_ = clWhite;
    bool showText_ = true;
};
