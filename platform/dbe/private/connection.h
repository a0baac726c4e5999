#pragma once
// Inside the engine: one SQLite connection per database directory, the table files attached
// to it, their structure, the write lock and the mapping of SQLite's failures to the engine's
// errors. Only platform/dbe includes this header.

#include "dbe/db.h"

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dbe {

// Marks a file as a table of this engine (PRAGMA application_id): "VKDB".
constexpr std::int32_t kApplicationId = 0x564B4442;
constexpr const char* kTableExt = ".DB";

std::string ToUtf8(const std::string& ansi);
std::string ToAnsi(const std::string& utf8);
std::string QuoteName(const std::string& name);            // "name" with inner quotes doubled
bool SameName(const std::string& a, const std::string& b); // a-z folded

[[noreturn]] void Fail(TDbeError kind, const std::string& message);

struct ColumnDef {
    std::string name;
    TFieldType type = ftUnknown;
    int size = 0;
    std::string collation; // as declared, e.g. "NOCASE"
};

struct IndexDef {
    std::string name;         // empty for the primary index
    std::vector<int> columns; // for the primary index: the integer key column, if any
    std::vector<std::string> collations;
    bool unique = false;
    bool primary = false;
    bool rowValues = true; // the index compares as its columns do, so row values can seek it
};

struct TableDef {
    std::string name;   // the table inside the file
    std::string schema; // the attached schema holding it
    std::string dosFile;
    std::vector<ColumnDef> columns;
    int keyColumn = -1;            // the INTEGER PRIMARY KEY column (the row id), or -1
    std::vector<IndexDef> indexes; // [0] is the primary index
    const IndexDef* FindIndex(const std::string& name) const;
    std::string QualifiedName() const { return QuoteName(schema) + "." + QuoteName(name); }
};

TFieldType FieldTypeOf(const std::string& declaredType, bool integerKey, int& size);

class Connection;

// What a failure was doing: SQLite's "busy" means a locked record when writing.
enum class Op { Read, Write, Lock };

// A prepared statement in use: bound, stepped, and reset when it goes out of scope, so that
// no lock outlives the call that read.
class Statement {
public:
    Statement(Connection& connection, sqlite3_stmt* stmt, bool owned, Op op, std::string what);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const Value& value);
    void BindInt(int index, std::int64_t value);
    bool Step(); // true while a row is there
    int ColumnCount() const { return sqlite3_column_count(stmt_); }
    Value Column(int index) const;
    // Column into a value kept from an earlier row, its text buffer reused (in line: walks
    // call it for every column of every row).
    void ColumnInto(int index, Value& v) const;
    std::int64_t Int(int index) const { return sqlite3_column_int64(stmt_, index); }
    sqlite3_stmt* Handle() const { return stmt_; }

private:
    Connection* connection_;
    sqlite3_stmt* stmt_;
    bool owned_;
    Op op_;
    std::string what_;
};

// Through the column's value, so that SQLite checks the statement and the index once for
// each column rather than once for each call.
inline void Statement::ColumnInto(int index, Value& v) const {
    sqlite3_value* column = sqlite3_column_value(stmt_, index);
    v.i = 0;
    switch (sqlite3_value_type(column)) {
    case SQLITE_NULL:
        v.kind = Value::Kind::Null;
        v.s.clear();
        break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        v.kind = Value::Kind::Int;
        v.i = sqlite3_value_int64(column);
        v.s.clear();
        break;
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(column));
        v.kind = Value::Kind::Text;
        if (text)
            v.s.assign(text, static_cast<size_t>(sqlite3_value_bytes(column)));
        else
            v.s.clear();
    }
    }
}

class Connection {
public:
    // The connection of a database directory (DOS path), opened on first use and shared
    // until the last user lets go.
    static std::shared_ptr<Connection> ForDirectory(const std::string& dosDir);
    // The connection of a directory if one is open, else nullptr.
    static std::shared_ptr<Connection> Existing(const std::string& dosDir);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& DosDir() const { return dosDir_; }
    // The structure of a table of this directory ("FOLDER" or "FOLDER.DB"); attaches its
    // file when needed; a missing, foreign or damaged file raises the engine's error.
    const TableDef& Table(const std::string& tableName);

    // A statement from the connection's cache (prepared once).
    Statement Prepare(const std::string& sql, Op op, const std::string& what);
    // A statement of its own, finalized when done (queries).
    Statement PrepareOnce(const std::string& sql, const std::string& what);
    void Exec(const std::string& sql, Op op, const std::string& what);
    [[noreturn]] void Raise(int rc, Op op, const std::string& what);
    sqlite3* Handle() const { return db_; }

    // Rows buffered by cursors are stale once the generation moves (a write through this
    // connection, a rollback, a new transaction).
    std::uint64_t Generation() const { return generation_; }
    void Changed() { ++generation_; }

    // The write lock of an edit: taken at once for all table files unless a transaction
    // already holds it; released (committed) by the last holder outside a transaction.
    void AcquireWriteLock();
    void ReleaseWriteLock();
    void CheckWritable() const; // refuses writes inside a read transaction

    enum class Txn { None, Write, Read };
    void BeginTransaction(Txn kind);
    void CommitTransaction();
    void RollbackTransaction();
    Txn Transaction() const { return txn_; }

    // The busy handler's wait (public for the C callback), and its end after each step.
    int OnBusy(int count);
    void FinishBusyWait() {
        busyStart_ = -1;
        if (busyCursor_) EndBusyCursor();
    }

private:
    explicit Connection(std::string dosDir, std::string hostDir);
    void OpenFirstTable();
    bool AttachFile(const std::string& dosFile, const std::string& hostFile,
                    const std::string& schema, std::string& reason, TDbeError& kind);
    void Configure(const std::string& schema);
    int StepOnce(const std::string& sql, const std::vector<std::string>& texts, bool& row,
                 std::int64_t& first);
    std::unique_ptr<TableDef> ReadTable(const std::string& schema, const std::string& dosFile);
    void ReadIndexes(TableDef& def);
    std::string FindTableFile(const std::string& stem) const;
    void EndTransaction(const char* sql, Op op);
    void EndBusyCursor();

    std::string dosDir_;
    std::string hostDir_;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<TableDef>> tables_;          // by upper-case stem
    std::map<std::string, std::pair<TDbeError, std::string>> refused_; // by upper-case stem
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
    std::uint64_t generation_ = 0;
    int lockHolders_ = 0;
    Txn txn_ = Txn::None;
    long long busyStart_ = -1;
    bool busyCursor_ = false;
};

// In line, as walks step once for every row.
inline bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    connection_->FinishBusyWait();
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    connection_->Raise(rc, op_, what_);
}

// Explicit transactions keep their connection alive between calls.
void PinConnection(const std::shared_ptr<Connection>& connection);
void UnpinConnection(const Connection* connection);

} // namespace dbe
