// The table cursor. Rows are read by keyset queries in index order (ties by row id), a few
// at first and more while a walk goes on, and nothing stays locked between calls: every
// statement is reset before the call returns.

#include "dbe/private/connection.h"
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

// The rows a cursor holds, in one block of values (a row's columns side by side): once the
// block has grown to a batch, reading the next one allocates nothing, the values and their
// text buffers being kept from batch to batch.
struct Window {
    std::vector<std::int64_t> rowids;
    std::vector<unsigned char> complete; // 0 while the row's memo columns are unread
    std::vector<Value> cells;            // Size() rows of `width` values, then spares
    std::size_t width = 0;

    std::size_t Size() const { return rowids.size(); }
    bool Empty() const { return rowids.empty(); }
    void Clear() {
        rowids.clear();
        complete.clear();
    }
    Value* Row(std::size_t i) { return cells.data() + i * width; }
    // A new last row, holding whatever values an earlier batch left there.
    Value* Append(std::int64_t rowid, bool whole) {
        const std::size_t need = (rowids.size() + 1) * width;
        if (cells.size() < need) cells.resize(std::max(need, cells.size() * 2));
        rowids.push_back(rowid);
        complete.push_back(whole ? 1 : 0);
        return Row(rowids.size() - 1);
    }
    void Reverse() {
        const std::size_t n = Size();
        std::reverse(rowids.begin(), rowids.end());
        std::reverse(complete.begin(), complete.end());
        for (std::size_t i = 0; i < n / 2; ++i)
            std::swap_ranges(Row(i), Row(i) + width, Row(n - 1 - i));
    }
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

// "?n": a parameter, built by appending (GCC 12 warns falsely about a literal put before a
// temporary string).
std::string Param(size_t n) {
    std::string p(1, '?');
    p += std::to_string(n);
    return p;
}

// (k1 > ?1) OR (k1 = ?1 AND ((k2 > ?2) OR (k2 = ?2 AND rowid > ?3)))
std::string ExpandedCompare(const std::vector<std::string>& keys, size_t at, const char* op) {
    std::string p = Param(at + 1);
    if (at + 1 == keys.size()) return keys[at] + " " + op + " " + p;
    return "(" + keys[at] + " " + op + " " + p + " OR (" + keys[at] + " = " + p + " AND " +
           ExpandedCompare(keys, at + 1, op) + "))";
}

// Walks leave memos unread: a memo can be of any length, and few walks look at it.
bool WalkReads(const dbe::ColumnDef& column) {
    return column.type != ftMemo;
}

// The row id column is not selected again: the row id gives it.
bool Selected(const TableDef& def, size_t column) {
    return WalkReads(def.columns[column]) && static_cast<int>(column) != def.keyColumn;
}

IndexSql BuildSql(const TableDef& def, const IndexDef& index) {
    IndexSql sql;
    std::vector<std::string> cols{"rowid"}, walked{"rowid"}, memos;
    for (size_t i = 0; i < def.columns.size(); ++i) {
        const std::string name = dbe::QuoteName(def.columns[i].name);
        cols.push_back(name);
        if (Selected(def, i))
            walked.push_back(name);
        else if (!WalkReads(def.columns[i]))
            memos.push_back(name);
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
                rhs.push_back(Param(i + 1));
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
        where += (k ? " AND " : " WHERE ") + seekKeys[k] + " = " + Param(k + 1);
        sql.seek.push_back(sql.select + where + order + " LIMIT 1");
    }
    const bool rowValues = index.primary || index.rowValues;
    std::vector<std::string> plainSeekKeys = index.primary ? seekKeys : plainKeys;
    for (size_t k = 0; rowValues && k < seekKeys.size(); ++k) {
        std::vector<std::string> lhs, rhs, equal;
        for (size_t i = 0; i <= k; ++i) {
            std::string p = Param(i + 1);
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

struct TTable::Cursor : TDBDataSet::RowCursor {
    std::shared_ptr<Connection> connection;
    const TableDef* def = nullptr;
    const IndexDef* index = nullptr;
    IndexSql sql;
    // A window of rows in index order; the current row is window row pos. A batch is read
    // into spare, which then changes places with window, so that both keep their values.
    Window window, spare;
    std::size_t pos = 0;
    bool windowAtStart = false; // nothing lies before the window's first row
    bool windowAtEnd = false;   // nothing lies after its last row
    std::uint64_t generation = 0;
    std::size_t nextBatch = 1;
    // Rows a seek reads: one while seeks follow seeks; once the caller walks on after them,
    // about as many as those walks took, so that a lookup and a short walk from it cost one
    // query that reads little past it.
    std::size_t seekRun = 1;
    std::size_t walked = 0; // steps forward since the last seek or end
    bool lockHeld = false;
    Row whole; // the current row as one Row, for the few callers that want all of it
    // Where a walk finds each column: the statement's column, kFromRowid, or kUnread (the
    // memos, read when asked for); and which columns are read only then.
    static constexpr int kFromRowid = 0, kUnread = -1;
    std::vector<int> sources;
    std::vector<unsigned char> lazy;

    void Plan() {
        sources.clear();
        lazy.clear();
        int at = 1;
        for (size_t i = 0; i < def->columns.size(); ++i) {
            sources.push_back(Selected(*def, i)                           ? at++
                              : static_cast<int>(i) == def->keyColumn ? kFromRowid
                                                                      : kUnread);
            lazy.push_back(WalkReads(def->columns[i]) ? 0 : 1);
        }
    }

    const std::string& What() const { return def->dosFile; }

    // A row of a walk or a seek, at the end of `into`: every column but the memos.
    void Read(Statement& s, Window& into) const {
        const std::int64_t rowid = s.Int(0);
        Value* v = into.Append(rowid, sql.memos.empty());
        for (size_t i = 0; i < sources.size(); ++i) {
            const int from = sources[i];
            if (from > 0) {
                s.ColumnInto(from, v[i]);
            } else if (from == kFromRowid) {
                v[i].kind = Value::Kind::Int;
                v[i].i = rowid;
                v[i].s.clear();
            } else {
                v[i].kind = Value::Kind::Null;
                v[i].s.clear();
            }
        }
    }

    void Fetch(Statement& s, Window& into) const {
        into.Clear();
        while (s.Step())
            Read(s, into);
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

    // A copy of window row i, to outlive the window.
    Record Take(std::size_t i) {
        Record r;
        r.rowid = window.rowids[i];
        r.values.assign(window.Row(i), window.Row(i) + window.width);
        r.complete = window.complete[i] != 0;
        return r;
    }

    // Reads the memos of window row i when they are first asked for. A row gone since the
    // walk read it keeps empty memos, as the walk would have shown it.
    void Complete(std::size_t i) {
        if (window.complete[i]) return;
        Statement s = connection->Prepare(sql.memos, Op::Read, What());
        s.BindInt(1, window.rowids[i]);
        if (s.Step()) {
            Value* v = window.Row(i);
            int at = 0;
            for (size_t c = 0; c < def->columns.size(); ++c)
                if (!WalkReads(def->columns[c])) s.ColumnInto(at++, v[c]);
        }
        window.complete[i] = 1;
    }

    void BindKey(Statement& s, const Value* values, std::int64_t rowid) const {
        int n = 1;
        if (!index->primary)
            for (int col : index->columns)
                s.Bind(n++, values[static_cast<size_t>(col)]);
        s.BindInt(n, rowid);
    }

    std::size_t Grow() {
        std::size_t n = nextBatch;
        nextBatch = std::min(kMaxBatch, nextBatch < 16 ? 16 : nextBatch * 4);
        return n;
    }

    // The rows read into spare become the window.
    void SetWindow(std::size_t at, bool atStart, bool atEnd) {
        std::swap(window, spare);
        pos = at;
        windowAtStart = atStart;
        windowAtEnd = atEnd;
        generation = connection->Generation();
    }

    // Rows read into spare in walking order become the window, current on the first one
    // walked to. A batch shorter than asked for reaches the far end; `fromEnd` says the walk
    // started at the near one.
    void TakeWalked(bool forward, std::size_t limit, bool fromEnd) {
        bool complete = spare.Size() < limit;
        if (forward) {
            SetWindow(0, fromEnd, complete);
        } else {
            spare.Reverse();
            SetWindow(spare.Size() - 1, complete, fromEnd);
        }
    }

    void Single(Record r) {
        spare.Clear();
        Value* v = spare.Append(r.rowid, r.complete);
        std::move(r.values.begin(), r.values.end(), v);
        SetWindow(0, false, false);
    }

    bool Stale() const { return generation != connection->Generation(); }

    bool Ends(bool forward) {
        nextBatch = 1; // a lookup after First reads one row, a walk reads more as it goes
        walked = 0;
        std::size_t limit = Grow();
        Statement s = connection->Prepare(forward ? sql.first : sql.last, Op::Read, What());
        s.BindInt(1, static_cast<std::int64_t>(limit));
        Fetch(s, spare);
        if (spare.Empty()) {
            window.Clear();
            pos = 0;
            return false;
        }
        TakeWalked(forward, limit, true);
        return true;
    }

    // Rows after (or before) the row of `values` and `rowid`, in walking order, into spare.
    std::size_t Beyond(const Value* values, std::int64_t rowid, bool forward,
                       std::size_t limit) {
        Statement s = connection->Prepare(forward ? sql.after : sql.before, Op::Read, What());
        BindKey(s, values, rowid);
        s.BindInt(static_cast<int>((index->primary ? 0 : index->columns.size()) + 2),
                  static_cast<std::int64_t>(limit));
        Fetch(s, spare);
        return spare.Size();
    }

    bool Step(bool forward) {
        if (window.Empty()) return false;
        if (forward) ++walked;
        if (!Stale()) {
            if (forward && pos + 1 < window.Size()) return ++pos, true;
            if (!forward && pos > 0) return --pos, true;
            if (forward ? windowAtEnd : windowAtStart) return false;
        }
        std::size_t limit = Grow();
        if (Beyond(window.Row(pos), window.rowids[pos], forward, limit) == 0) {
            // Keep the current row; remember that the walk has reached its end.
            Single(Take(pos));
            windowAtStart = !forward;
            windowAtEnd = forward;
            return false;
        }
        TakeWalked(forward, limit, false);
        return true;
    }

    // Goes to the first row whose leading index fields equal `key`; reads on past it in
    // the same query when the caller has been walking on from its seeks.
    bool Seek(const std::vector<Value>& key) {
        AdaptSeekRun();
        const bool run = seekRun > 1 && key.size() <= sql.seekRun.size();
        const std::string& text = run ? sql.seekRun[key.size() - 1] : sql.seek[key.size() - 1];
        Statement s = connection->Prepare(text, Op::Read, What());
        for (size_t i = 0; i < key.size(); ++i)
            s.Bind(static_cast<int>(i + 1), key[i]);
        spare.Clear();
        if (!run) {
            if (!s.Step()) return false;
            Read(s, spare);
            SetWindow(0, false, false);
            nextBatch = 1;
            return true;
        }
        s.BindInt(static_cast<int>(key.size() + 1), static_cast<std::int64_t>(seekRun));
        const int equalColumn = s.ColumnCount() - 1;
        bool stopped = false;
        while (s.Step()) {
            const bool equal = s.Int(equalColumn) != 0;
            if (spare.Empty() && !equal) return false;
            Read(s, spare);
            // The first row past the key ends the read: a walk from a seek mostly stops
            // there, so it is read (the caller looks at it) but nothing beyond it.
            if (!equal) {
                stopped = true;
                break;
            }
        }
        if (spare.Empty()) return false;
        const bool atEnd = !stopped && spare.Size() < seekRun;
        SetWindow(0, false, atEnd);
        nextBatch = 16; // a walk longer than the ones before reads on a little at first
        return true;
    }

    // After a seek that the caller walked on from, the next one reads the rows that walk
    // used, the row that ended it and half as many again (or what the seeks before needed, as
    // it fades); after one it did not walk on from, half as many as before.
    void AdaptSeekRun() {
        if (walked == 0) {
            seekRun = std::max<std::size_t>(1, seekRun / 2);
        } else {
            const std::size_t used = walked + 2;
            seekRun = std::clamp(std::max(used + used / 2, seekRun * 7 / 8), std::size_t{2},
                                 kMaxSeekRun);
        }
        walked = 0;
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
        std::size_t found = Beyond(gone.values.data(), gone.rowid, true, 1);
        wasLast = found == 0;
        if (found == 0) found = Beyond(gone.values.data(), gone.rowid, false, 1);
        if (found == 0) {
            window.Clear();
            pos = 0;
            return false;
        }
        SetWindow(0, false, false);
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
                params.push_back(Param(i + 1));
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
            sets.push_back(dbe::QuoteName(def->columns[changed[i]].name) + " = " + Param(i + 1));
        std::string sql = "UPDATE " + def->QualifiedName() + " SET " + Join(sets, ", ") +
                          " WHERE rowid = " + Param(changed.size() + 1);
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
        if (!window.Empty()) Single(Take(pos));
        nextBatch = 1;
    }

    bool First() override { return Ends(true); }
    bool Last() override { return Ends(false); }
    bool Next() override { return Step(true); }
    bool Prior() override { return Step(false); }
    bool HasCurrent() const override { return !window.Empty(); }
    const Row& Current() override {
        Complete(pos);
        whole.assign(window.Row(pos), window.Row(pos) + window.width);
        return whole;
    }
};

TTable::TTable(TComponent* AOwner) : TDBDataSet(AOwner) {}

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
    cursor->window.width = cursor->spare.width = cursor->def->columns.size();
    cursor->Plan();
    cursor->UseIndex(index);
    ResetFields();
    for (const auto& c : cursor->def->columns)
        AddField(c.name, c.type, c.size);
    cursor_ = std::move(cursor);
    SetRows(cursor_.get());
}

void TTable::InternalClose() {
    if (cursor_ && cursor_->lockHeld) cursor_->connection->ReleaseWriteLock();
    SetRows(nullptr);
    cursor_.reset();
}


namespace {
const Value kNoValue; // what the fields of an empty table read
} // namespace

const dbe::Value& TTable::CurrentValue(int index) const {
    if (!cursor_ || cursor_->window.Empty()) return kNoValue;
    Cursor& c = *cursor_;
    if (c.lazy[static_cast<size_t>(index)]) c.Complete(c.pos);
    return c.window.Row(c.pos)[index];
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
        present = c.ReadRow(c.window.rowids[c.pos], fresh);
    } catch (...) {
        c.connection->ReleaseWriteLock();
        throw;
    }
    if (!present) {
        c.connection->ReleaseWriteLock();
        bool wasLast = false;
        Record gone = c.Take(c.pos);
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
        rowid = c.window.rowids[c.pos];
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
    Record gone = c.Take(c.pos);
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
    if (c.window.Empty()) {
        bool any = c.Ends(true);
        SetBofEof(true, !any);
        return;
    }
    Record current = c.Take(c.pos);
    Record fresh;
    if (c.ReadRow(current.rowid, fresh)) {
        c.Single(std::move(fresh));
        return;
    }
    bool wasLast = false;
    bool any = c.Resettle(current, wasLast);
    SetBofEof(!any, !any || wasLast);
}
