// The table cursor. Rows are read by keyset queries in index order (ties by row id), a few
// at first and more while a walk goes on, and nothing stays locked between calls: every
// statement is reset before the call returns.

#include "dbe/connection.h"
#include "dbe/dbtables.h"

#include <algorithm>

using dbe::Connection;
using dbe::IndexDef;
using dbe::Op;
using dbe::Row;
using dbe::Statement;
using dbe::TableDef;
using dbe::Value;

namespace {

struct Record {
    std::int64_t rowid = 0;
    Row values;
    bool complete = true; // false while the memo columns are still unread
};

// Batches grow geometrically up to this: a long walk costs few queries, a short one reads
// little ahead.
constexpr std::size_t kMaxBatch = 4096;
// A seek that the caller walks on from reads this many rows at most in the same query.
constexpr std::size_t kMaxSeekRun = 64;

// The SQL of one index, built once when the index is chosen.
struct IndexSql {
    std::string select;            // SELECT rowid, columns but memos FROM table
    std::string first;             // + order, LIMIT ?1
    std::string last;              // + reverse order, LIMIT ?1
    std::string after;             // rows after (keys..., rowid) = (?1..?n), LIMIT ?n+1
    std::string before;            // rows before, reverse order
    std::string byRowid;           // the row with rowid ?1, every column
    std::string memos;             // the memo columns of the row with rowid ?1
    std::vector<std::string> seek; // [k]: rows whose first k+1 keys equal ?1..?k+1
    // [k]: from the first row whose first k+1 keys are at least ?1..?k+1, LIMIT ?k+2, with
    // a last column telling whether the row's keys equal them; empty where the index cannot
    // be sought by row values.
    std::vector<std::string> seekRun;
};

std::string Join(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? sep : "") + parts[i];
    return out;
}

// (k1 > ?1) OR (k1 = ?1 AND ((k2 > ?2) OR (k2 = ?2 AND rowid > ?3)))
std::string ExpandedCompare(const std::vector<std::string>& keys, size_t at, const char* op) {
    std::string p = "?" + std::to_string(at + 1);
    if (at + 1 == keys.size()) return keys[at] + " " + op + " " + p;
    return "(" + keys[at] + " " + op + " " + p + " OR (" + keys[at] + " = " + p + " AND " +
           ExpandedCompare(keys, at + 1, op) + "))";
}

// Walks leave memos unread: a memo can be of any length, and few walks look at it.
bool WalkReads(const dbe::ColumnDef& column) {
    return column.type != ftMemo;
}

IndexSql BuildSql(const TableDef& def, const IndexDef& index) {
    IndexSql sql;
    std::vector<std::string> cols{"rowid"}, walked{"rowid"}, memos;
    for (const auto& c : def.columns) {
        cols.push_back(dbe::QuoteName(c.name));
        (WalkReads(c) ? walked : memos).push_back(dbe::QuoteName(c.name));
    }
    std::string from = " FROM " + def.QualifiedName();
    if (!index.primary && index.rowValues) from += " INDEXED BY " + dbe::QuoteName(index.name);
    sql.select = "SELECT " + Join(walked, ", ") + from;
    if (!memos.empty())
        sql.memos = "SELECT " + Join(memos, ", ") + " FROM " + def.QualifiedName() +
                    " WHERE rowid = ?1";

    std::vector<std::string> keys;      // with their collation, for comparisons and order
    std::vector<std::string> plainKeys; // as the columns compare, for row values
    if (!index.primary) {
        for (size_t i = 0; i < index.columns.size(); ++i) {
            std::string name =
                dbe::QuoteName(def.columns[static_cast<size_t>(index.columns[i])].name);
            plainKeys.push_back(name);
            keys.push_back(name + " COLLATE " + index.collations[i]);
        }
    }
    std::vector<std::string> asc = keys, desc;
    asc.push_back("rowid");
    for (const auto& k : asc)
        desc.push_back(k + " DESC");
    std::string order = " ORDER BY " + Join(asc, ", ");
    std::string reverse = " ORDER BY " + Join(desc, ", ");
    std::string limit = " LIMIT ?" + std::to_string(keys.size() + 2);

    auto compare = [&](const char* op) {
        if (keys.empty()) return std::string("rowid ") + op + " ?1";
        if (index.rowValues) {
            std::vector<std::string> lhs = plainKeys, rhs;
            lhs.push_back("rowid");
            for (size_t i = 0; i < lhs.size(); ++i)
                rhs.push_back("?" + std::to_string(i + 1));
            return "(" + Join(lhs, ", ") + ") " + op + " (" + Join(rhs, ", ") + ")";
        }
        std::vector<std::string> all = keys;
        all.push_back("rowid");
        return ExpandedCompare(all, 0, op);
    };
    sql.first = sql.select + order + " LIMIT ?1";
    sql.last = sql.select + reverse + " LIMIT ?1";
    sql.after = sql.select + " WHERE " + compare(">") + order + limit;
    sql.before = sql.select + " WHERE " + compare("<") + reverse + limit;
    sql.byRowid =
        "SELECT " + Join(cols, ", ") + " FROM " + def.QualifiedName() + " WHERE rowid = ?1";

    std::vector<std::string> seekKeys = keys;
    if (index.primary && def.keyColumn >= 0) seekKeys.push_back("rowid");
    std::string where;
    for (size_t k = 0; k < seekKeys.size(); ++k) {
        where += (k ? " AND " : " WHERE ") + seekKeys[k] + " = ?" + std::to_string(k + 1);
        sql.seek.push_back(sql.select + where + order + " LIMIT 1");
    }
    const bool rowValues = index.primary || index.rowValues;
    std::vector<std::string> plainSeekKeys = index.primary ? seekKeys : plainKeys;
    for (size_t k = 0; rowValues && k < seekKeys.size(); ++k) {
        std::vector<std::string> lhs, rhs, equal;
        for (size_t i = 0; i <= k; ++i) {
            std::string p = "?" + std::to_string(i + 1);
            lhs.push_back(plainSeekKeys[i]);
            rhs.push_back(p);
            equal.push_back(seekKeys[i] + " = " + p);
        }
        std::string select = sql.select;
        select.insert(select.find(" FROM "), ", (" + Join(equal, " AND ") + ")");
        sql.seekRun.push_back(select + " WHERE (" + Join(lhs, ", ") + ") >= (" +
                              Join(rhs, ", ") + ")" + order + " LIMIT ?" +
                              std::to_string(k + 2));
    }
    return sql;
}

// The write lock around one write outside an edit. Taking it before the write matters: a
// writer that read first and then asked for the lock could meet another writer's commit in a
// deadlock, which SQLite answers at once with "busy" instead of waiting.
class WriteLock {
public:
    explicit WriteLock(Connection& connection) : connection_(connection) {
        connection_.AcquireWriteLock();
    }
    ~WriteLock() {
        if (!held_) return;
        try {
            connection_.ReleaseWriteLock(); // the failed statement itself was undone
        } catch (...) {
        }
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    void Release() {
        held_ = false;
        connection_.ReleaseWriteLock();
    }

private:
    Connection& connection_;
    bool held_ = true;
};

} // namespace

struct TTable::Cursor {
    std::shared_ptr<Connection> connection;
    const TableDef* def = nullptr;
    const IndexDef* index = nullptr;
    IndexSql sql;
    // A window of rows in index order; current is window[pos].
    std::vector<Record> window;
    std::size_t pos = 0;
    bool windowAtStart = false; // nothing lies before window.front()
    bool windowAtEnd = false;   // nothing lies after window.back()
    std::uint64_t generation = 0;
    std::size_t nextBatch = 1;
    // Rows a seek reads: one while seeks follow seeks, more once the caller walks on after
    // them, so that a lookup and a short walk from it cost one query.
    std::size_t seekRun = 1;
    bool sought = false; // the window was read by a seek and not yet walked past
    bool lockHeld = false;

    const std::string& What() const { return def->dosFile; }

    // A row of a walk or a seek: every column but the memos.
    Record Read(Statement& s) const {
        Record r;
        r.rowid = s.Int(0);
        r.values.resize(def->columns.size());
        int at = 1;
        for (size_t i = 0; i < def->columns.size(); ++i) {
            if (WalkReads(def->columns[i]))
                r.values[i] = s.Column(at++);
            else
                r.complete = false;
        }
        return r;
    }

    // A row read by its row id: every column.
    Record ReadWhole(Statement& s) const {
        Record r;
        r.rowid = s.Int(0);
        r.values.reserve(def->columns.size());
        for (size_t i = 0; i < def->columns.size(); ++i)
            r.values.push_back(s.Column(static_cast<int>(i + 1)));
        return r;
    }

    // Reads the memos of a row of the window when they are first asked for. A row gone
    // since the walk read it keeps empty memos, as the walk would have shown it.
    void Complete(Record& r) {
        if (r.complete) return;
        Statement s = connection->Prepare(sql.memos, Op::Read, What());
        s.BindInt(1, r.rowid);
        if (s.Step()) {
            int at = 0;
            for (size_t i = 0; i < def->columns.size(); ++i)
                if (!WalkReads(def->columns[i])) r.values[i] = s.Column(at++);
        }
        r.complete = true;
    }

    std::vector<Record> Fetch(Statement& s, std::size_t limit) const {
        std::vector<Record> rows;
        rows.reserve(limit);
        while (s.Step())
            rows.push_back(Read(s));
        return rows;
    }

    void BindKey(Statement& s, const Record& from) const {
        int n = 1;
        if (!index->primary)
            for (int col : index->columns)
                s.Bind(n++, from.values[static_cast<size_t>(col)]);
        s.BindInt(n, from.rowid);
    }

    std::size_t Grow() {
        std::size_t n = nextBatch;
        nextBatch = std::min(kMaxBatch, nextBatch < 16 ? 16 : nextBatch * 4);
        return n;
    }

    void SetWindow(std::vector<Record> rows, std::size_t at, bool atStart, bool atEnd) {
        window = std::move(rows);
        pos = at;
        windowAtStart = atStart;
        windowAtEnd = atEnd;
        generation = connection->Generation();
    }

    // Rows read in walking order become the window, current on the first one walked to. A
    // batch shorter than asked for reaches the far end; `fromEnd` says the walk started at
    // the near one.
    void TakeWalked(std::vector<Record> rows, bool forward, std::size_t limit, bool fromEnd) {
        bool complete = rows.size() < limit;
        if (forward) {
            SetWindow(std::move(rows), 0, fromEnd, complete);
        } else {
            std::reverse(rows.begin(), rows.end());
            std::size_t at = rows.size() - 1;
            SetWindow(std::move(rows), at, complete, fromEnd);
        }
    }

    void Single(Record r) { SetWindow({std::move(r)}, 0, false, false); }

    bool Stale() const { return generation != connection->Generation(); }

    bool Ends(bool forward) {
        nextBatch = 1; // a lookup after First reads one row, a walk reads more as it goes
        std::size_t limit = Grow();
        Statement s = connection->Prepare(forward ? sql.first : sql.last, Op::Read, What());
        s.BindInt(1, static_cast<std::int64_t>(limit));
        std::vector<Record> rows = Fetch(s, limit);
        if (rows.empty()) {
            window.clear();
            pos = 0;
            return false;
        }
        TakeWalked(std::move(rows), forward, limit, true);
        return true;
    }

    // Rows after (or before) `from`, in walking order.
    std::vector<Record> Beyond(const Record& from, bool forward, std::size_t limit) {
        Statement s = connection->Prepare(forward ? sql.after : sql.before, Op::Read, What());
        BindKey(s, from);
        s.BindInt(static_cast<int>((index->primary ? 0 : index->columns.size()) + 2),
                  static_cast<std::int64_t>(limit));
        return Fetch(s, limit);
    }

    bool Step(bool forward) {
        if (window.empty()) return false;
        if (!Stale()) {
            if (forward && pos + 1 < window.size()) return ++pos, true;
            if (!forward && pos > 0) return --pos, true;
            if (forward ? windowAtEnd : windowAtStart) return false;
        }
        if (sought && forward) seekRun = std::min(kMaxSeekRun, seekRun * 4);
        sought = false;
        std::size_t limit = Grow();
        Record from = window[pos];
        std::vector<Record> rows = Beyond(from, forward, limit);
        if (rows.empty()) {
            // Keep the current row; remember that the walk has reached its end.
            SetWindow({std::move(from)}, 0, !forward, forward);
            return false;
        }
        TakeWalked(std::move(rows), forward, limit, false);
        return true;
    }

    // Goes to the first row whose leading index fields equal `key`; reads on past it in
    // the same query when the caller has been walking on from its seeks.
    bool Seek(const std::vector<Value>& key) {
        const bool run = seekRun > 1 && key.size() <= sql.seekRun.size();
        const std::string& text = run ? sql.seekRun[key.size() - 1] : sql.seek[key.size() - 1];
        Statement s = connection->Prepare(text, Op::Read, What());
        for (size_t i = 0; i < key.size(); ++i)
            s.Bind(static_cast<int>(i + 1), key[i]);
        if (!run) {
            if (!s.Step()) return false;
            Single(Read(s));
            nextBatch = 1;
            sought = true;
            return true;
        }
        s.BindInt(static_cast<int>(key.size() + 1), static_cast<std::int64_t>(seekRun));
        const int equalColumn = s.ColumnCount() - 1;
        std::vector<Record> rows;
        while (s.Step()) {
            if (rows.empty() && s.Int(equalColumn) == 0) return false;
            rows.push_back(Read(s));
        }
        if (rows.empty()) return false;
        const bool atEnd = rows.size() < seekRun;
        SetWindow(std::move(rows), 0, false, atEnd);
        nextBatch = std::min(kMaxBatch, seekRun * 4);
        sought = true;
        return true;
    }

    bool ReadRow(std::int64_t rowid, Record& out) {
        Statement s = connection->Prepare(sql.byRowid, Op::Read, What());
        s.BindInt(1, rowid);
        if (!s.Step()) return false;
        out = ReadWhole(s);
        return true;
    }

    // After the current row went away: its neighbour in index order, else nothing.
    bool Resettle(const Record& gone, bool& wasLast) {
        nextBatch = 1;
        std::vector<Record> rows = Beyond(gone, true, 1);
        wasLast = rows.empty();
        if (rows.empty()) rows = Beyond(gone, false, 1);
        if (rows.empty()) {
            window.clear();
            pos = 0;
            return false;
        }
        Single(std::move(rows.front()));
        return true;
    }

    std::int64_t InsertRow(const std::vector<size_t>& changed, const Row& values) {
        std::string sql = "INSERT INTO " + def->QualifiedName();
        if (changed.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::vector<std::string> names, params;
            for (size_t i = 0; i < changed.size(); ++i) {
                names.push_back(dbe::QuoteName(def->columns[changed[i]].name));
                params.push_back("?" + std::to_string(i + 1));
            }
            sql += " (" + Join(names, ", ") + ") VALUES (" + Join(params, ", ") + ")";
        }
        Statement s = connection->Prepare(sql, Op::Write, What());
        for (size_t i = 0; i < changed.size(); ++i)
            s.Bind(static_cast<int>(i + 1), values[changed[i]]);
        s.Step();
        connection->Changed();
        return sqlite3_last_insert_rowid(connection->Handle());
    }

    void UpdateRow(std::int64_t rowid, const std::vector<size_t>& changed, const Row& values) {
        std::vector<std::string> sets;
        for (size_t i = 0; i < changed.size(); ++i)
            sets.push_back(dbe::QuoteName(def->columns[changed[i]].name) + " = ?" +
                           std::to_string(i + 1));
        std::string sql = "UPDATE " + def->QualifiedName() + " SET " + Join(sets, ", ") +
                          " WHERE rowid = ?" + std::to_string(changed.size() + 1);
        Statement s = connection->Prepare(sql, Op::Write, What());
        for (size_t i = 0; i < changed.size(); ++i)
            s.Bind(static_cast<int>(i + 1), values[changed[i]]);
        s.BindInt(static_cast<int>(changed.size() + 1), rowid);
        s.Step();
        connection->Changed();
    }

    void UseIndex(const IndexDef* chosen) {
        index = chosen;
        sql = BuildSql(*def, *index);
        if (!window.empty()) Single(window[pos]);
        nextBatch = 1;
    }
};

TTable::TTable(TComponent* AOwner) : TDataSet(AOwner) {}

TTable::~TTable() {
    try {
        Close();
    } catch (...) {
    }
}

void TTable::SetTableName(const std::string& name) {
    if (Active()) dbe::Fail(TDbeError::InvalidState, "Cannot change the table of an open table.");
    tableName_ = name;
}

void TTable::SetIndexName(const std::string& name) {
    if (!Active()) {
        indexName_ = name;
        return;
    }
    CheckBrowseMode();
    const IndexDef* index = cursor_->def->FindIndex(name);
    if (!index)
        dbe::Fail(TDbeError::IndexNotFound,
                  "Index not found: " + name + " (" + cursor_->What() + ")");
    indexName_ = name;
    cursor_->UseIndex(index);
}

std::vector<std::string> TTable::IndexFieldNames() const {
    std::vector<std::string> names;
    if (!cursor_) return names;
    for (int col : cursor_->index->columns)
        names.push_back(cursor_->def->columns[static_cast<size_t>(col)].name);
    return names;
}

void TTable::InternalOpen() {
    if (tableName_.empty()) dbe::Fail(TDbeError::TableNotFound, "No table name given.");
    auto cursor = std::make_unique<Cursor>();
    cursor->connection = Connection::ForDirectory(DatabaseName());
    cursor->def = &cursor->connection->Table(tableName_);
    const IndexDef* index = cursor->def->FindIndex(indexName_);
    if (!index)
        dbe::Fail(TDbeError::IndexNotFound,
                  "Index not found: " + indexName_ + " (" + cursor->What() + ")");
    cursor->UseIndex(index);
    ResetFields();
    for (const auto& c : cursor->def->columns)
        AddField(c.name, c.type, c.size);
    cursor_ = std::move(cursor);
}

void TTable::InternalClose() {
    if (cursor_ && cursor_->lockHeld) cursor_->connection->ReleaseWriteLock();
    cursor_.reset();
}

bool TTable::MoveFirst() {
    return cursor_->Ends(true);
}
bool TTable::MoveLast() {
    return cursor_->Ends(false);
}
bool TTable::MoveNext() {
    return cursor_->Step(true);
}
bool TTable::MovePrior() {
    return cursor_->Step(false);
}
bool TTable::HasCurrent() const {
    return cursor_ && !cursor_->window.empty();
}
const Row& TTable::CurrentRow() const {
    Record& current = cursor_->window[cursor_->pos];
    cursor_->Complete(current);
    return current.values;
}

const dbe::Value& TTable::CurrentValue(int index) const {
    Record& current = cursor_->window[cursor_->pos];
    if (!WalkReads(cursor_->def->columns[static_cast<size_t>(index)]))
        cursor_->Complete(current);
    return current.values[static_cast<size_t>(index)];
}

int TTable::RecordCount() {
    CheckActive();
    Statement s = cursor_->connection->Prepare(
        "SELECT count(*) FROM " + cursor_->def->QualifiedName(), Op::Read, cursor_->What());
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

void TTable::SetKey() {
    CheckBrowseMode();
    SetState(dsSetKey);
}

bool TTable::GotoKey() {
    CheckActive();
    if (State() != dsSetKey) dbe::Fail(TDbeError::InvalidState, "GotoKey needs SetKey first.");
    Cursor& c = *cursor_;
    // The search key is the leading run of assigned index fields.
    std::vector<Value> key;
    const std::vector<int>& cols = c.index->columns;
    for (int col : cols) {
        if (!KeyAssigned()[static_cast<size_t>(col)]) break;
        key.push_back(KeyBuffer()[static_cast<size_t>(col)]);
    }
    SetState(dsBrowse);
    if (key.empty()) {
        DataChanged();
        return false;
    }
    const bool found = c.Seek(key);
    if (found) SetBofEof(false, false);
    DataChanged();
    return found;
}

bool TTable::FindKey(std::initializer_list<KeyValue> values) {
    SetKey();
    const std::vector<int>& cols = cursor_->index->columns;
    if (values.size() > cols.size()) {
        Cancel();
        dbe::Fail(TDbeError::General, "Too many key values for index " + indexName_ + ".");
    }
    size_t i = 0;
    for (const KeyValue& v : values) {
        TField& field = Fields(cols[i++]);
        if (std::holds_alternative<std::int32_t>(v))
            field.SetAsInteger(std::get<std::int32_t>(v));
        else
            field.SetAsString(std::get<std::string>(v));
    }
    return GotoKey();
}

void TTable::InternalEdit() {
    Cursor& c = *cursor_;
    c.connection->AcquireWriteLock();
    Record fresh;
    bool present = false;
    try {
        present = c.ReadRow(c.window[c.pos].rowid, fresh);
    } catch (...) {
        c.connection->ReleaseWriteLock();
        throw;
    }
    if (!present) {
        c.connection->ReleaseWriteLock();
        bool wasLast = false;
        Record gone = c.window[c.pos];
        c.Resettle(gone, wasLast);
        DataChanged();
        dbe::Fail(TDbeError::RecordDeleted, "Record has been deleted by another user.");
    }
    c.Single(std::move(fresh));
    c.lockHeld = true;
}

void TTable::InternalPost(bool inserting) {
    Cursor& c = *cursor_;
    c.connection->CheckWritable();
    std::vector<size_t> changed;
    for (size_t i = 0; i < c.def->columns.size(); ++i)
        if (Modified()[i]) changed.push_back(i);
    std::int64_t rowid = 0;
    if (inserting) {
        WriteLock lock(*c.connection);
        rowid = c.InsertRow(changed, EditBuffer());
        lock.Release();
    } else {
        rowid = c.window[c.pos].rowid;
        if (!changed.empty()) c.UpdateRow(rowid, changed, EditBuffer()); // under the edit's lock
        if (c.lockHeld) {
            c.lockHeld = false;
            c.connection->ReleaseWriteLock();
        }
    }
    Record fresh;
    if (c.ReadRow(rowid, fresh)) c.Single(std::move(fresh));
    c.nextBatch = 1;
}

void TTable::InternalCancel(bool inserting) {
    Cursor& c = *cursor_;
    if (!inserting && c.lockHeld) {
        // Nothing of the edit was written, so releasing the lock keeps other posts of this
        // connection that happened meanwhile.
        c.lockHeld = false;
        c.connection->ReleaseWriteLock();
    }
}

void TTable::InternalDelete() {
    Cursor& c = *cursor_;
    c.connection->CheckWritable();
    Record gone = c.window[c.pos];
    {
        WriteLock lock(*c.connection);
        Statement s = c.connection->Prepare(
            "DELETE FROM " + c.def->QualifiedName() + " WHERE rowid = ?1", Op::Write, c.What());
        s.BindInt(1, gone.rowid);
        s.Step();
        c.connection->Changed();
        lock.Release();
    }
    bool wasLast = false;
    bool any = c.Resettle(gone, wasLast);
    SetBofEof(!any, !any || wasLast);
}

void TTable::InternalRefresh() {
    Cursor& c = *cursor_;
    c.connection->Changed();
    if (c.window.empty()) {
        bool any = c.Ends(true);
        SetBofEof(true, !any);
        return;
    }
    Record current = c.window[c.pos];
    Record fresh;
    if (c.ReadRow(current.rowid, fresh)) {
        c.Single(std::move(fresh));
        return;
    }
    bool wasLast = false;
    bool any = c.Resettle(current, wasLast);
    SetBofEof(!any, !any || wasLast);
}
