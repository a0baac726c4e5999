#pragma once
// The outline control: the tree of TOutlineModel shown as a list of rows, one per shown item,
// each with its level's indentation, its picture (open folder, closed folder, leaf) and its
// text. Only the rows in view are drawn, so a tree of any size costs the same to show.

#include "vcl/controls.h"
#include "vcl/graphics.h"
#include "vcl/outline_model.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

enum TOutlineType { otStandard, otOwnerDraw };
enum TOutlineOption : unsigned { ooDrawTreeRoot = 1, ooDrawFocusRect = 2, ooStretchBitmaps = 4 };
using TOutlineOptions = unsigned;

struct TOutlineDrawState {
    bool Selected = false;
    bool Focused = false; // the outline has the keyboard focus
};
// Index is the item index of the row to draw; Rect is the whole row in client coordinates.
using TOutlineDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, TRect Rect, TOutlineDrawState State)>;

class TOutline : public TCustomControl, public TOutlineModel {
public:
    explicit TOutline(TComponent* AOwner);
    ~TOutline() override;

    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    TOutlineType Style() const { return style_; }
    void SetStyle(TOutlineType style);
    TOutlineOptions Options() const { return options_; }
    void SetOptions(TOutlineOptions options);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TBitmap& PictureOpen() { return pictureOpen_; }
    TBitmap& PictureClosed() { return pictureClosed_; }
    TBitmap& PictureLeaf() { return pictureLeaf_; }

    // The item whose row lies under a point of the client area; 0 below the last row.
    int GetItem(int X, int Y);
    // The row of a shown item in client coordinates (empty for a hidden item).
    TRect ItemRect(int index);
    // The item in the first row in view.
    int TopItem();
    void SetTopItem(int index);

    // The text form in a file, by its DOS name (EFOpenError, EFCreateError, EOutlineError).
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);

    TOutlineDrawItemEvent OnDrawItem;

protected:
    void SelectedRowChanged() override;
    void ItemsChanged() override;
    void ItemTextChanged() override;
    bool WidgetEvent(vcl_detail::NativeEvent event) override;
    void Paint() override;
    void FontChanged() override;

private:
    friend class OutlineWidget;
    class OutlineWidget* View() const;
    const std::vector<int>& Rows();
    int RowOf(int index);
    int PageRows() const;
    void ScrollInView(int row);
    void UpdateScrollBar();
    int RowsTop() const;
    int ItemLeft(int level) const;
    void PaintRow(int index, const TRect& rect);
    void PaintStandardRow(int index, const TRect& rect, TOutlineDrawState state);
    void PaintTreeLines(const TOutlineNode& node, const TRect& rect);
    bool MousePress(int x, int y);
    void DoubleClicked(int x, int y);
    bool NavigationKey(int qtKey);

    int itemHeight_ = 16;
    TOutlineType style_ = otStandard;
    TOutlineOptions options_ = ooDrawTreeRoot | ooDrawFocusRect;
    TBorderStyle borderStyle_ = bsSingle;
    TBitmap pictureOpen_;
    TBitmap pictureClosed_;
    TBitmap pictureLeaf_;
    std::vector<int> rows_; // item index of every shown row, rebuilt after a change
    uint64_t rowsShape_ = ~uint64_t{0}; // the model's shape version rows_ was listed at
    bool layoutPending_ = false;
    int topRow_ = 0;
};
