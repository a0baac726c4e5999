#pragma once

// The tree behind TOutline, without any window: items in pre-order numbered from 1, their
// expansion state, the selected item, and the outline's text form.
//
// Item 0 is the hidden root that holds the top-level items; Items(0) gives it, it is never
// shown, saved or counted. An expanded item always has an expanded parent: collapsing an item
// collapses everything below it, and an item inside a collapsed folder cannot be expanded. So
// an item is shown exactly when its parent is expanded (top-level items always are).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum TAttachMode { oaAdd, oaAddChild, oaInsert };

class TOutlineModel;

class TOutlineNode {
public:
    TOutlineNode(const TOutlineNode&) = delete;
    TOutlineNode& operator=(const TOutlineNode&) = delete;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);

    // 1-based pre-order index; 0 for the hidden root.
    int Index() const;
    // 1 for top-level items, 0 for the hidden root.
    int Level() const { return level_; }
    bool HasItems() const { return size_ > 1; }
    // The hidden root for a top-level item; nullptr for the hidden root itself.
    TOutlineNode* Parent() const { return parent_; }

    // Item indexes of children; -1 when there is none.
    int GetFirstChild() const;
    int GetLastChild() const;
    int GetNextChild(int childIndex) const;
    int GetPrevChild(int childIndex) const;

    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    void Expand() { SetExpanded(true); }
    void Collapse() { SetExpanded(false); }
    void FullExpand();
    void FullCollapse() { Collapse(); }
    // Shown when every folder above it is open.
    bool IsVisible() const;

    void MoveTo(int destination, TAttachMode mode);

private:
    friend class TOutlineModel;
    friend class TOutlineLoader;
    TOutlineNode(TOutlineModel* owner, std::string text);

    TOutlineModel* owner_;
    std::string text_;
    TOutlineNode* parent_ = nullptr;
    int level_ = 0;
    int size_ = 1;  // this item and everything below it
    int slot_ = -1; // physical position in the owner's item buffer
    bool expanded_ = false;
};

class TOutlineModel {
public:
    TOutlineModel();
    virtual ~TOutlineModel();
    TOutlineModel(const TOutlineModel&) = delete;
    TOutlineModel& operator=(const TOutlineModel&) = delete;

    int ItemCount() const { return count_; }
    // 0 to ItemCount(); anything else raises EOutlineError.
    // In line: every search of the tree by title goes through it for each item.
    TOutlineNode& Items(int index) {
        return index > 0 && index <= count_ ? *At(index - 1) : *NodeAt(index);
    }
    const TOutlineNode& Items(int index) const {
        return index > 0 && index <= count_ ? *At(index - 1) : *NodeAt(index);
    }

    // Each returns the new item's index. Index 0 stands for the hidden root: Add and AddChild
    // append a top-level item, Insert(0, ...) too. New items are collapsed; texts are cut to
    // 255 characters. Deleting the selected item, or a folder holding it, selects the item just
    // before the deleted ones.
    int Add(int index, const std::string& text);      // last sibling of item index
    int AddChild(int index, const std::string& text); // last child of item index
    int Insert(int index, const std::string& text);   // just before item index, as its sibling
    void Delete(int index);                           // with everything below it
    void Clear();

    void FullExpand();
    void FullCollapse();

    // Reading inside a collapsed folder moves the selection to the nearest shown item above
    // it. Setting 0 selects item 1; setting a hidden item selects its nearest shown ancestor.
    // Whenever the selected row changes, SelectedRowChanged runs.
    int SelectedItem();
    void SetSelectedItem(int index);

    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

    // Grows with every change of the items or of their texts (not of their expansion or of the
    // selection): while it stays the same, SaveToText gives the same text. No two outlines,
    // nor two states of one, ever share a value.
    uint64_t ContentVersion() const { return contentVersion_; }

    // The text form: one line per item in pre-order, a TAB per level below the top, CR LF.
    std::string SaveToText() const;
    // The same into `text`, whose memory is used again: a caller that saves after every
    // change keeps one buffer instead of fresh pages each time.
    void SaveToText(std::string& text) const;
    // Reads the text form from `read` (which fills a buffer and returns the byte count, 0 at
    // the end) through a 4096-byte buffer, every item collapsed, item 1 selected afterwards
    // (SelectedRowChanged runs when that is another row than before). Raises EOutlineError
    // "File load error" or "Line too long"; the items read before the error stay.
    using TReadFunc = std::function<std::size_t(char* buffer, std::size_t size)>;
    void LoadFromReader(const TReadFunc& read);
    void LoadFromText(const std::string& text);

    static constexpr std::size_t LoadBufferSize = 4096;
    static constexpr std::size_t MaxTextLength = 255;

protected:
    // The index of every shown item, in order, in one pass that skips closed folders.
    void ListShown(std::vector<int>& indexes) const;
    // No item that holds others is collapsed: every item is shown.
    bool EveryItemShown() const { return closedFolders_ == 0; }
    // Changes whenever the items or their expansion change, inside an update too: a list of
    // the shown items made at one value holds while it stays.
    uint64_t ShapeVersion() const { return shapeVersion_; }

    // Hooks for the view: the selected row changed (the click event); the items or their
    // expansion changed (outside BeginUpdate/EndUpdate, or when the last EndUpdate closes
    // after such a change); only the text of an item changed, the same items being shown.
    virtual void SelectedRowChanged() {}
    virtual void ItemsChanged() {}
    virtual void ItemTextChanged() {}

private:
    friend class TOutlineNode;
    friend class TOutlineLoader;

    TOutlineNode* At(int pos) const { // 0-based position in pre-order
        const int slot = pos < gapStart_ ? pos : pos + (gapEnd_ - gapStart_);
        return slots_[static_cast<std::size_t>(slot)];
    }
    int PosOf(const TOutlineNode* node) const;
    TOutlineNode* NodeAt(int index) const; // checked, 0 gives the hidden root
    int EndPos(const TOutlineNode* node) const { return PosOf(node) + node->size_; }

    void MoveGapTo(int pos);
    void RotateRun(int from, int count, int to);
    void Reserve(int extra);
    void InsertNode(int pos, TOutlineNode* node);
    std::vector<TOutlineNode*> RemoveRun(int pos, int count);
    void AddToAncestors(TOutlineNode* parent, int delta);
    void SetSubtreeLevels(TOutlineNode* node, int level);
    void SetSubtreeExpanded(TOutlineNode* node, bool expanded);
    int AddNode(TOutlineNode* parent, int pos, const std::string& text);
    void Move(TOutlineNode* node, int destination, TAttachMode mode);
    bool IsInside(const TOutlineNode* node, const TOutlineNode* ancestor) const;
    TOutlineNode* ShownAncestor(TOutlineNode* node) const;
    void Select(TOutlineNode* node);
    void Changed();
    void ContentChanged() {
        contentVersion_ = NewContentVersion();
        Changed();
    }
    void TextChanged() {
        contentVersion_ = NewContentVersion();
        ItemTextChanged();
    }
    static uint64_t NewContentVersion();
    TOutlineNode* NewNode(std::string text);
    void FreeNode(TOutlineNode* node);
    void FreeAllNodes();

    TOutlineNode root_;
    // The items in pre-order, in a gap buffer: runs of edits at one place (deleting every leaf
    // while walking the tree, loading) cost no more than the items they touch plus the
    // distance from the previous edit.
    std::vector<TOutlineNode*> slots_;
    int gapStart_ = 0;
    int gapEnd_ = 0;
    int count_ = 0;
    TOutlineNode* selected_ = nullptr;
    int updateCount_ = 0;
    bool changedWhileUpdating_ = false;
    // Items that hold others and are collapsed: while there is none, every item is shown.
    int closedFolders_ = 0;
    static bool Closed(const TOutlineNode* node) { return node->size_ > 1 && !node->expanded_; }
    uint64_t shapeVersion_ = 0;
    uint64_t contentVersion_ = 0;
    mutable std::size_t lastTextSize_ = 0; // of the last SaveToText, to size the next one
    // Items live in chunks: a load of a large tree then costs one allocation per text at most.
    static constexpr std::size_t ChunkSize = 1024;
    std::vector<void*> chunks_;
    std::size_t chunkUsed_ = ChunkSize;
    std::vector<TOutlineNode*> freeNodes_;
};
