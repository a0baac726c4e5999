#pragma once
// Objects, components, string lists and streams of the class library.

#include "vcl/sysutils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {};

// A component belongs to its owner, which destroys it (in reverse order of creation).
enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& name) { name_ = name; }
    long Tag() const { return tag_; }
    void SetTag(long tag) { tag_ = tag; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
    TComponent* FindComponent(const std::string& name) const; // case-insensitive
    int ComponentIndex() const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    // Free notification: from now on `component` is told (Notification with opRemove) when
    // this one is freed, and this one when `component` is. A component that keeps a pointer
    // to another asks for it, so that the pointer never outlives what it points to.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);
    // True once the component has begun to go.
    bool Destroying() const { return destroying_; }

protected:
    void DestroyComponents();
    // A component that this one asked about is going: forget every pointer to it.
    virtual void Notification(TComponent* component, TOperation operation);
    // Tells those that asked that this component goes. Destructors of classes whose parts a
    // notified component might still reach call it first; ~TComponent calls it in any case.
    void NotifyFreeing();

private:
    std::vector<TComponent*> freeNotifies_;
    bool destroying_ = false;
    TComponent* owner_ = nullptr;
    std::string name_;
    long tag_ = 0;
    std::vector<TComponent*> components_;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Order of a sorted Windows list box: a-z folded, then byte order.
int ListBoxCompare(const std::string& a, const std::string& b);

class TStrings : public TPersistent {
public:
    virtual int Count() const = 0;
    virtual std::string Strings(int index) const = 0;
    virtual void SetStrings(int index, const std::string& s) = 0;
    virtual TObject* Objects(int index) const = 0;
    virtual void SetObjects(int index, TObject* object) = 0;
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int Add(const std::string& s);
    virtual int AddObject(const std::string& s, TObject* object);
    virtual int IndexOf(const std::string& s) const; // without regard to case
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}

    std::string operator[](int index) const { return Strings(index); }
    int IndexOfObject(TObject* object) const;
    void InsertObject(int index, const std::string& s, TObject* object);
    void AddStrings(const TStrings& strings);
    void Assign(const TStrings& source);
    void Exchange(int a, int b);
    void Move(int from, int to);
    bool Equals(const TStrings& other) const;

    // Lines separated by CR LF (each line ends with one); SetText splits at CR LF, CR or LF.
    std::string Text() const;
    virtual void SetText(const std::string& text);
    std::string CommaText() const;
    // name=value lines
    std::string Values(const std::string& name) const;
    void SetValues(const std::string& name, const std::string& value);
    std::string Names(int index) const;
    int IndexOfName(const std::string& name) const;

    // The class library's text form: lines ending CR LF; reading stops at Ctrl-Z.
    void SaveToFile(const std::string& fileName) const;
    void LoadFromFile(const std::string& fileName);
    void SaveToStream(class TStream& stream) const;
    void LoadFromStream(class TStream& stream);
};

class TStringList : public TStrings {
public:
    TStringList() = default;
    TStringList(const TStringList& other);
    TStringList& operator=(const TStringList& other);

    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Strings(int index) const override;
    void SetStrings(int index, const std::string& s) override;
    TObject* Objects(int index) const override;
    void SetObjects(int index, TObject* object) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    int Add(const std::string& s) override;
    int IndexOf(const std::string& s) const override;
    void BeginUpdate() override { ++updateCount_; }
    void EndUpdate() override;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }
    // In a sorted list: the first index whose string equals s (true) or where s would go.
    bool Find(const std::string& s, int& index) const;
    void Sort();

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    // Widget-bound lists mirror their items through these, called around each change.
    virtual void BeforeInsert(int /*index*/) {}
    virtual void AfterInsert(int /*index*/) {}
    virtual void BeforeDelete(int /*index*/) {}
    virtual void AfterDelete(int /*index*/) {}
    virtual void ItemChanged(int /*index*/) {}
    virtual void BeforeReset() {}
    virtual void AfterReset() {}
    void Changing();
    void Changed();
    void CheckIndex(int index) const;

private:
    struct Item {
        std::string text;
        TObject* object = nullptr;
    };
    // Items in blocks of bounded size, so that inserting into a list of 100,000 items moves a
    // few hundred of them, not half the list.
    class ItemStore {
    public:
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        Item& at(size_t index) const;
        void insert(size_t index, Item item);
        void erase(size_t index);
        void clear();
        // First index whose text compares greater than (upper) or not less than (lower) s.
        size_t bound(const std::string& s, bool upper) const;
        std::vector<Item> take();
        void assign(std::vector<Item> items);

    private:
        static constexpr size_t kBlock = 512;
        size_t locate(size_t& index) const;
        std::vector<std::vector<Item>> blocks_;
        size_t count_ = 0;
        mutable size_t lastBlock_ = 0, lastStart_ = 0; // speeds up walks in index order
    };
    int InsertSortedPosition(const std::string& s) const;
    void RawInsert(int index, const std::string& s, TObject* object);

    ItemStore items_;
    bool sorted_ = false;
    TDuplicates duplicates_ = dupAccept;
    int updateCount_ = 0;
};

// --- streams ---
constexpr Word fmCreate = 0xFFFF;
constexpr Word fmOpenRead = 0x0000;
constexpr Word fmOpenWrite = 0x0001;
constexpr Word fmOpenReadWrite = 0x0002;
constexpr Word fmShareCompat = 0x0000;
constexpr Word fmShareExclusive = 0x0010;
constexpr Word fmShareDenyWrite = 0x0020;
constexpr Word fmShareDenyRead = 0x0030;
constexpr Word fmShareDenyNone = 0x0040;

constexpr int soFromBeginning = 0;
constexpr int soFromCurrent = 1;
constexpr int soFromEnd = 2;

class TStream : public TObject {
public:
    virtual long Read(void* buffer, long count) = 0;
    virtual long Write(const void* buffer, long count) = 0;
    virtual long Seek(long offset, int origin) = 0;

    void ReadBuffer(void* buffer, long count);        // EReadError when short
    void WriteBuffer(const void* buffer, long count); // EWriteError when short
    long Position() { return Seek(0, soFromCurrent); }
    void SetPosition(long pos) { Seek(pos, soFromBeginning); }
    long Size();
    long CopyFrom(TStream& source, long count); // count 0: the whole source from its start
};

// A file opened through the system layer by its DOS name.
class TFileStream : public TStream {
public:
    // EFOpenError "Cannot open file X" / EFCreateError "Cannot create file X".
    TFileStream(const std::string& fileName, Word mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    long Read(void* buffer, long count) override;
    long Write(const void* buffer, long count) override;
    long Seek(long offset, int origin) override;
    int Handle() const { return handle_; }

private:
    int handle_ = -1;
};

class TMemoryStream : public TStream {
public:
    long Read(void* buffer, long count) override;
    long Write(const void* buffer, long count) override;
    long Seek(long offset, int origin) override;
    void Clear();
    void SetSize(long size);
    const char* Memory() const { return data_.data(); }
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream);

private:
    std::vector<char> data_;
    long position_ = 0;
};
