#pragma once
// The engine's session, tables and queries.
//
// A database is a directory (DatabaseName, a DOS path); each table is one file named after it
// ("FOLDER" is "FOLDER.DB"). The session keeps one connection per database directory with
// every table file of the directory attached, so a query names tables as they are and a
// transaction spans all of them.

#include "dbe/db.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class TSession {
public:
    TSession();
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // The network control directory; a directory that does not exist is refused with
    // EDBEngineError and the previous value kept. The empty string is the default.
    const std::string& NetFileDir() const { return netFileDir_; }
    void SetNetFileDir(const std::string& dir);

    // How long a writer waits for another user's lock (the hourglass shows meanwhile) before
    // the record-locked error. Milliseconds; 10 seconds unless set.
    int BusyTimeout() const { return busyTimeout_; }
    void SetBusyTimeout(int milliseconds) { busyTimeout_ = milliseconds; }

    // A write transaction on a database directory: takes the write lock of every table file
    // at once (waiting up to the busy timeout); edits and posts inside it are committed or
    // undone together. Nesting is refused.
    void StartTransaction(const std::string& databaseName);
    // A read transaction: every table file is read as of one moment until Commit/Rollback;
    // writing inside it is refused.
    void StartReadTransaction(const std::string& databaseName);
    void Commit(const std::string& databaseName);
    void Rollback(const std::string& databaseName);
    bool InTransaction(const std::string& databaseName) const;

private:
    std::string netFileDir_;
    int busyTimeout_ = 10000;
};

// The default session, as the class library has it.
extern TSession* Session;

// What the engine's tables and queries share, as the class library has it: an open data set
// walks its rows through a cursor, so moving and reading the current row are written once.
class TDBDataSet : public TDataSet {
public:
    using TDataSet::TDataSet;

protected:
    // The way through an open data set's rows.
    struct RowCursor {
        virtual ~RowCursor() = default;
        virtual bool First() = 0;
        virtual bool Last() = 0;
        virtual bool Next() = 0;
        virtual bool Prior() = 0;
        virtual bool HasCurrent() const = 0;
        virtual const dbe::Row& Current() = 0;
    };
    // Set by opening, cleared before closing; null while closed.
    void SetRows(RowCursor* rows) { rows_ = rows; }

    bool MoveFirst() override { return rows_->First(); }
    bool MoveLast() override { return rows_->Last(); }
    bool MoveNext() override { return rows_->Next(); }
    bool MovePrior() override { return rows_->Prior(); }
    bool HasCurrent() const override { return rows_ && rows_->HasCurrent(); }
    const dbe::Row& CurrentRow() const override { return rows_->Current(); }

private:
    RowCursor* rows_ = nullptr; // the cursor that the subclass owns
};

// A table opened on one of its indexes. Rows are visited in index order, ties in the order
// the rows were written; changing IndexName keeps the current row.
class TTable : public TDBDataSet {
public:
    explicit TTable(TComponent* AOwner = nullptr);
    ~TTable() override;

    const std::string& TableName() const { return tableName_; }
    void SetTableName(const std::string& name); // only while closed
    const std::string& IndexName() const { return indexName_; }
    // Empty: the primary index. An unknown name raises EDBEngineError (IndexNotFound).
    void SetIndexName(const std::string& name);
    // The fields of the current index, in order.
    std::vector<std::string> IndexFieldNames() const;

    // Key mode: fields assigned after SetKey form the search key (a leading part of the
    // index's fields); GotoKey moves to the first row that matches it, comparing as the index
    // does, and leaves the position unchanged when there is none.
    void SetKey();
    bool GotoKey();
    using KeyValue = std::variant<std::int32_t, std::string>;
    bool FindKey(std::initializer_list<KeyValue> values);

    int RecordCount() override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    const dbe::Value& CurrentValue(int index) const override;
    void InternalEdit() override;
    void InternalPost(bool inserting) override;
    void InternalCancel(bool inserting) override;
    void InternalDelete() override;
    void InternalRefresh() override;

private:
    struct Cursor;
    std::string tableName_;
    std::string indexName_;
    std::unique_ptr<Cursor> cursor_;
};

// A parameter of a query, ":Name" in its text; always bound, never put into the text.
class TParam {
public:
    explicit TParam(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    void SetAsInteger(std::int32_t value);
    void SetAsString(const std::string& value);
    std::int32_t AsInteger() const;
    std::string AsString() const;
    bool IsNull() const { return value_.kind == dbe::Value::Kind::Null; }
    const dbe::Value& Value() const { return value_; }

private:
    std::string name_;
    dbe::Value value_; // text as UTF-8
};

class TParams {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TParam& Items(int index);
    TParam& operator[](int index) { return Items(index); }
    TParam* FindParam(const std::string& name); // without regard to case
    TParam& ParamByName(const std::string& name);
    void Rebuild(const std::vector<std::string>& names); // keeps values of names that stay

private:
    std::vector<TParam> items_;
};

// A read-only query over the tables of its database directory. Open runs the text of SQL
// (its lines joined) with the parameters bound and holds the whole result.
class TQuery : public TDBDataSet {
public:
    explicit TQuery(TComponent* AOwner = nullptr);
    ~TQuery() override;

    TStrings& SQL() { return *sql_; }
    TParams& Params();
    TParam& ParamByName(const std::string& name) { return Params().ParamByName(name); }

    int RecordCount() override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool ReadOnly() const override { return true; }

private:
    std::unique_ptr<TStringList> sql_;
    TParams params_;
    bool paramsStale_ = true;
    std::shared_ptr<dbe::Connection> connection_;
    struct Result;
    std::unique_ptr<Result> result_;
};
