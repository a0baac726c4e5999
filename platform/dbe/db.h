#pragma once
// Data sets, fields and data sources of the database engine.
//
// A data set is a cursor over rows: a table (dbtables.h: TTable) or the result of a query
// (TQuery). Fields read and write the current row; strings are ANSI (Windows-1252) on this
// side and UTF-8 inside the engine's files.

#include "vcl/classes.h"
#include "vcl/sysutils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey };

// ftAutoInc: a long integer numbered by the engine when the row is posted (from 1, never reused).
enum TFieldType { ftUnknown, ftString, ftInteger, ftBoolean, ftMemo, ftAutoInc };

// What went wrong, so that callers can tell a locked record from a key violation without
// reading the message.
enum class TDbeError {
    General,
    TableNotFound, // the table file is missing
    NotATable,     // the file is not a table of this engine
    Damaged,       // the table file is corrupt
    IndexNotFound, // no index of that name
    FieldNotFound, // no field of that name
    RecordLocked,  // another user holds the lock (after the busy timeout)
    RecordDeleted, // the current row has gone
    KeyViolation,  // a unique index already holds the key
    DiskFull,      // no room left to write
    IoError,       // the file could not be read or written
    InvalidState,  // the operation does not fit the data set's state
    SqlError,      // a query that the engine could not run
};

// Errors raised by the engine itself (EDatabaseError comes from the class library and is the
// base of every database error).
class EDBEngineError : public EDatabaseError {
public:
    EDBEngineError(TDbeError kind, const std::string& message)
        : EDatabaseError(message), kind_(kind) {}
    TDbeError Kind() const { return kind_; }

private:
    TDbeError kind_;
};

namespace dbe {
// One stored value as the engine holds it: text stays UTF-8 until a field hands it out.
struct Value {
    enum class Kind : std::uint8_t { Null, Int, Text };
    Kind kind = Kind::Null;
    std::int64_t i = 0;
    std::string s;
};
using Row = std::vector<Value>;
class Connection;
} // namespace dbe

class TDataSet;
class TDataSource;

// One column of a data set, always reading and writing the data set's active buffer: the
// current row in browse mode, the row being edited or inserted, or the search key in dsSetKey.
class TField : public TObject {
public:
    TField(TDataSet* dataSet, int index, std::string name, TFieldType type, int size);

    const std::string& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; } // characters of a string field, else 0
    int Index() const { return index_; }
    TDataSet* DataSet() const { return dataSet_; }

    bool IsNull() const;
    void Clear();
    // Integers as decimal text, logical fields as "True"/"False", NULL as "".
    std::string AsString() const;
    // A string field longer than Size() is cut to Size() characters.
    void SetAsString(const std::string& value);
    // Text that is no integer, and a value wider than 32 bits, raise EConvertError; NULL reads
    // as 0.
    std::int32_t AsInteger() const;
    void SetAsInteger(std::int32_t value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);

private:
    const dbe::Value& Get() const;
    void Set(dbe::Value value);

    TDataSet* dataSet_;
    int index_;
    std::string name_;
    TFieldType type_;
    int size_;
};

// Receives the changes of a data set through a data source (the data-aware controls).
class TDataLink {
public:
    virtual ~TDataLink();
    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    // True when the source is enabled and its data set is open.
    bool Active() const;
    TDataSet* DataSet() const;

    // The current row or the data set's state changed: show the row again.
    virtual void RecordChanged() {}
    // The row is about to be posted: put the control's value into the field.
    virtual void UpdateData() {}

private:
    TDataSource* dataSource_ = nullptr;
};

// Ties data-aware controls to a data set; a disabled source shows nothing.
class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* AOwner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    TDataSetState State() const;

private:
    friend class TDataLink;
    friend class TDataSet;
    void NotifyRecordChanged();
    void NotifyUpdateData();

    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    std::vector<TDataLink*> links_;
};

// What TTable and TQuery share: state, fields, the current row and its navigation.
// Navigation follows the class library: Open goes to the first row; Next past the last row
// sets Eof() and stays on it; Prior before the first sets Bof(); an empty set has both.
class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    const std::string& DatabaseName() const { return databaseName_; }
    // The DOS path of the database directory.
    void SetDatabaseName(const std::string& name);

    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active);
    TDataSetState State() const { return state_; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    virtual int RecordCount() = 0;

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Fields(int index) const;
    // A view, so that a name written in the code is looked up without a string made of it.
    TField* FindField(std::string_view name) const; // without regard to case
    TField& FieldByName(std::string_view name) const;

    // Editing; a read-only data set raises EDBEngineError (InvalidState).
    virtual void Insert();
    virtual void Append();
    // Re-reads the current row and takes the write lock; on an empty set it inserts.
    virtual void Edit();
    virtual void Post();
    virtual void Cancel();
    virtual void Delete();
    // Re-reads the current row (and drops every buffered row).
    virtual void Refresh();

protected:
    // Cursor hooks of the concrete data set. Move* return false when there is no such row
    // (the position is then unchanged).
    virtual void InternalOpen() = 0; // builds fields_ and goes to the first row
    virtual void InternalClose() = 0;
    virtual bool MoveFirst() = 0;
    virtual bool MoveLast() = 0;
    virtual bool MoveNext() = 0;
    virtual bool MovePrior() = 0;
    virtual bool HasCurrent() const = 0;
    virtual const dbe::Row& CurrentRow() const = 0;
    // One column of the current row, a null value when there is none; a data set may read
    // some columns only when asked.
    virtual const dbe::Value& CurrentValue(int index) const {
        return HasCurrent() ? CurrentRow()[static_cast<size_t>(index)] : null_;
    }
    virtual void InternalEdit();
    virtual void InternalPost(bool inserting);
    virtual void InternalCancel(bool inserting);
    virtual void InternalDelete();
    virtual void InternalRefresh();
    virtual bool ReadOnly() const { return false; }

    void CheckActive() const;
    void CheckModifiable() const;
    void CheckBrowseMode();
    void CheckBrowse(const char* operation) const;
    void SetState(TDataSetState state);
    void SetBofEof(bool bof, bool eof) { bof_ = bof, eof_ = eof; }
    void ResetFields();
    void AddField(std::string name, TFieldType type, int size);
    void DataChanged();  // the current row or the state changed
    void UpdateRecord(); // data-aware controls put their values into the edit buffer

    // The buffer that fields read and write in each state.
    dbe::Row& EditBuffer() { return editBuffer_; }
    std::vector<bool>& Modified() { return modified_; }
    dbe::Row& KeyBuffer() { return keyBuffer_; }
    std::vector<bool>& KeyAssigned() { return keyAssigned_; }

private:
    friend class TField;
    friend class TDataSource;
    const dbe::Value& ActiveValue(int index) const;
    void AssignValue(int index, dbe::Value value);
    void StartBuffer(dbe::Row& buffer, std::vector<bool>& flags, bool fromCurrent);

    std::string databaseName_;
    TDataSetState state_ = dsInactive;
    bool bof_ = true;
    bool eof_ = true;
    std::vector<std::unique_ptr<TField>> fields_;
    // The fields' names side by side, for the lookups by name that walks make on every row.
    struct FieldKey {
        std::string_view name; // the field's own name
        TField* field;
    };
    std::vector<FieldKey> fieldKeys_;
    dbe::Row editBuffer_;
    std::vector<bool> modified_;
    dbe::Row keyBuffer_;
    std::vector<bool> keyAssigned_;
    std::vector<TDataSource*> sources_;
    dbe::Value null_;
};
