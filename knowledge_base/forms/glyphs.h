#pragma once
// The pictures of the main window, the splash window and the about box, drawn in code.

#include "vcl/graphics.h"

enum class GlyphKind {
    Refresh,
    LeftPanel,
    BothPanel,
    RightPanel,
    ExpandAll,
    Collapse,
    ExpandFolders,
    ParentFolder,
    FindKeyword,
    SearchText,
    SearchTextNext,
    AddFolder,
    AddTopic,
    Annex,
    SelectAll,
    Copy,
    Edit,
    First,
    Previous,
    Next,
    Last,
    FolderPicture,
    TopicPicture,
    // The text window's buttons.
    Accept,
    Reject,
    Cut,
    Paste,
    Load,
    Save,
    Print,
    CloseWindow,
};

// The glyph of a tool button (16 x 16, or two images side by side when it has a disabled
// image), or one of the 14 x 14 item pictures.
TBitmap MakeGlyph(GlyphKind kind);
// 2 for the buttons that carry a second image for their disabled state, else 1.
int GlyphImageCount(GlyphKind kind);
// The program's picture of the splash window and the about box, 146 x 113.
TBitmap MakeProgramPicture();
// The program's icon, 32 x 32.
TBitmap MakeProgramIcon();
