#include "knowledge_base/forms/outlinecopy.h"

#include "knowledge_base/forms/glyphs.h"
#include "knowledge_base/forms/main.h"

#include "components/helpers.h"

#include "vcl/graphics.h"
#include "vcl/outline.h"
#include "vcl/sysutils.h"

void LoadMainOutlineText(const std::function<void(const std::string& fileName)>& load) {
    const std::string temp = MakeTempFileName("VKR");
    try {
        frmMain->Outline->SaveToFile(temp);
        load(temp);
    } catch (...) {
        DeleteFile(temp);
        throw;
    }
    DeleteFile(temp);
}

namespace {

void DrawFolderRow(TOutline& outline, const TBitmap& picture, int index, const TRect& rect,
                   bool selected) {
    TCanvas& canvas = outline.Canvas();
    const TOutlineNode& node = outline.Items(index);
    canvas.Brush().Color = clWindow;
    canvas.FillRect(rect);
    int x = rect.Left + 4 + (node.Level() - 1) * 16;
    canvas.Draw(x, rect.Top + (rect.Height() - picture.Height()) / 2, picture);
    x += picture.Width() + 4;
    const TRect textRect =
        Rect(x - 2, rect.Top, x + 2 + canvas.TextWidth(node.Text()), rect.Bottom);
    canvas.Brush().Color = selected ? clHighlight : clWindow;
    canvas.Font().SetColor(selected ? clHighlightText : clWindowText);
    canvas.TextRect(textRect, x, rect.Top + (rect.Height() - canvas.TextHeight("Ag")) / 2,
                    node.Text());
}

} // namespace

void DrawRowsAsFolders(TOutline& outline) {
    outline.SetStyle(otOwnerDraw);
    outline.OnDrawItem = [&outline, picture = MakeGlyph(GlyphKind::FolderPicture)](
                             TWinControl*, int index, TRect rect, TOutlineDrawState state) {
        DrawFolderRow(outline, picture, index, rect, state.Selected);
    };
}

void CopyMainOutlineFolders(TOutline& target) {
    LoadMainOutlineText([&target](const std::string& fileName) { target.LoadFromFile(fileName); });
    target.BeginUpdate();
    for (int32_t j = 1; j <= target.ItemCount();) {
        if (target.Items(j).HasItems())
            ++j;
        else
            target.Delete(j);
    }
    target.EndUpdate();
}
