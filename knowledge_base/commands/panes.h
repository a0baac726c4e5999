#pragma once
// The pane layouts, the splitter and the window geometry of the main window.

#include <cstdint>

class TfrmMain;

struct WindowRect {
    int16_t Left = 0;
    int16_t Top = 0;
    int16_t Width = 0;
    int16_t Height = 0;
};

// The default window: 1/1.3 of the screen's width and 1/1.2 of its height, centred.
WindowRect DefaultWindowRect(int screenWidth, int screenHeight);
// Sets DefaultLeft, DefaultTop, DefaultWidth and DefaultHeight from the screen.
void ComputeDefaultWindowRect();
void ApplyDefaultWindow(TfrmMain& frm);
void ResetOutlineWidth(TfrmMain& frm);

// Width of the outline pane when the splitter bar is dropped at barLeft: at least 40 pixels,
// and at least 40 pixels short of the window's outer width.
int ClampOutlineWidth(int barLeft, int windowWidth);
