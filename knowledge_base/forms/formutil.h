#pragma once
// Building a form's controls in code: owner, parent, name and place in one call.

#include "vcl/controls.h"

template <class T>
T* Place(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width,
         int height) {
    T* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// Own font of a control: face, size and style.
inline void SetOwnFont(TControl& control, const char* face, int size, TFontStyles style) {
    control.SetParentFont(false);
    control.Font().SetName(face);
    control.Font().SetSize(size);
    control.Font().SetStyle(style);
}
