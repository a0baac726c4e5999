#pragma once
// What the five modal dialogs of the setup program share: fixed border with only the system
// menu, centred, MS Sans Serif bold 8 points, the caption, and the picture at the top left.

#include "vcl/buttons.h"

class TForm;
class TImage;
class TLabel;

// Sets up the form and places its picture; the texts go to the right of x = 60.
TImage* SetupNoticeDialog(TForm& form, int clientWidth, int clientHeight);
// A label of the notice text column, wrapping within its width.
TLabel* PlaceNoticeLabel(TForm& form, const char* name, int top, int height);
// A button of a kind (its standard glyph and modal result), 121 by 33 pixels.
TBitBtn* PlaceNoticeButton(TForm& form, const char* name, int left, int top, TBitBtnKind kind);
