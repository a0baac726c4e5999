#pragma once
// A window part whose contents may be larger than itself: scroll bars appear as needed.

#include "vcl/controls.h"

class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* AOwner);

    // The size of the scrolled area; scroll bars show where the box is smaller.
    void SetRange(int width, int height);
    int RangeWidth() const;
    int RangeHeight() const;

protected:
    // Children are placed on the scrolled area.
    vcl_detail::NativeWidget ClientWidget() const override;
};
