/*
 * Implements component ownership, string lists and byte streams. A component deletes what it owns
 * and, before it goes, tells the components linked to it through freeNotifies_. TStrings builds
 * its text, name=value and file operations on a few basic calls such as Insert, Delete and
 * Strings; TStringList supplies these over ItemStore, which keeps the items in blocks so that one
 * insert moves little data. Inserting and deleting there run in a fixed order: Changing, a hook,
 * the edit, a second hook, Changed. Streams rest on Read, Write and Seek, done with DOS-style file
 * calls in TFileStream and with a byte buffer in TMemoryStream.
 */
#include "vcl/classes.h"

#include "win16/files.h"

#include <algorithm>
#include <cstring>

// --- TComponent ---

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Linked components are told first and the owner last. Derived parts are already destroyed
    // when this body runs, so a receiver notified from here may use the pointer only as a
    // TComponent.
    NotifyFreeing();
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) != freeNotifies_.end())
        return;
    // The link is entered on both sides, so whichever component goes first can take itself out of
    // the other's list. As both lists stay in step, checking one for duplicates is enough.
    freeNotifies_.push_back(component);
    component->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    auto forget = [](std::vector<TComponent*>& list, TComponent* c) {
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
    };
    forget(freeNotifies_, component);
    if (component) forget(component->freeNotifies_, this);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::NotifyFreeing() {
    destroying_ = true;
    // The link is cut before Notification runs and the list is looked at afresh on each turn,
    // because that call may add or remove links. A second call to NotifyFreeing finds the list
    // empty and does nothing.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        RemoveFreeNotification(other);
        other->Notification(this, opRemove);
    }
}

void TComponent::DestroyComponents() {
    // Deletes the last inserted component first. It is taken off the list with owner_ cleared
    // before the delete, so its destructor does not come back to RemoveComponent. The loop keeps
    // no iterator, so a child may delete a sibling on its way out.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        last->owner_ = nullptr;
        delete last;
    }
}

void TComponent::InsertComponent(TComponent* component) {
    // A component has one owner at a time; left in the old list, it would be deleted twice. The
    // pointer must not be null.
    if (component->owner_) component->owner_->RemoveComponent(component);
    component->owner_ = this;
    components_.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) components_.erase(it);
    // Gives up ownership without deleting the component.
    component->owner_ = nullptr;
}

// Looks only at directly owned components. An empty name matches nothing, so unnamed components
// are not found by it.
TComponent* TComponent::FindComponent(const std::string& name) const {
    for (TComponent* c : components_)
        if (!name.empty() && SameText(c->Name(), name)) return c;
    return nullptr;
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    auto& list = owner_->components_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// --- TStrings ---

// Folding to lower case puts the punctuation between "Z" and "a" ("_", "[", "^") before the
// letters, as the system's list box sorts them.
int ListBoxCompare(const std::string& a, const std::string& b) {
    // Folds only A to Z and compares bytes as unsigned, so characters above 127 sort after the
    // ASCII ones. "_" (95) comes before "a" (97) and therefore before "A" as well.
    auto fold = [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
    };
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int d = fold(a[i]) - fold(b[i]);
        if (d != 0) return d;
    }
    // When one string begins with the other, the shorter comes first.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int TStrings::Add(const std::string& s) {
    Insert(Count(), s);
    return Count() - 1;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
    int i = Add(s);
    // The index from Add need not be the last one in a sorted list. With dupIgnore it is that of
    // the item already there, whose object is then replaced.
    if (i >= 0) SetObjects(i, object);
    return i;
}

int TStrings::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Strings(i), s)) return i;
    return -1;
}

int TStrings::IndexOfObject(TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == object) return i;
    return -1;
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
    Insert(index, s);
    SetObjects(index, object);
}

// Copies the strings and the object pointers; the objects themselves are shared.
void TStrings::AddStrings(const TStrings& strings) {
    BeginUpdate();
    for (int i = 0; i < strings.Count(); ++i)
        AddObject(strings.Strings(i), strings.Objects(i));
    EndUpdate();
}

void TStrings::Assign(const TStrings& source) {
    // Clearing first would lose the strings if the source were this list.
    if (&source == this) return;
    BeginUpdate();
    Clear();
    AddStrings(source);
    EndUpdate();
}

void TStrings::Exchange(int a, int b) {
    std::string sa = Strings(a);
    TObject* oa = Objects(a);
    // A sorted TStringList throws here, before anything has changed.
    SetStrings(a, Strings(b));
    SetObjects(a, Objects(b));
    SetStrings(b, sa);
    SetObjects(b, oa);
}

void TStrings::Move(int from, int to) {
    if (from == to) return;
    std::string s = Strings(from);
    TObject* o = Objects(from);
    Delete(from);
    // The target counts after the removal: moving 0 to 2 in A, B, C gives B, C, A.
    InsertObject(to, s, o);
}

bool TStrings::Equals(const TStrings& other) const {
    if (Count() != other.Count()) return false;
    // Compares the text exactly, unlike IndexOf, and leaves the objects out.
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) != other.Strings(i)) return false;
    return true;
}

std::string TStrings::Text() const {
    std::string out;
    // The last line gets a line end too, and SplitLines adds no empty line for it, so SetText
    // restores the same strings if none of them holds a line break.
    for (int i = 0; i < Count(); ++i) {
        out += Strings(i);
        out += "\r\n";
    }
    return out;
}

namespace {
// Splits at CR LF, CR or LF; a final line end makes no extra empty line.
std::vector<std::string> SplitLines(const char* p, const char* end) {
    std::vector<std::string> lines;
    while (p < end) {
        const char* start = p;
        while (p < end && *p != '\r' && *p != '\n')
            ++p;
        // The text a, CR LF, CR LF, b gives three lines with an empty one in the middle; empty
        // text gives none.
        lines.emplace_back(start, p);
        if (p < end && *p == '\r') {
            ++p;
            if (p < end && *p == '\n') ++p;
        } else if (p < end) {
            ++p;
        }
    }
    return lines;
}
} // namespace

void TStrings::SetText(const std::string& text) {
    BeginUpdate();
    Clear();
    for (auto& line : SplitLines(text.data(), text.data() + text.size()))
        Add(line);
    EndUpdate();
}

std::string TStrings::CommaText() const {
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        if (i) out += ',';
        std::string s = Strings(i);
        // Quotes mark an empty string and protect separators: the strings a b, an empty one and c
        // give "a b","",c. A quote inside a quoted string is doubled.
        bool quote = s.empty() || s.find_first_of(" ,\"") != std::string::npos;
        if (!quote) {
            out += s;
            continue;
        }
        out += '"';
        for (char c : s) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

std::string TStrings::Names(int index) const {
    std::string s = Strings(index);
    size_t p = s.find('=');
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

int TStrings::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        std::string s = Strings(i);
        size_t p = s.find('=');
        if (p != std::string::npos && SameText(s.substr(0, p), name)) return i;
    }
    return -1;
}

std::string TStrings::Values(const std::string& name) const {
    int i = IndexOfName(name);
    // Cuts at the first "=", so a=b=c gives b=c for the name a. A missing name and an empty value
    // both return an empty string.
    return i < 0 ? std::string() : Strings(i).substr(Strings(i).find('=') + 1);
}

void TStrings::SetValues(const std::string& name, const std::string& value) {
    int i = IndexOfName(name);
    // An empty value removes the entry. Replacing an existing value uses SetStrings, which throws
    // in a sorted TStringList, while adding a new one works there.
    if (value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i < 0) {
        Add(name + "=" + value);
    } else {
        SetStrings(i, name + "=" + value);
    }
}

void TStrings::SaveToStream(TStream& stream) const {
    std::string text = Text();
    stream.WriteBuffer(text.data(), static_cast<long>(text.size()));
}

void TStrings::LoadFromStream(TStream& stream) {
    std::string data;
    char buf[65536];
    long n;
    while ((n = stream.Read(buf, sizeof buf)) > 0)
        data.append(buf, static_cast<size_t>(n));
    // 0x1A is the DOS end-of-file mark; the text stops at the first one.
    size_t eof = data.find('\x1A');
    if (eof != std::string::npos) data.resize(eof);
    SetText(data);
}

void TStrings::SaveToFile(const std::string& fileName) const {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

void TStrings::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

// --- TStringList ---

TStringList::TStringList(const TStringList& other)
    : TStrings(), items_(other.items_), sorted_(other.sorted_), duplicates_(other.duplicates_) {}

TStringList& TStringList::operator=(const TStringList& other) {
    if (this != &other) {
        // With sorting off, Assign appends in the source's order and makes no duplicate check. The
        // items then already have the right order, so the flag is copied directly instead of
        // sorting again through SetSorted.
        sorted_ = false;
        Assign(other);
        sorted_ = other.sorted_;
        duplicates_ = other.duplicates_;
    }
    return *this;
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EStringListError("List index out of bounds");
}

std::string TStringList::Strings(int index) const {
    CheckIndex(index);
    return items_.at(static_cast<size_t>(index)).text;
}

void TStringList::SetStrings(int index, const std::string& s) {
    // A new text in place could break the order that the binary search in Find needs.
    if (sorted_) throw EStringListError("Operation not allowed on sorted string list");
    CheckIndex(index);
    Changing();
    items_.at(static_cast<size_t>(index)).text = s;
    ItemChanged(index);
    Changed();
}

TObject* TStringList::Objects(int index) const {
    CheckIndex(index);
    return items_.at(static_cast<size_t>(index)).object;
}

void TStringList::SetObjects(int index, TObject* object) {
    CheckIndex(index);
    // Allowed in a sorted list, as objects play no part in the order. No change event fires for
    // it.
    items_.at(static_cast<size_t>(index)).object = object;
}

void TStringList::RawInsert(int index, const std::string& s, TObject* object) {
    Changing();
    // This hook sees the list without the new item, AfterInsert sees it with the item. The index
    // has been checked or computed by the caller.
    BeforeInsert(index);
    items_.insert(static_cast<size_t>(index), Item{s, object});
    AfterInsert(index);
    Changed();
}

void TStringList::Insert(int index, const std::string& s) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted string list");
    if (index < 0 || index > Count()) throw EStringListError("List index out of bounds");
    RawInsert(index, s, nullptr);
}

int TStringList::InsertSortedPosition(const std::string& s) const {
    // After every equal item, so that ties keep the order they were added in.
    return static_cast<int>(items_.bound(s, true));
}

int TStringList::Add(const std::string& s) {
    if (!sorted_) {
        RawInsert(Count(), s, nullptr);
        return Count() - 1;
    }
    int found;
    // Only sorted lists look for duplicates, since Find needs the order. Equality is that of
    // ListBoxCompare, so "OK" and "ok" count as the same.
    if (duplicates_ != dupAccept && Find(s, found)) {
        if (duplicates_ == dupIgnore) return found;
        throw EStringListError("String list does not allow duplicates");
    }
    int index = InsertSortedPosition(s);
    RawInsert(index, s, nullptr);
    return index;
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    BeforeDelete(index);
    items_.erase(static_cast<size_t>(index));
    AfterDelete(index);
    Changed();
}

void TStringList::Clear() {
    if (items_.empty()) return;
    Changing();
    BeforeReset();
    items_.clear();
    AfterReset();
    Changed();
}

bool TStringList::Find(const std::string& s, int& index) const {
    // On a hit index is the first of the equal items, on a miss the place where s would go. The
    // list must be in ListBoxCompare order.
    size_t i = items_.bound(s, false);
    index = static_cast<int>(i);
    return i < items_.size() && ListBoxCompare(items_.at(i).text, s) == 0;
}

int TStringList::IndexOf(const std::string& s) const {
    if (!sorted_) return TStrings::IndexOf(s);
    int index;
    return Find(s, index) ? index : -1;
}

void TStringList::Sort() {
    Changing();
    BeforeReset();
    // The list is empty from here until assign. The stable sort keeps equal strings in their
    // earlier order, as InsertSortedPosition does for added ones.
    std::vector<Item> all = items_.take();
    std::stable_sort(all.begin(), all.end(), [](const Item& a, const Item& b) {
        return ListBoxCompare(a.text, b.text) < 0;
    });
    items_.assign(std::move(all));
    AfterReset();
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    // Sorts before the flag is set, so sorted_ is not true while the items are still out of order.
    // Switching it off leaves the order as it is.
    if (sorted) Sort();
    sorted_ = sorted;
}

void TStringList::EndUpdate() {
    // Only the outermost call reports, and it does so even if nothing changed. A call without a
    // matching BeginUpdate does nothing.
    if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TStringList::Changing() {
    if (updateCount_ == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
    if (updateCount_ == 0 && OnChange) OnChange(this);
}

// --- item store ---

size_t TStringList::ItemStore::locate(size_t& index) const {
    // Returns the block and turns index into the offset within it: with blocks of 3 and 4 items,
    // index 5 becomes block 1, offset 2. The search resumes at the block found last, so walking
    // forward does not rescan the list. Reads update that remembered place too, so two threads
    // must not read one list at the same time without a lock.
    size_t b = 0, start = 0;
    if (lastBlock_ < blocks_.size() && index >= lastStart_) {
        b = lastBlock_;
        start = lastStart_;
    }
    while (b < blocks_.size() && index >= start + blocks_[b].size())
        start += blocks_[b++].size();
    lastBlock_ = b;
    lastStart_ = start;
    index -= start;
    return b;
}

TStringList::Item& TStringList::ItemStore::at(size_t index) const {
    size_t b = locate(index);
    // One lookup serves both reading and writing, hence the cast. The index must be below the item
    // count; it is not checked here.
    return const_cast<Item&>(blocks_[b][index]);
}

void TStringList::ItemStore::insert(size_t index, Item item) {
    if (blocks_.empty()) blocks_.emplace_back();
    size_t offset = index;
    // Appending goes straight to the last block; for index == count_, locate would run past it and
    // return a block that does not exist.
    size_t b = index == count_ ? blocks_.size() - 1 : locate(offset);
    if (index == count_) offset = blocks_[b].size();
    auto& block = blocks_[b];
    block.insert(block.begin() + static_cast<long>(offset), std::move(item));
    ++count_;
    // An oversized block keeps its first kBlock items and the rest becomes a new block right after
    // it. Inserting into blocks_ can move the blocks, so the reference block must not be used from
    // then on.
    if (block.size() > 2 * kBlock) {
        std::vector<Item> tail(std::make_move_iterator(block.begin() + kBlock),
                               std::make_move_iterator(block.end()));
        block.resize(kBlock);
        blocks_.insert(blocks_.begin() + static_cast<long>(b) + 1, std::move(tail));
    }
    // Items after the insertion have shifted, so the remembered start may be wrong; block 0
    // starting at 0 fits any layout.
    lastBlock_ = 0;
    lastStart_ = 0;
}

void TStringList::ItemStore::erase(size_t index) {
    size_t b = locate(index);
    blocks_[b].erase(blocks_[b].begin() + static_cast<long>(index));
    // No empty block may remain, because bound calls back() on the blocks it probes.
    if (blocks_[b].empty()) blocks_.erase(blocks_.begin() + static_cast<long>(b));
    --count_;
    lastBlock_ = 0;
    lastStart_ = 0;
}

void TStringList::ItemStore::clear() {
    blocks_.clear();
    count_ = 0;
    lastBlock_ = 0;
    lastStart_ = 0;
}

size_t TStringList::ItemStore::bound(const std::string& s, bool upper) const {
    // True for items that lie before the bound. In a, b, b, c the lower bound of b is 1 and the
    // upper one is 3.
    auto before = [&](const Item& item) {
        int c = ListBoxCompare(item.text, s);
        return upper ? c <= 0 : c < 0;
    };
    // The first block whose last item is not before s holds the bound.
    size_t lo = 0, hi = blocks_.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (before(blocks_[mid].back()))
            lo = mid + 1;
        else
            hi = mid;
    }
    size_t start = 0;
    for (size_t b = 0; b < lo; ++b)
        start += blocks_[b].size();
    // Every item lies before the bound, or there are none, so it is the item count.
    if (lo == blocks_.size()) return start;
    const auto& block = blocks_[lo];
    auto it = std::partition_point(block.begin(), block.end(), before);
    return start + static_cast<size_t>(it - block.begin());
}

std::vector<TStringList::Item> TStringList::ItemStore::take() {
    std::vector<Item> all;
    all.reserve(count_);
    for (auto& block : blocks_)
        for (auto& item : block)
            all.push_back(std::move(item));
    // The blocks still hold moved-from strings, so they are dropped and the count starts again at
    // 0.
    clear();
    return all;
}

void TStringList::ItemStore::assign(std::vector<Item> items) {
    clear();
    // Fills blocks only to kBlock, half the size at which insert splits them, which leaves room to
    // grow. No items means no blocks, and insert then makes the first one.
    for (size_t i = 0; i < items.size(); i += kBlock) {
        size_t end = std::min(items.size(), i + kBlock);
        blocks_.emplace_back(std::make_move_iterator(items.begin() + static_cast<long>(i)),
                             std::make_move_iterator(items.begin() + static_cast<long>(end)));
    }
    count_ = items.size();
}

// --- streams ---

void TStream::ReadBuffer(void* buffer, long count) {
    // All or nothing, where Read may return fewer bytes. On a throw, the part already read stays
    // in the buffer.
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, long count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

long TStream::Size() {
    // Measures by seeking to the end and then restores the old position.
    long pos = Seek(0, soFromCurrent);
    long size = Seek(0, soFromEnd);
    Seek(pos, soFromBeginning);
    return size;
}

long TStream::CopyFrom(TStream& source, long count) {
    // A count of 0 copies the whole source from its beginning; another count copies from its
    // current position. If the source runs short, ReadBuffer throws after the earlier chunks have
    // been written.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    std::vector<char> buf(65536);
    long left = count;
    while (left > 0) {
        long n = std::min<long>(left, static_cast<long>(buf.size()));
        source.ReadBuffer(buf.data(), n);
        WriteBuffer(buf.data(), n);
        left -= n;
    }
    return count;
}

TFileStream::TFileStream(const std::string& fileName, Word mode) {
    // Compared as a whole value, before the low bits are taken as the access mode. Of other modes
    // only those two bits are passed on.
    if (mode == fmCreate) {
        if (win16::DosCreate(fileName, handle_) != 0)
            throw EFCreateError("Cannot create file " + fileName);
        return;
    }
    unsigned m = (mode & 3) == fmOpenWrite       ? win16::fmOpenWrite
                 : (mode & 3) == fmOpenReadWrite ? win16::fmOpenReadWrite
                                                 : win16::fmOpenRead;
    if (win16::DosOpen(fileName, m, handle_) != 0)
        throw EFOpenError("Cannot open file " + fileName);
}

TFileStream::~TFileStream() {
    if (handle_ >= 0) win16::DosClose(handle_);
}

long TFileStream::Read(void* buffer, long count) {
    uint32_t done = 0;
    // An error counts as 0 bytes read, which a loop like the one in LoadFromStream takes as the
    // end of the data.
    return win16::DosRead(handle_, buffer, static_cast<uint32_t>(count), done) == 0 ? done : 0;
}

long TFileStream::Write(const void* buffer, long count) {
    uint32_t done = 0;
    // The result code is not looked at; a short count in done is what makes WriteBuffer throw.
    win16::DosWrite(handle_, buffer, static_cast<uint32_t>(count), done);
    return static_cast<long>(done);
}

long TFileStream::Seek(long offset, int origin) {
    int64_t pos = -1;
    win16::DosSeek(handle_, offset, origin, pos);
    return static_cast<long>(pos);
}

long TMemoryStream::Read(void* buffer, long count) {
    // Seek can leave the position past the end, which makes the difference negative; max turns
    // that into 0 bytes. With 10 bytes, position 8 and count 5, n is 2.
    long n = std::max<long>(0, std::min<long>(count, static_cast<long>(data_.size()) - position_));
    if (n > 0) std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

long TMemoryStream::Write(const void* buffer, long count) {
    if (count <= 0) return 0;
    // If the position lies past the end, resize fills the gap with zero bytes.
    if (position_ + count > static_cast<long>(data_.size()))
        data_.resize(static_cast<size_t>(position_ + count));
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ += count;
    return count;
}

long TMemoryStream::Seek(long offset, int origin) {
    long base = origin == soFromBeginning ? 0
                : origin == soFromCurrent ? position_
                                          : static_cast<long>(data_.size());
    // Held at 0 or above, but not limited to the size.
    position_ = std::max<long>(0, base + offset);
    return position_;
}

void TMemoryStream::Clear() {
    data_.clear();
    position_ = 0;
}

void TMemoryStream::SetSize(long size) {
    data_.resize(static_cast<size_t>(std::max<long>(0, size)));
    position_ = std::min<long>(position_, static_cast<long>(data_.size()));
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    // Takes the whole source whatever its position, and replaces what was held here.
    stream.SetPosition(0);
    long size = stream.Size();
    data_.resize(static_cast<size_t>(size));
    stream.ReadBuffer(data_.data(), size);
    position_ = 0;
}

void TMemoryStream::SaveToStream(TStream& stream) {
    // Writes all the data regardless of position_, at the target's current position.
    stream.WriteBuffer(data_.data(), static_cast<long>(data_.size()));
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(f);
}

void TMemoryStream::SaveToFile(const std::string& fileName) {
    // The destructor of f closes the file, also when a write throws.
    TFileStream f(fileName, fmCreate);
    SaveToStream(f);
}
