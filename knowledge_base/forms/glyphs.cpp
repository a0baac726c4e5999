/*
 * Turns small character maps into the bitmaps used for buttons, item pictures, the splash picture
 * and the program icon. MakeGlyph takes the map that MapOf picks for a GlyphKind and paints it
 * cell by cell, ColorOf translating each letter and a dot leaving the background. Kinds for which
 * GlyphImageCount gives 2 get a second, embossed image to the right of the first. The program
 * picture and icon use no map: they are drawn with canvas rectangles and lines. Each function
 * builds a fresh bitmap and returns it by value, so no drawing state outlives a call.
 */
#include "knowledge_base/forms/glyphs.h"

#include <cstring>
#include <iterator>

namespace {

#include "resources/glyphs/glyphs.inc"

// A view that owns nothing: rows points into one of the constant string arrays, each row ending at
// its zero character, and height is the number of rows.
struct PixelMap {
    const char* const* rows;
    int height;
};

// Takes the array by reference so that N, the row count, is deduced. A map with a row added or
// removed needs no separate height constant.
template <size_t N> PixelMap Map(const char* const (&rows)[N]) {
    return PixelMap{rows, static_cast<int>(N)};
}

// Each enumerator returns from its own case. The return after the switch is reached only by a
// value outside the listed ones, which then gets the Refresh drawing.
PixelMap MapOf(GlyphKind kind) {
    switch (kind) {
    case GlyphKind::Refresh:
        return Map(RefreshMap);
    case GlyphKind::LeftPanel:
        return Map(LeftPanelMap);
    case GlyphKind::BothPanel:
        return Map(BothPanelMap);
    case GlyphKind::RightPanel:
        return Map(RightPanelMap);
    case GlyphKind::ExpandAll:
        return Map(ExpandAllMap);
    case GlyphKind::Collapse:
        return Map(CollapseMap);
    case GlyphKind::ExpandFolders:
        return Map(ExpandFoldersMap);
    case GlyphKind::ParentFolder:
        return Map(ParentFolderMap);
    case GlyphKind::FindKeyword:
        return Map(FindKeywordMap);
    case GlyphKind::SearchText:
        return Map(SearchTextMap);
    case GlyphKind::SearchTextNext:
        return Map(SearchTextNextMap);
    case GlyphKind::AddFolder:
        return Map(AddFolderMap);
    case GlyphKind::AddTopic:
        return Map(AddTopicMap);
    case GlyphKind::Annex:
        return Map(AnnexMap);
    case GlyphKind::SelectAll:
        return Map(SelectAllMap);
    case GlyphKind::Copy:
        return Map(CopyMap);
    case GlyphKind::Edit:
        return Map(EditMap);
    case GlyphKind::First:
        return Map(FirstMap);
    case GlyphKind::Previous:
        return Map(PreviousMap);
    case GlyphKind::Next:
        return Map(NextMap);
    case GlyphKind::Last:
        return Map(LastMap);
    case GlyphKind::FolderPicture:
        return Map(FolderPictureMap);
    case GlyphKind::TopicPicture:
        return Map(TopicPictureMap);
    case GlyphKind::Accept:
        return Map(AcceptMap);
    case GlyphKind::Reject:
        return Map(RejectMap);
    case GlyphKind::Cut:
        return Map(CutMap);
    case GlyphKind::Paste:
        return Map(PasteMap);
    case GlyphKind::Load:
        return Map(LoadMap);
    case GlyphKind::Save:
        return Map(SaveMap);
    case GlyphKind::Print:
        return Map(PrintMap);
    case GlyphKind::CloseWindow:
        return Map(CloseWindowMap);
    }
    return Map(RefreshMap);
}

// The background colour doubles as the transparent colour of a glyph.
constexpr TColor Background = clSilver;
constexpr TColor PictureBackground = 0xF0E0C0; // light blue

// A letter without a case yields the background colour, so it looks empty in the normal image.
// DrawDisabled still treats it as drawn, because that function skips only dots.
TColor ColorOf(char c) {
    switch (c) {
    case 'k':
        return clBlack;
    case 'w':
        return clWhite;
    case 'g':
        return clGray;
    case 'd':
        return 0x404040;
    case 'y':
        return clYellow;
    case 'o':
        return clOlive;
    case 'b':
        return clNavy;
    case 'B':
        return clBlue;
    case 'r':
        return clRed;
    case 'G':
        return clGreen;
    case 'c':
        return clAqua;
    default:
        return Background;
    }
}

// FillRect leaves out the right and bottom edges, so a rectangle one unit wide and high paints a
// single pixel. The canvas brush keeps the new colour afterwards.
void Pixel(TCanvas& canvas, int x, int y, TColor color) {
    canvas.Brush().Color = color;
    canvas.FillRect(Rect(x, y, x + 1, y + 1));
}

// A disabled image: the drawing's shape embossed in white and grey.
void DrawDisabled(TCanvas& canvas, const PixelMap& map, int offset) {
    // The white copy, shifted one pixel right and down, must come before the grey one, so that
    // grey wins where they overlap. With offset 16, a cell at x 3, y 4 gives white at (20, 5) and
    // grey at (19, 4).
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; map.rows[y][x]; ++x)
            if (map.rows[y][x] != '.') Pixel(canvas, offset + x + 1, y + 1, clWhite);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; map.rows[y][x]; ++x)
            if (map.rows[y][x] != '.') Pixel(canvas, offset + x, y, clGray);
}

TBitmap NewBitmap(int width, int height, TColor background) {
    TBitmap bitmap;
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    bitmap.Canvas().Brush().Color = background;
    bitmap.Canvas().FillRect(Rect(0, 0, width, height));
    return bitmap;
}

} // namespace

// MakeGlyph uses this count for the bitmap's width and the button code for its number of glyphs,
// so both agree on how to split the image.
int GlyphImageCount(GlyphKind kind) {
    return kind == GlyphKind::Refresh || kind == GlyphKind::Annex || kind == GlyphKind::Edit ? 2
                                                                                             : 1;
}

TBitmap MakeGlyph(GlyphKind kind) {
    PixelMap map = MapOf(kind);
    // The first row sets the width of the whole glyph, so the rows of a map must be equally long:
    // a longer one would run into the second image. A 16 by 16 map with two images gives a bitmap
    // of 32 by 16.
    int width = static_cast<int>(std::strlen(map.rows[0]));
    int images = GlyphImageCount(kind);
    TBitmap bitmap = NewBitmap(width * images, map.height, Background);
    TCanvas& canvas = bitmap.Canvas();
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; map.rows[y][x]; ++x)
            if (map.rows[y][x] != '.') Pixel(canvas, x, y, ColorOf(map.rows[y][x]));
    if (images == 2) DrawDisabled(canvas, map, width);
    return bitmap;
}

// An open book on a tree of folders: pages, a spine and three small folders.
TBitmap MakeProgramPicture() {
    TBitmap bitmap = NewBitmap(146, 113, PictureBackground);
    TCanvas& c = bitmap.Canvas();
    c.Pen().Color = clNavy;
    c.Pen().Width = 2;
    c.Brush().Color = clWhite;
    c.Rectangle(14, 20, 72, 96);
    c.Rectangle(72, 20, 130, 96);
    c.Pen().Width = 1;
    c.Pen().Color = clGray;
    // Gives eight text lines a page, at y 32, 40 and so on to 88, all above the page's bottom edge
    // at 96.
    for (int y = 32; y < 90; y += 8) {
        c.MoveTo(22, y);
        c.LineTo(66, y);
        c.MoveTo(80, y);
        c.LineTo(124, y);
    }
    c.Pen().Color = clNavy;
    c.Brush().Color = clYellow;
    c.Rectangle(88, 6, 112, 18);
    c.Rectangle(60, 100, 84, 110);
    c.Brush().Color = clMaroon;
    // Painted after both pages because it covers the line where they meet at x 72.
    c.FillRect(Rect(70, 18, 74, 98));
    return bitmap;
}

TBitmap MakeProgramIcon() {
    TBitmap bitmap = NewBitmap(32, 32, PictureBackground);
    TCanvas& c = bitmap.Canvas();
    c.Pen().Color = clNavy;
    c.Brush().Color = clWhite;
    c.Rectangle(3, 6, 16, 27);
    c.Rectangle(16, 6, 29, 27);
    c.Brush().Color = clMaroon;
    c.FillRect(Rect(15, 5, 17, 28));
    c.Brush().Color = clYellow;
    // The bottom edge is excluded, so the yellow shape ends at row 5, directly above the pages,
    // which start at row 6.
    c.Rectangle(20, 1, 28, 6);
    return bitmap;
}
