/*
 * Keeps a tree as one pre-order list of node pointers, where size_ tells how many positions a
 * node's subtree fills, so a subtree is found, moved or removed as one contiguous run. Adding,
 * moving and deleting turn an index into a node, change the slot buffer, correct size_ along the
 * parent chain together with closedFolders_, and finish in ContentChanged. Expansion changes end
 * in Changed, which tells the view at once or leaves that to the last EndUpdate. The selection is
 * a node pointer, so it survives renumbering, and it is lifted to a shown item when read.
 */
#include "vcl/outline_model.h"

#include "vcl/sysutils.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <numeric>

namespace {

[[noreturn]] void RaiseOutlineError(const char* message) {
    throw EOutlineError(message);
}

std::string ShortString(const std::string& text) {
    return text.size() > TOutlineModel::MaxTextLength ? text.substr(0, TOutlineModel::MaxTextLength)
                                                      : text;
}

} // namespace

// ---- TOutlineNode ----------------------------------------------------------------------------

TOutlineNode::TOutlineNode(TOutlineModel* owner, std::string text)
    : owner_(owner), text_(std::move(text)) {}

// The shape version stays as it is, so a list of shown items remains valid. The text hook runs at
// once, even between BeginUpdate and EndUpdate.
void TOutlineNode::SetText(const std::string& text) {
    text_ = ShortString(text);
    owner_->TextChanged();
}

int TOutlineNode::Index() const {
    return owner_->PosOf(this) + 1;
}

int TOutlineNode::GetFirstChild() const {
    return HasItems() ? Index() + 1 : -1;
}

int TOutlineNode::GetLastChild() const {
    int child = GetFirstChild();
    for (int next = child; next != -1; next = GetNextChild(next))
        child = next;
    return child;
}

int TOutlineNode::GetNextChild(int childIndex) const {
    const TOutlineNode* child = owner_->NodeAt(childIndex);
    if (child->parent_ != this) return -1;
    // Stepping over the child's whole subtree lands on its next sibling. In a folder at index 3
    // with size_ 4, covering 3 to 6, a child at 4 with size_ 2 leads to 6; from there size_ 1
    // gives 7, which is past the end, so the result is -1.
    const int next = childIndex + child->size_;
    return next < Index() + size_ ? next : -1;
}

// Nodes hold no link to the sibling before them, so this walks from the first child and costs more
// the later the child comes.
int TOutlineNode::GetPrevChild(int childIndex) const {
    if (owner_->NodeAt(childIndex)->parent_ != this) return -1;
    int prev = -1;
    for (int c = GetFirstChild(); c != -1 && c != childIndex; c = GetNextChild(c))
        prev = c;
    return prev;
}

bool TOutlineNode::IsVisible() const {
    return parent_ == nullptr || parent_->parent_ == nullptr || parent_->expanded_;
}

void TOutlineNode::SetExpanded(bool expanded) {
    if (parent_ == nullptr) return; // the hidden root is always open
    if (expanded) {
        if (!IsVisible() || expanded_) return;
        // Has to come before the assignment, because Closed reads expanded_. A leaf subtracts 0
        // but still becomes expanded, so children added to it later show at once.
        owner_->closedFolders_ -= TOutlineModel::Closed(this);
        expanded_ = true;
    } else {
        owner_->SetSubtreeExpanded(this, false);
    }
    owner_->Changed();
}

void TOutlineNode::FullExpand() {
    if (parent_ != nullptr && !IsVisible()) return;
    owner_->SetSubtreeExpanded(this, true);
    owner_->Changed();
}

void TOutlineNode::MoveTo(int destination, TAttachMode mode) {
    owner_->Move(this, destination, mode);
}

// ---- TOutlineModel: the item buffer --------------------------------------------------------

TOutlineModel::TOutlineModel() : root_(this, std::string()), contentVersion_(NewContentVersion()) {
    root_.expanded_ = true;
}

uint64_t TOutlineModel::NewContentVersion() {
    // One counter serves all models, and its atomic increment keeps the values distinct across
    // threads too.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

TOutlineModel::~TOutlineModel() {
    FreeAllNodes();
}

namespace {
constexpr std::align_val_t kChunkAlignment{64};
}

// Memory of deleted nodes is used first, then the next place in the newest chunk. chunkUsed_
// starts at ChunkSize, so the first call allocates a chunk.
TOutlineNode* TOutlineModel::NewNode(std::string text) {
    void* memory;
    if (!freeNodes_.empty()) {
        memory = freeNodes_.back();
        freeNodes_.pop_back();
    } else {
        if (chunkUsed_ == ChunkSize) {
            // On cache-line bounds: an item of a line's size is then read whole with one miss,
            // which every pass over a large tree pays for each item.
            chunks_.push_back(::operator new(sizeof(TOutlineNode) * ChunkSize, kChunkAlignment));
            chunkUsed_ = 0;
        }
        memory = static_cast<TOutlineNode*>(chunks_.back()) + chunkUsed_++;
    }
    return new (memory) TOutlineNode(this, std::move(text));
}

void TOutlineModel::FreeNode(TOutlineNode* node) {
    node->~TOutlineNode();
    freeNodes_.push_back(node);
}

// Finds the live nodes through count_ and the gap bounds, so a caller may reset those only
// afterwards. Nodes in freeNodes_ are already destroyed and out of the buffer, so they are not
// destroyed twice.
void TOutlineModel::FreeAllNodes() {
    for (int pos = 0; pos < count_; ++pos)
        At(pos)->~TOutlineNode();
    for (void* chunk : chunks_)
        ::operator delete(chunk, kChunkAlignment);
    chunks_.clear();
    freeNodes_.clear();
    chunkUsed_ = ChunkSize;
}


// The inverse of At: slots behind the gap count less by its width. The root has no slot; its -1
// makes Index give 0 and EndPos give count_, since its size_ includes itself.
int TOutlineModel::PosOf(const TOutlineNode* node) const {
    if (node == &root_) return -1;
    return node->slot_ < gapStart_ ? node->slot_ : node->slot_ - (gapEnd_ - gapStart_);
}

TOutlineNode* TOutlineModel::NodeAt(int index) const {
    if (index < 0 || index > count_) RaiseOutlineError("Invalid outline index");
    return index == 0 ? const_cast<TOutlineNode*>(&root_) : At(index - 1);
}


void TOutlineModel::MoveGapTo(int pos) {
    const int gap = gapEnd_ - gapStart_;
    if (pos < gapStart_) {
        // Runs from the top down because source and target overlap when the distance exceeds the
        // gap. With the gap at slots 5 to 7 and pos 3, slot 4 goes to 7 and 3 to 6, leaving the
        // gap at 3 to 5.
        for (int slot = gapStart_ - 1; slot >= pos; --slot) {
            TOutlineNode* node = slots_[slot];
            slots_[slot + gap] = node;
            node->slot_ = slot + gap;
        }
    } else {
        for (int slot = gapEnd_; slot < pos + gap; ++slot) {
            TOutlineNode* node = slots_[slot];
            slots_[slot - gap] = node;
            node->slot_ = slot - gap;
        }
    }
    gapStart_ = pos;
    gapEnd_ = pos + gap;
}

// Widens the gap in place: nodes before it keep their slots, those behind it move to the end of
// the new buffer. An empty buffer asked for 1 gets 65 slots, and a full one of 65 grows to 130.
void TOutlineModel::Reserve(int extra) {
    if (gapEnd_ - gapStart_ >= extra) return;
    const int capacity = static_cast<int>(slots_.size());
    const int newCapacity = std::max(capacity * 2, count_ + extra + 64);
    const int tail = capacity - gapEnd_;
    std::vector<TOutlineNode*> slots(newCapacity, nullptr);
    std::copy(slots_.begin(), slots_.begin() + gapStart_, slots.begin());
    for (int i = 0; i < tail; ++i) {
        TOutlineNode* node = slots_[gapEnd_ + i];
        slots[newCapacity - tail + i] = node;
        node->slot_ = newCapacity - tail + i;
    }
    slots_.swap(slots);
    gapEnd_ = newCapacity - tail;
}

void TOutlineModel::InsertNode(int pos, TOutlineNode* node) {
    MoveGapTo(pos);
    Reserve(1);
    slots_[gapStart_] = node;
    node->slot_ = gapStart_++;
    ++count_;
}

// The removed nodes are only taken out of the buffer; destroying them and correcting the ancestors
// is left to the caller.
std::vector<TOutlineNode*> TOutlineModel::RemoveRun(int pos, int count) {
    MoveGapTo(pos);
    std::vector<TOutlineNode*> run(slots_.begin() + gapEnd_, slots_.begin() + gapEnd_ + count);
    gapEnd_ += count;
    count_ -= count;
    return run;
}

// A size change can turn a leaf into a folder or back. A collapsed leaf that gains its first child
// goes from size_ 1 to 2 and adds 1 to closedFolders_; losing that child takes it off again.
void TOutlineModel::AddToAncestors(TOutlineNode* parent, int delta) {
    for (; parent != nullptr; parent = parent->parent_) {
        const bool closed = Closed(parent);
        parent->size_ += delta;
        closedFolders_ += Closed(parent) - closed;
    }
}

void TOutlineModel::SetSubtreeLevels(TOutlineNode* node, int level) {
    const int delta = level - node->level_;
    if (delta == 0) return;
    const int end = EndPos(node);
    for (int pos = PosOf(node); pos < end; ++pos)
        At(pos)->level_ += delta;
}

void TOutlineModel::SetSubtreeExpanded(TOutlineNode* node, bool expanded) {
    const int end = EndPos(node);
    // The root's position is -1, so for the root the pass starts at the first item.
    for (int pos = std::max(PosOf(node), 0); pos < end; ++pos) {
        TOutlineNode* item = At(pos);
        if (item->expanded_ == expanded) continue; // an item left as it is is not written
        const bool closed = Closed(item);
        item->expanded_ = expanded;
        closedFolders_ += Closed(item) - closed;
    }
}

// ---- TOutlineModel: operations -------------------------------------------------------------

int TOutlineModel::AddNode(TOutlineNode* parent, int pos, const std::string& text) {
    TOutlineNode* node = NewNode(ShortString(text));
    node->parent_ = parent;
    node->level_ = parent->level_ + 1;
    InsertNode(pos, node);
    AddToAncestors(parent, 1);
    ContentChanged();
    return pos + 1;
}

int TOutlineModel::Add(int index, const std::string& text) {
    TOutlineNode* node = NodeAt(index);
    TOutlineNode* parent = node == &root_ ? &root_ : node->parent_;
    // The end position is taken before the sizes grow. In an empty tree it is -1 + 1 = 0, so the
    // new item gets index 1.
    return AddNode(parent, EndPos(parent), text);
}

int TOutlineModel::AddChild(int index, const std::string& text) {
    TOutlineNode* parent = NodeAt(index);
    return AddNode(parent, EndPos(parent), text);
}

int TOutlineModel::Insert(int index, const std::string& text) {
    TOutlineNode* node = NodeAt(index);
    if (node == &root_) return Add(0, text);
    return AddNode(node->parent_, PosOf(node), text);
}

bool TOutlineModel::IsInside(const TOutlineNode* node, const TOutlineNode* ancestor) const {
    for (; node != nullptr; node = node->parent_)
        if (node == ancestor) return true;
    return false;
}

void TOutlineModel::Delete(int index) {
    if (index == 0) RaiseOutlineError("Invalid outline index");
    TOutlineNode* node = NodeAt(index);
    const int pos = PosOf(node);
    // Asked before the removal, while the parent chain from the selected node up to this one still
    // exists.
    const bool selectionGoes = selected_ != nullptr && IsInside(selected_, node);
    TOutlineNode* parent = node->parent_;
    const std::vector<TOutlineNode*> run = RemoveRun(pos, node->size_);
    AddToAncestors(parent, -static_cast<int>(run.size()));
    for (TOutlineNode* gone : run) {
        // Reads size_ and expanded_, so it must come before the node is destroyed.
        closedFolders_ -= Closed(gone);
        FreeNode(gone);
    }
    // The row above takes the selection, as in a list whose selected line is removed.
    if (selectionGoes) selected_ = pos > 0 ? At(pos - 1) : (count_ > 0 ? At(0) : nullptr);
    ContentChanged();
}

void TOutlineModel::Move(TOutlineNode* node, int destination, TAttachMode mode) {
    if (node == &root_) RaiseOutlineError("Invalid outline index");
    TOutlineNode* dest = NodeAt(destination);
    if (dest == &root_ && mode != oaAddChild) mode = oaAddChild; // top level, last
    if (mode == oaInsert && dest == node) return;
    TOutlineNode* parent = mode == oaAddChild ? dest : dest->parent_;
    // Also rules out a target position inside the moved run, which RotateRun relies on.
    if (IsInside(parent, node)) RaiseOutlineError("Cannot move an item into itself");
    const int from = PosOf(node);
    // Both positions refer to the order before the move, so they are taken before any size_
    // changes.
    const int to = mode == oaInsert ? PosOf(dest) : EndPos(parent);
    AddToAncestors(node->parent_, -node->size_);
    RotateRun(from, node->size_, to);
    node->parent_ = parent;
    AddToAncestors(parent, node->size_);
    SetSubtreeLevels(node, parent->level_ + 1);
    // Under a collapsed parent the moved items must be collapsed too, or the rule that an expanded
    // item has an expanded parent would break.
    if (parent != &root_ && !parent->expanded_) SetSubtreeExpanded(node, false);
    ContentChanged();
}

// Moves the run [from, from + count) to just before position `to` in one pass over the items
// in between, whatever distance the gap was at.
void TOutlineModel::RotateRun(int from, int count, int to) {
    const int lo = std::min(from, to);
    const int hi = std::max(from + count, to);
    // The rotation needs one unbroken stretch of slots, so a gap inside it is first pushed to the
    // nearer end.
    if (gapStart_ > lo && gapStart_ < hi) MoveGapTo(gapStart_ - lo < hi - gapStart_ ? lo : hi);
    const int offset = lo >= gapStart_ ? gapEnd_ - gapStart_ : 0;
    const auto begin = slots_.begin() + lo + offset;
    const auto end = slots_.begin() + hi + offset;
    // Moving a run of 2 from position 1 to before 5 turns A B C D E into A D E B C; moving up, the
    // last count slots come to the front instead.
    std::rotate(begin, to > from ? begin + count : end - count, end);
    for (int slot = lo + offset; slot < hi + offset; ++slot)
        slots_[slot]->slot_ = slot;
}

void TOutlineModel::Clear() {
    FreeAllNodes();
    // The buffer keeps its size: a reload of the same tree then allocates no slots.
    gapStart_ = count_ = 0;
    gapEnd_ = static_cast<int>(slots_.size());
    root_.size_ = 1;
    closedFolders_ = 0;
    selected_ = nullptr;
    ContentChanged();
}

void TOutlineModel::FullExpand() {
    for (int pos = 0; pos < count_; ++pos)
        At(pos)->expanded_ = true;
    closedFolders_ = 0;
    Changed();
}

void TOutlineModel::FullCollapse() {
    closedFolders_ = 0;
    for (int pos = 0; pos < count_; ++pos) {
        TOutlineNode* item = At(pos);
        item->expanded_ = false;
        closedFolders_ += item->size_ > 1;
    }
    Changed();
}

void TOutlineModel::ListShown(std::vector<int>& indexes) const {
    if (EveryItemShown()) { // every item, without reading one
        indexes.resize(static_cast<std::size_t>(count_));
        std::iota(indexes.begin(), indexes.end(), 1);
        return;
    }
    indexes.clear();
    for (int pos = 0; pos < count_;) {
        indexes.push_back(pos + 1);
        const TOutlineNode* node = At(pos);
        // A collapsed folder at position 2 with size_ 4 jumps to position 6; a collapsed leaf has
        // size_ 1 and moves on by one.
        pos += node->expanded_ ? 1 : node->size_;
    }
}

// ---- selection and updates -----------------------------------------------------------------

TOutlineNode* TOutlineModel::ShownAncestor(TOutlineNode* node) const {
    while (!node->IsVisible())
        node = node->parent_;
    return node;
}

// Stores the lifted selection as well as returning its index, without running SelectedRowChanged.
// With nothing selected yet it takes item 1; an empty tree gives 0.
int TOutlineModel::SelectedItem() {
    if (count_ == 0) return 0;
    selected_ = ShownAncestor(selected_ != nullptr ? selected_ : At(0));
    return selected_->Index();
}

void TOutlineModel::SetSelectedItem(int index) {
    if (index == 0 && count_ == 0) return;
    Select(NodeAt(index == 0 ? 1 : index));
}

void TOutlineModel::Select(TOutlineNode* node) {
    // SelectedItem runs first and may change selected_, so the comparison is with the row actually
    // shown as selected before.
    const TOutlineNode* before = SelectedItem() == 0 ? nullptr : selected_;
    selected_ = ShownAncestor(node);
    if (selected_ != before) SelectedRowChanged();
}

void TOutlineModel::BeginUpdate() {
    ++updateCount_;
}

void TOutlineModel::EndUpdate() {
    if (updateCount_ == 0 || --updateCount_ > 0 || !changedWhileUpdating_) return;
    // Cleared before the hook runs, so changes the hook makes in an update of its own are recorded
    // anew.
    changedWhileUpdating_ = false;
    ItemsChanged();
}

void TOutlineModel::Changed() {
    ++shapeVersion_;
    if (updateCount_ == 0)
        ItemsChanged();
    else
        changedWhileUpdating_ = true;
}
