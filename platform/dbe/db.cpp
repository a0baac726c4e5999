/*
 * Implements the data set state machine with its fields, data sources and data links. A field
 * stores no value: it reads and writes through its data set, which picks the current row, the edit
 * buffer or the key buffer by state_. Moving first settles a pending edit through CheckBrowseMode,
 * and the storage work is left to calls such as MoveNext and InternalPost. Changes are announced
 * from data set to sources to links, and UpdateRecord takes the same path to collect unsaved input
 * before a post.
 */
#include "dbe/db.h"

#include "dbe/private/connection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using dbe::Value;

namespace {

Value IntValue(std::int64_t i) {
    return Value{Value::Kind::Int, i, {}};
}
Value TextValue(std::string s) {
    return Value{Value::Kind::Text, 0, std::move(s)};
}

bool IsIntegerType(TFieldType t) {
    return t == ftInteger || t == ftAutoInc || t == ftBoolean;
}

} // namespace

// --- fields ---

TField::TField(TDataSet* dataSet, int index, std::string name, TFieldType type, int size)
    : dataSet_(dataSet), index_(index), name_(std::move(name)), type_(type), size_(size) {}

// The reference points into the row or buffer that is active now, so it should not be kept across
// a move or a change of state.
const Value& TField::Get() const {
    return dataSet_->ActiveValue(index_);
}
void TField::Set(Value value) {
    dataSet_->AssignValue(index_, std::move(value));
}

bool TField::IsNull() const {
    return Get().kind == Value::Kind::Null;
}
void TField::Clear() {
    Set(Value{});
}

// Null and empty text both come out as an empty string; IsNull tells them apart.
std::string TField::AsString() const {
    const Value& v = Get();
    switch (v.kind) {
    case Value::Kind::Null:
        return {};
    case Value::Kind::Int:
        if (type_ == ftBoolean) return v.i ? "True" : "False";
        return std::to_string(v.i);
    case Value::Kind::Text:
        break;
    }
    return dbe::ToAnsi(v.s);
}

void TField::SetAsString(const std::string& value) {
    switch (type_) {
    case ftInteger:
    case ftAutoInc:
        // Empty input clears the number to null, where StrToInt would have to convert an empty
        // string.
        if (value.empty())
            Set(Value{});
        else
            Set(IntValue(StrToInt(value)));
        return;
    case ftBoolean:
        // Whatever is not one of these spellings, empty text included, is stored as 0 and not as
        // null.
        Set(IntValue(SameText(value, "True") || SameText(value, "T") || value == "1"));
        return;
    case ftString:
        if (size_ > 0 && static_cast<int>(value.size()) > size_) {
            // Too long a text is cut, not refused: size 3 keeps "ABC" of "ABCDE". The cut comes
            // before the conversion, so the size counts ANSI bytes and no UTF-8 sequence is split.
            Set(TextValue(dbe::ToUtf8(value.substr(0, static_cast<size_t>(size_)))));
            return;
        }
        break;
    default:
        break;
    }
    Set(TextValue(dbe::ToUtf8(value)));
}

// A long integer field is 32 bits wide; a wider value in the file is refused, never cut.
std::int32_t TField::AsInteger() const {
    const Value& v = Get();
    std::int64_t wide = 0;
    switch (v.kind) {
    case Value::Kind::Null:
        return 0;
    case Value::Kind::Int:
        wide = v.i;
        break;
    case Value::Kind::Text:
        wide = StrToInt(dbe::ToAnsi(v.s));
        break;
    }
    // 2147483647 still passes, while 3000000000 raises the error.
    if (wide < INT32_MIN || wide > INT32_MAX)
        throw EConvertError("'" + std::to_string(wide) + "' is not a valid integer value");
    return static_cast<std::int32_t>(wide);
}

void TField::SetAsInteger(std::int32_t value) {
    if (IsIntegerType(type_))
        Set(IntValue(type_ == ftBoolean ? value != 0 : value));
    else
        SetAsString(std::to_string(value));
}

// Null reads as false, and a number other than 0 as true; text is compared with the same three
// spellings that SetAsString accepts.
bool TField::AsBoolean() const {
    const Value& v = Get();
    switch (v.kind) {
    case Value::Kind::Null:
        return false;
    case Value::Kind::Int:
        return v.i != 0;
    case Value::Kind::Text:
        break;
    }
    return SameText(v.s, "True") || SameText(v.s, "T") || v.s == "1";
}

void TField::SetAsBoolean(bool value) {
    if (IsIntegerType(type_))
        Set(IntValue(value ? 1 : 0));
    else
        SetAsString(value ? "True" : "False");
}

// --- data links and sources ---

TDataLink::~TDataLink() {
    SetDataSource(nullptr);
}

// Keeps both sides in step: the link leaves the old source's list before it joins the new one.
// RecordChanged also runs when the source becomes null, so the link can drop what it showed.
void TDataLink::SetDataSource(TDataSource* source) {
    if (source == dataSource_) return;
    if (dataSource_) {
        auto& links = dataSource_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    dataSource_ = source;
    if (dataSource_) dataSource_->links_.push_back(this);
    RecordChanged();
}

TDataSet* TDataLink::DataSet() const {
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

bool TDataLink::Active() const {
    return dataSource_ && dataSource_->Enabled() && DataSet() && DataSet()->Active();
}

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
    // The data set goes first, which tells the links while they are still attached; then they are
    // detached one by one.
    SetDataSet(nullptr);
    // SetDataSource removes the link from links_, so the loop runs over a copy.
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        link->SetDataSource(nullptr);
}

// Same pattern as TDataLink::SetDataSource, one level up: sources_ in the data set and dataSet_
// here must change together.
void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) {
        auto& sources = dataSet_->sources_;
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
    }
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->sources_.push_back(this);
    NotifyRecordChanged();
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    NotifyRecordChanged();
}

// A disabled source reports dsInactive even while its data set is open.
TDataSetState TDataSource::State() const {
    return enabled_ && dataSet_ ? dataSet_->State() : dsInactive;
}

// Not blocked by enabled_, because SetEnabled(false) uses this call to tell the links that the
// source was switched off. The copy allows a link to attach or detach during the round.
void TDataSource::NotifyRecordChanged() {
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        link->RecordChanged();
}

void TDataSource::NotifyUpdateData() {
    // A disabled source passes no input back, so its links cannot change the record being posted.
    if (!enabled_) return;
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        link->UpdateData();
}

// --- data sets ---

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() {
    // SetDataSet removes the source from sources_, hence the copy. Afterwards no source points to
    // the dead data set.
    for (TDataSource* source : std::vector<TDataSource*>(sources_))
        source->SetDataSet(nullptr);
}

void TDataSet::SetDatabaseName(const std::string& name) {
    if (Active())
        dbe::Fail(TDbeError::InvalidState, "Cannot change the database of an open data set.");
    databaseName_ = name;
}

void TDataSet::Open() {
    if (Active()) return;
    InternalOpen();
    // Sized after InternalOpen, when the fields are known.
    modified_.assign(fields_.size(), false);
    state_ = dsBrowse;
    bool any = false;
    try {
        any = MoveFirst();
    } catch (...) {
        // A table that cannot be read stays closed.
        InternalClose();
        state_ = dsInactive;
        ResetFields();
        throw;
    }
    // An empty table is at its beginning and its end at once.
    SetBofEof(true, !any);
    DataChanged();
}

void TDataSet::Close() {
    if (!Active()) return;
    // Closing drops a pending edit; it does not post it.
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    InternalClose();
    state_ = dsInactive;
    SetBofEof(true, true);
    // Deletes the TField objects, so references from FieldByName or Fields end with the close.
    ResetFields();
    DataChanged();
}

void TDataSet::SetActive(bool active) {
    active ? Open() : Close();
}

void TDataSet::CheckActive() const {
    if (!Active())
        dbe::Fail(TDbeError::InvalidState, "Cannot perform this operation on a closed dataset.");
}

void TDataSet::CheckModifiable() const {
    if (ReadOnly()) dbe::Fail(TDbeError::InvalidState, "Cannot modify a read-only dataset.");
}

// As the class library does before moving: a pending edit or insert is posted when a field
// changed (else cancelled), and key mode ends.
void TDataSet::CheckBrowseMode() {
    CheckActive();
    switch (state_) {
    case dsEdit:
    case dsInsert:
        // Lets the links hand over unsaved input first; it may set the very flags the next test
        // looks at.
        UpdateRecord();
        if (std::find(modified_.begin(), modified_.end(), true) != modified_.end())
            Post();
        else
            Cancel();
        break;
    case dsSetKey:
        state_ = dsBrowse;
        break;
    default:
        break;
    }
}

// Unlike CheckBrowseMode this settles nothing: it raises an error in edit, insert and key mode.
void TDataSet::CheckBrowse(const char* operation) const {
    CheckActive();
    if (state_ != dsBrowse)
        dbe::Fail(TDbeError::InvalidState,
                  std::string("Cannot ") + operation + " while the record is being edited.");
}

void TDataSet::First() {
    CheckBrowseMode();
    bool any = MoveFirst();
    SetBofEof(true, !any);
    DataChanged();
}

void TDataSet::Last() {
    CheckBrowseMode();
    bool any = MoveLast();
    SetBofEof(!any, true);
    DataChanged();
}

void TDataSet::Next() {
    CheckBrowseMode();
    if (MoveNext()) {
        SetBofEof(false, false);
        DataChanged();
    } else {
        // The row stays where it is, so only the flags change. On a single row after First, a
        // failed Next turns bof off and eof on; in an empty set both stay on.
        SetBofEof(bof_ && !HasCurrent(), true);
    }
}

void TDataSet::Prior() {
    CheckBrowseMode();
    if (MovePrior()) {
        SetBofEof(false, false);
        DataChanged();
    } else {
        // Mirror of Next: eof survives a failed step back only when there is no row at all.
        SetBofEof(true, eof_ && !HasCurrent());
    }
}

bool TDataSet::IsEmpty() const {
    return !Active() || !HasCurrent();
}

TField& TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        dbe::Fail(TDbeError::FieldNotFound, "Field index out of range: " + std::to_string(index));
    return *fields_[static_cast<size_t>(index)];
}

namespace {
// memcpy allows a word to start at any address, which the overlapping reads in SameSpelling need.
std::uint64_t Word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Field names are short and share their first letters ("TopicKey", "TopicTitle"): compared
// from the end, eight bytes at a time and in line, a miss is seen at once, without a call
// into the C library.
bool SameSpelling(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    // A name under eight bytes is compared singly, since Word would read past its end.
    if (n < 8) {
        for (size_t i = n; i-- > 0;)
            if (a[i] != b[i]) return false;
        return true;
    }
    // [n-8, n), [n-16, n-8), ... and last [0, 8), which may overlap the word after it.
    for (size_t end = n; end > 8; end -= 8)
        if (Word(a.data() + end - 8) != Word(b.data() + end - 8)) return false;
    return Word(a.data()) == Word(b.data());
}
} // namespace

TField* TDataSet::FindField(std::string_view name) const {
    // Names are nearly always spelt as declared, and walks look fields up on every row.
    for (const FieldKey& key : fieldKeys_)
        if (SameSpelling(key.name, name)) return key.field;
    // Reached when no field has the exact spelling; the string is built here so that the usual hit
    // above costs no allocation.
    const std::string wanted(name);
    for (const auto& field : fields_)
        if (dbe::SameName(field->FieldName(), wanted)) return field.get();
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const {
    TField* field = FindField(name);
    if (!field)
        dbe::Fail(TDbeError::FieldNotFound, "Field '" + std::string(name) + "' not found.");
    return *field;
}

void TDataSet::AddField(std::string name, TFieldType type, int size) {
    int index = FieldCount();
    // Each field is allocated separately, so the pointers in fieldKeys_ stay valid when the vector
    // grows.
    fields_.push_back(std::make_unique<TField>(this, index, std::move(name), type, size));
    fieldKeys_.push_back({fields_.back()->FieldName(), fields_.back().get()});
}

void TDataSet::ResetFields() {
    // The keys point to the fields, so they go first.
    fieldKeys_.clear();
    fields_.clear();
}

// Edit and insert show the unsaved row, key mode the search key, and browsing the stored row.
const Value& TDataSet::ActiveValue(int index) const {
    auto i = static_cast<size_t>(index);
    switch (state_) {
    case dsEdit:
    case dsInsert:
        return editBuffer_[i];
    case dsSetKey:
        return keyBuffer_[i];
    case dsBrowse:
        return CurrentValue(index);
    case dsInactive:
        break;
    }
    dbe::Fail(TDbeError::InvalidState, "Cannot read a field of a closed dataset.");
}

void TDataSet::AssignValue(int index, Value value) {
    auto i = static_cast<size_t>(index);
    switch (state_) {
    case dsEdit:
    case dsInsert:
        editBuffer_[i] = std::move(value);
        // Marked even if the new value equals the old one, so CheckBrowseMode will then post and
        // not cancel.
        modified_[i] = true;
        return;
    case dsSetKey:
        keyBuffer_[i] = std::move(value);
        keyAssigned_[i] = true;
        return;
    default:
        break;
    }
    dbe::Fail(TDbeError::InvalidState, "Dataset not in edit or insert mode.");
}

// Fills a buffer from the current row or with nulls. The flags start out false, so an edit in
// which nothing was assigned counts as unchanged.
void TDataSet::StartBuffer(dbe::Row& buffer, std::vector<bool>& flags, bool fromCurrent) {
    if (fromCurrent && HasCurrent())
        buffer = CurrentRow();
    else
        buffer.assign(fields_.size(), Value{});
    flags.assign(fields_.size(), false);
}

void TDataSet::SetState(TDataSetState state) {
    // Key mode starts with an empty key on each call, even if it was already active.
    if (state == dsSetKey) StartBuffer(keyBuffer_, keyAssigned_, false);
    state_ = state;
}

void TDataSet::DataChanged() {
    if (sources_.empty()) return; // a walk in code moves row by row with no source to tell
    for (TDataSource* source : std::vector<TDataSource*>(sources_))
        source->NotifyRecordChanged();
}

void TDataSet::UpdateRecord() {
    for (TDataSource* source : std::vector<TDataSource*>(sources_))
        source->NotifyUpdateData();
}

void TDataSet::Insert() {
    // A pending row is settled before the buffer is reused; otherwise its values would be lost.
    CheckBrowseMode();
    CheckModifiable();
    StartBuffer(editBuffer_, modified_, false);
    state_ = dsInsert;
    DataChanged();
}

void TDataSet::Append() {
    Insert();
}

void TDataSet::Edit() {
    CheckActive();
    // A second Edit must not refill the buffer, which would throw away the values assigned so far.
    if (state_ == dsEdit || state_ == dsInsert) return;
    CheckBrowse("edit");
    CheckModifiable();
    if (!HasCurrent()) {
        // With no row to edit, the call starts a new one instead.
        Insert();
        return;
    }
    // Runs before the buffer is filled and the state changes: if it throws, the data set is still
    // browsing, and the copy is taken from the row as it stands afterwards.
    InternalEdit();
    StartBuffer(editBuffer_, modified_, true);
    state_ = dsEdit;
    DataChanged();
}

void TDataSet::Post() {
    CheckActive();
    if (state_ == dsSetKey)
        dbe::Fail(TDbeError::InvalidState, "Dataset not in edit or insert mode.");
    if (state_ != dsEdit && state_ != dsInsert) return;
    UpdateRecord();
    // If this throws, state_ and the buffer stay as they are, so the values can be corrected and
    // posted again.
    InternalPost(state_ == dsInsert);
    state_ = dsBrowse;
    SetBofEof(false, false);
    DataChanged();
}

void TDataSet::Cancel() {
    if (!Active() || state_ == dsBrowse) return;
    bool inserting = state_ == dsInsert;
    // Key mode has touched no record, so there is nothing to undo in the storage.
    if (state_ != dsSetKey) InternalCancel(inserting);
    state_ = dsBrowse;
    DataChanged();
}

void TDataSet::Delete() {
    CheckActive();
    // A row not yet posted does not exist in the table; dropping the buffer is the whole deletion.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    // Changes not yet posted are dropped before the stored row is deleted.
    if (state_ == dsEdit) Cancel();
    CheckBrowse("delete");
    CheckModifiable();
    if (!HasCurrent()) dbe::Fail(TDbeError::InvalidState, "Cannot delete from an empty dataset.");
    InternalDelete();
    DataChanged();
}

void TDataSet::Refresh() {
    // May post a pending edit, so the refresh can write before it reads.
    CheckBrowseMode();
    InternalRefresh();
    DataChanged();
}

// These empty bodies let a data set without storage work of its own go through Edit, Post, Cancel,
// Delete and Refresh with just the state changes.
void TDataSet::InternalEdit() {}
void TDataSet::InternalPost(bool) {}
void TDataSet::InternalCancel(bool) {}
void TDataSet::InternalDelete() {}
void TDataSet::InternalRefresh() {}
