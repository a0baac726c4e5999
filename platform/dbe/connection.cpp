/*
 * Keeps one shared SQLite connection per directory, where each table is a file of its own: the
 * first file that opens is "main" and the others are attached under their stems. A registry of
 * weak pointers finds live connections, and files are opened when a table, statement or
 * transaction first needs them. Opening checks a file and reads its columns and indexes into a
 * TableDef. Prepare lends out cached statements, which Statement resets when it dies. Row locks
 * (lockHolders_) and explicit transactions (txn_) share one SQLite transaction, so both must be
 * finished before it commits.
 */
#include "dbe/private/connection.h"

#include "dbe/dbtables.h"
#include "dbe/waitcursor.h"

#include "win16/ansi.h"
#include "win16/paths.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace dbe {

namespace {

// The map holds weak pointers, so it does not keep a connection open by itself: once the last user
// lets go, the entry stays but its lock() gives null.
std::map<std::string, std::weak_ptr<Connection>>& Registry() {
    static std::map<std::string, std::weak_ptr<Connection>> registry;
    return registry;
}

// Strong references, which keep a connection open between uses when the weak ones in Registry
// would let it close.
std::vector<std::shared_ptr<Connection>>& Pins() {
    static std::vector<std::shared_ptr<Connection>> pins;
    return pins;
}

// Eight bytes at a time: every text read from a table passes here.
bool IsAscii(const std::string& s) {
    const char* p = s.data();
    std::size_t n = s.size();
    // Gathering the bytes with OR leaves a top bit set if some byte was 0x80 or above, so one test
    // at the end serves the whole text. Eleven bytes take one word and three single steps; an
    // empty string counts as ASCII.
    std::uint64_t high = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        // Copied instead of read through a cast pointer, because p need not be aligned for a
        // 64-bit load.
        std::memcpy(&w, p, sizeof w);
        high |= w;
    }
    for (; n > 0; ++p, --n)
        high |= static_cast<unsigned char>(*p);
    return (high & 0x8080808080808080ull) == 0;
}

std::string Upper(std::string s) {
    return win16::UpperAscii(s);
}

// "FOLDER", "folder.db" -> "FOLDER"
std::string TableStem(const std::string& tableName) {
    std::string stem = tableName;
    if (stem.size() > 3 && SameName(stem.substr(stem.size() - 3), kTableExt))
        stem.resize(stem.size() - 3);
    // Upper case makes the stem a key: tables_, refused_ and the attached schema names use this
    // form, so "folder" and "FOLDER.DB" meet in one entry.
    return Upper(stem);
}

// The steady clock does not jump when the system time is set, so a busy wait measured with it
// keeps its length.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// SQLite calls a plain function and hands back the pointer registered with it, which AttachFile
// sets to the Connection itself.
int BusyCallback(void* connection, int count) {
    return static_cast<Connection*>(connection)->OnBusy(count);
}

// SQLite leaves the handle null when it cannot allocate one, hence the fixed text for that case.
std::string ErrorText(sqlite3* db) {
    return db ? ToAnsi(sqlite3_errmsg(db)) : "out of memory";
}

} // namespace

std::string ToUtf8(const std::string& ansi) {
    // ASCII bytes are the same in both encodings, so such text skips the conversion.
    return IsAscii(ansi) ? ansi : win16::AnsiToUtf8(ansi);
}

std::string ToAnsi(const std::string& utf8) {
    return IsAscii(utf8) ? utf8 : win16::Utf8ToAnsi(utf8);
}

std::string QuoteName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += c;
    }
    return out + "\"";
}

bool SameName(const std::string& a, const std::string& b) {
    return win16::SameTextAscii(a, b);
}

// Never returns. Callers rely on the throw to end their path, as the cases in Raise do without a
// break.
void Fail(TDbeError kind, const std::string& message) {
    throw EDBEngineError(kind, message);
}

// An empty name means the primary index, which ReadIndexes puts first even for a table without a
// usable key; front() depends on that. The primary entry is passed over in the search by name, and
// an unknown name gives null.
const IndexDef* TableDef::FindIndex(const std::string& name) const {
    if (name.empty()) return &indexes.front();
    for (const IndexDef& index : indexes)
        if (!index.primary && SameName(index.name, name)) return &index;
    return nullptr;
}

// Declared types of our schema: VARCHAR(n)/CHAR(n) strings, TEXT/MEMO memos, INTEGER long
// integers (the INTEGER PRIMARY KEY is numbered by the engine), BOOLEAN logical fields.
TFieldType FieldTypeOf(const std::string& declaredType, bool integerKey, int& size) {
    std::string t = Upper(declaredType);
    size = 0;
    auto has = [&t](const char* word) { return t.find(word) != std::string::npos; };
    // The order of the tests decides: the key flag beats the declared type, and a type holding
    // several of the words goes to the first test that matches.
    if (integerKey) return ftAutoInc;
    if (has("BOOL") || has("LOGICAL")) return ftBoolean;
    if (has("INT")) return ftInteger;
    if (has("CHAR") || has("ALPHA")) {
        // 255 stands when no positive length follows. For "VARCHAR(40)" the bracket is at position
        // 7, atoi reads "40)" and stops at the bracket, and size becomes 40; "CHAR" and "CHAR(0)"
        // both keep 255.
        size = 255;
        auto open = t.find('(');
        if (open != std::string::npos) {
            int n = std::atoi(t.c_str() + open + 1);
            if (n > 0) size = n;
        }
        return ftString;
    }
    // Whatever matched no word above, an empty declaration included, is a memo with size 0.
    return ftMemo;
}

// --- statements ---

Statement::Statement(Connection& connection, sqlite3_stmt* stmt, bool owned, Op op,
                     std::string what)
    : connection_(&connection), stmt_(stmt), owned_(owned), op_(op), what_(std::move(what)) {}

Statement::Statement(Statement&& other) noexcept
    : connection_(other.connection_), stmt_(other.stmt_), owned_(other.owned_), op_(other.op_),
      what_(std::move(other.what_)) {
    // The source gives up the handle, so its destructor returns early instead of resetting or
    // finalizing a statement that now belongs to the new object.
    other.stmt_ = nullptr;
}

Statement::~Statement() {
    if (!stmt_) return;
    if (owned_) {
        sqlite3_finalize(stmt_);
    } else {
        // A cached statement lives on in cache_. The reset ends its read, which could otherwise
        // hold a file lock, and clearing the bindings leaves the next user with NULLs instead of
        // old values. Two live Statements with the same SQL share this handle, so the end of one
        // also rewinds the other.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

// Parameter numbers start at 1, as in ?1, while the column numbers of results start at 0.
void Statement::Bind(int index, const Value& value) {
    switch (value.kind) {
    case Value::Kind::Null:
        sqlite3_bind_null(stmt_, index);
        break;
    case Value::Kind::Int:
        sqlite3_bind_int64(stmt_, index, value.i);
        break;
    case Value::Kind::Text:
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller may pass a temporary
        // Value. The length is given, so the text need not end at its first zero byte.
        sqlite3_bind_text(stmt_, index, value.s.data(), static_cast<int>(value.s.size()),
                          SQLITE_TRANSIENT);
        break;
    }
}

void Statement::BindInt(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}

Value Statement::Column(int index) const {
    Value v;
    ColumnInto(index, v);
    return v;
}

// --- connections ---

std::shared_ptr<Connection> Connection::ForDirectory(const std::string& dosDir) {
    std::string host = win16::HostPath(dosDir);
    std::error_code ec;
    if (host.empty() || !fs::is_directory(host, ec))
        Fail(TDbeError::TableNotFound, "Database directory not found: " + dosDir);
    // The canonical path is the key, so that different spellings of one directory, or a link to
    // it, share a connection and with it one set of locks. If it cannot be resolved, the host path
    // serves instead.
    std::string key = fs::canonical(host, ec).string();
    if (ec) key = host;
    auto& registry = Registry();
    // operator[] adds an empty entry for a new directory; its lock() gives null just as for a
    // closed connection, and both cases go on to create one.
    if (auto existing = registry[key].lock()) return existing;
    // No file is opened yet. That waits for OpenFirstTable, so a directory without tables can
    // still have a connection.
    std::shared_ptr<Connection> connection(new Connection(dosDir, host));
    registry[key] = connection;
    return connection;
}

// Looks up without creating: the result is null when the directory has no connection or its last
// user is gone. The key must be built exactly as in ForDirectory, or the search misses.
std::shared_ptr<Connection> Connection::Existing(const std::string& dosDir) {
    std::string host = win16::HostPath(dosDir);
    std::error_code ec;
    std::string key = fs::canonical(host, ec).string();
    if (ec) key = host;
    auto it = Registry().find(key);
    return it == Registry().end() ? nullptr : it->second.lock();
}

Connection::Connection(std::string dosDir, std::string hostDir)
    : dosDir_(std::move(dosDir)), hostDir_(std::move(hostDir)) {
    // "C:\DATA\" becomes "C:\DATA", since file names are later added with their own backslash. The
    // limit of three characters keeps a root such as "C:\" whole.
    while (dosDir_.size() > 3 && dosDir_.back() == '\\')
        dosDir_.pop_back();
}

Connection::~Connection() {
    // Statements are finalized before the close, because sqlite3_close_v2 keeps the database open
    // for as long as one of them exists.
    for (auto& [sql, stmt] : cache_)
        sqlite3_finalize(stmt);
    if (db_) {
        // Autocommit is off exactly while a transaction is open; work that nobody committed is
        // undone here.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    FinishBusyWait();
}

// Expects a stem in the upper-case form of TableStem. The result is a bare file name, or empty
// when nothing matches or the directory cannot be read.
std::string Connection::FindTableFile(const std::string& stem) const {
    std::error_code ec;
    std::string best;
    for (const auto& entry : fs::directory_iterator(hostDir_, ec)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || TableStem(name) != stem) continue;
        // TableStem leaves a name without the extension as it is, so a file called just "FOLDER"
        // passes the test above and has to be dropped here.
        if (name.size() < 3 || !SameName(name.substr(name.size() - 3), kTableExt)) continue;
        // Where names differ only in case, the one spelt exactly as stem plus extension wins;
        // otherwise the first one found stays.
        if (best.empty() || name == stem + kTableExt) best = name;
    }
    return best;
}

void Connection::Configure(const std::string& schema) {
    // Databases may lie on network shares, where WAL cannot work.
    std::string q = QuoteName(schema);
    sqlite3_exec(db_, ("PRAGMA " + q + ".journal_mode=DELETE").c_str(), nullptr, nullptr, nullptr);
    // FULL makes a commit wait until the data has reached the disk. The setting belongs to the
    // connection, not the file, so it is made for each schema that is opened.
    sqlite3_exec(db_, ("PRAGMA " + q + ".synchronous=FULL").c_str(), nullptr, nullptr, nullptr);
}

// Runs one statement up to its first row: SQLITE_OK (whether a row came or not) or the error.
int Connection::StepOnce(const std::string& sql, const std::vector<std::string>& texts, bool& row,
                         std::int64_t& first) {
    // Returns the error code instead of throwing as Prepare and Raise do, so that AttachFile can
    // refuse one bad file and leave the rest usable. The texts are bound to ?1, ?2 and so on, and
    // first keeps its old value when no row comes.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < texts.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), texts[i].c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    row = rc == SQLITE_ROW;
    if (row) first = sqlite3_column_int64(stmt, 0);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    FinishBusyWait();
    return rc;
}

// Opens (as "main") or attaches a table file and checks that it is one of ours: marked with
// our application id and holding the table it is named after.
bool Connection::AttachFile(const std::string& dosFile, const std::string& hostFile,
                            const std::string& schema, std::string& reason, TDbeError& kind) {
    bool row = false;
    std::int64_t value = 0;
    int rc = SQLITE_OK;
    if (schema == "main") {
        // The engine is used from one thread only, so SQLite need not lock the connection
        // around every call (several calls for each value read).
        rc = sqlite3_open_v2(hostFile.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
        if (rc == SQLITE_OK) {
            // Extended codes let Raise tell a duplicate key from a missing value; code that wants
            // just the general error must mask with 0xff.
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_handler(db_, BusyCallback, this);
        }
    } else {
        // Path and schema are bound as values here, so neither needs quoting.
        rc = StepOnce("ATTACH DATABASE ?1 AS ?2", {hostFile, schema}, row, value);
    }
    bool ours = false;
    if (rc == SQLITE_OK)
        rc = StepOnce("PRAGMA " + QuoteName(schema) + ".application_id", {}, row, value);
    if (rc == SQLITE_OK && row && value == kApplicationId) {
        // The id alone is not enough: a file renamed to another stem no longer holds a table of
        // that name and is refused.
        std::string stem = TableStem(fs::path(hostFile).filename().string());
        rc = StepOnce("SELECT 1 FROM " + QuoteName(schema) +
                          ".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                      {stem}, row, value);
        ours = rc == SQLITE_OK && row;
    }
    if (ours) {
        // The settings come after the check, so that a foreign database does not get its journal
        // mode changed.
        Configure(schema);
        return true;
    }
    // The low byte is the primary code: an extended busy code of 517 gives 517 & 0xff = 5,
    // SQLITE_BUSY.
    int primary = rc & 0xff;
    // A code of SQLITE_OK at this point means the file could be read but has the wrong id or lacks
    // its table, so it is reported like a file that is no database.
    kind = rc == SQLITE_OK || primary == SQLITE_NOTADB            ? TDbeError::NotATable
           : primary == SQLITE_CORRUPT                            ? TDbeError::Damaged
           : (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) ? TDbeError::RecordLocked
                                                                  : TDbeError::IoError;
    // The text is built before the handle is closed, because ErrorText reads the message from db_.
    reason = kind == TDbeError::NotATable ? "Not a table of this database engine: " + dosFile
             : kind == TDbeError::Damaged ? "Table file is damaged: " + dosFile
             : kind == TDbeError::RecordLocked
                 ? "Table locked by another user: " + dosFile
                 : "Cannot open table " + dosFile + ": " + ErrorText(db_);
    if (schema == "main") {
        // A failed open can still leave a handle to be closed. With db_ null again, the next file
        // in OpenFirstTable gets its turn as "main".
        sqlite3_close_v2(db_);
        db_ = nullptr;
    } else {
        // If the ATTACH itself failed there is nothing to detach, and the error from this call is
        // ignored.
        sqlite3_exec(db_, ("DETACH DATABASE " + QuoteName(schema)).c_str(), nullptr, nullptr,
                     nullptr);
    }
    return false;
}

// The first table file that opens becomes the main file; the others are attached. A real
// main file (not an in-memory one) keeps commits that span several files atomic.
void Connection::OpenFirstTable() {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(hostDir_, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name.size() > 3 &&
            SameName(name.substr(name.size() - 3), kTableExt))
            names.push_back(name);
    }
    // Directory order is not fixed; sorting makes the choice of main file, and of the winner among
    // names that differ only in case, the same on each run.
    std::sort(names.begin(), names.end());
    std::string mainStem;
    for (const std::string& name : names) {
        std::string stem = TableStem(name);
        // "FOLDER.DB" and "Folder.db" have the same stem; the one sorted first is taken if it
        // opens, and the other is skipped.
        if (tables_.count(stem)) continue;
        std::string dosFile = dosDir_ + "\\" + name;
        std::string hostFile = (fs::path(hostDir_) / name).string();
        std::string reason;
        TDbeError kind = TDbeError::General;
        std::string schema = db_ ? stem : "main";
        // The main file does not count against SQLite's limit: with four tables open, three are
        // attached. The -1 passed to sqlite3_limit asks for the limit without changing it.
        int attached = static_cast<int>(tables_.size()) - 1;
        if (db_ && attached >= sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, -1)) {
            refused_[stem] = {TDbeError::General, "Too many tables in " + dosDir_};
            continue;
        }
        if (!AttachFile(dosFile, hostFile, schema, reason, kind)) {
            // One unreadable file does not stop the others. The reason is kept for Table, which
            // reports it if no file could be opened at all.
            refused_[stem] = {kind, reason};
            continue;
        }
        refused_.erase(stem);
        tables_[stem] = ReadTable(schema, dosFile);
    }
}

// The definition is read once and then served from tables_. It lives on the heap, so the reference
// stays good when more tables are added.
const TableDef& Connection::Table(const std::string& tableName) {
    std::string stem = TableStem(tableName);
    if (!db_) OpenFirstTable();
    auto it = tables_.find(stem);
    if (it != tables_.end()) return *it->second;
    std::string file = FindTableFile(stem);
    std::string dosFile = dosDir_ + "\\" + (file.empty() ? stem + kTableExt : file);
    if (file.empty()) Fail(TDbeError::TableNotFound, "Table does not exist: " + dosFile);
    if (!db_) {
        // With no main file there is nothing to attach to, so the reason noted by OpenFirstTable
        // is the answer. Once a main file is open, a refused file is tried again below instead.
        auto refused = refused_.find(stem);
        if (refused != refused_.end()) Fail(refused->second.first, refused->second.second);
        Fail(TDbeError::TableNotFound, "Table does not exist: " + dosFile);
    }
    // A file that appeared (or was refused) since the connection opened: try it now.
    if (txn_ != Txn::None || lockHolders_ > 0)
        Fail(TDbeError::InvalidState, "Cannot open table " + dosFile + " inside a transaction");
    std::string reason;
    TDbeError kind = TDbeError::General;
    if (!AttachFile(dosFile, (fs::path(hostDir_) / file).string(), stem, reason, kind))
        Fail(kind, reason);
    refused_.erase(stem);
    auto& def = tables_[stem];
    def = ReadTable(stem, dosFile);
    return *def;
}

std::unique_ptr<TableDef> Connection::ReadTable(const std::string& schema,
                                                const std::string& dosFile) {
    auto def = std::make_unique<TableDef>();
    def->schema = schema;
    def->dosFile = dosFile;
    std::string stem = TableStem(win16::ExtractFileName(dosFile));
    {
        Statement q =
            Prepare("SELECT name FROM " + QuoteName(schema) +
                        ".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                    Op::Read, dosFile);
        q.Bind(1, Value{Value::Kind::Text, 0, stem});
        // The table is looked up without regard to case, but the name is kept as declared, for use
        // in later queries.
        if (q.Step()) def->name = q.Column(0).s;
    }
    Statement cols = Prepare("SELECT name, type, pk FROM pragma_table_info(?1, ?2) ORDER BY cid",
                             Op::Read, dosFile);
    cols.Bind(1, Value{Value::Kind::Text, 0, def->name});
    cols.Bind(2, Value{Value::Kind::Text, 0, schema});
    int pkCount = 0;
    int pkColumn = -1;
    while (cols.Step()) {
        ColumnDef c;
        c.name = cols.Column(0).s;
        std::string type = cols.Column(1).s;
        if (cols.Int(2) > 0) {
            ++pkCount;
            // Just the exact type INTEGER makes a single-column primary key the row number; "INT"
            // does not. The size before push_back is the position this column is about to get.
            if (Upper(type) == "INTEGER") pkColumn = static_cast<int>(def->columns.size());
        }
        const char* declared = nullptr;
        const char* collation = nullptr;
        sqlite3_table_column_metadata(db_, schema.c_str(), def->name.c_str(), c.name.c_str(),
                                      &declared, &collation, nullptr, nullptr, nullptr);
        // The column's own collation is kept so that ReadIndexes can compare it with the one each
        // index uses.
        c.collation = collation ? collation : "BINARY";
        // The key flag is false for now, because whether the key has one column or several is
        // known after the last row.
        c.type = FieldTypeOf(type, false, c.size);
        def->columns.push_back(std::move(c));
    }
    // A key over two INTEGER columns gives pkCount 2 and so no key column: neither is numbered by
    // the engine.
    if (pkCount == 1 && pkColumn >= 0) {
        def->keyColumn = pkColumn;
        def->columns[static_cast<size_t>(pkColumn)].type = ftAutoInc;
    }
    ReadIndexes(*def);
    return def;
}

void Connection::ReadIndexes(TableDef& def) {
    IndexDef primary;
    primary.primary = true;
    primary.unique = true;
    if (def.keyColumn >= 0) {
        primary.columns.push_back(def.keyColumn);
        primary.collations.push_back("BINARY");
    }
    // Goes in first and unconditionally, since FindIndex takes the front entry for an empty name.
    // Without a key column its column list is empty.
    def.indexes.push_back(primary);
    // The names are collected first, so the list query is finished before the queries for the
    // single indexes start.
    std::vector<std::pair<std::string, bool>> names;
    {
        Statement list = Prepare("SELECT name, \"unique\" FROM pragma_index_list(?1, ?2) "
                                 "WHERE origin <> 'pk' ORDER BY name",
                                 Op::Read, def.dosFile);
        list.Bind(1, Value{Value::Kind::Text, 0, def.name});
        list.Bind(2, Value{Value::Kind::Text, 0, def.schema});
        while (list.Step())
            names.emplace_back(list.Column(0).s, list.Int(1) != 0);
    }
    for (const auto& [name, unique] : names) {
        IndexDef index;
        index.name = name;
        index.unique = unique;
        // key = 1 leaves out the row number that SQLite adds at the end of an index.
        Statement info = Prepare("SELECT cid, \"desc\", coll FROM pragma_index_xinfo(?1, ?2) "
                                 "WHERE key = 1 ORDER BY seqno",
                                 Op::Read, def.dosFile);
        info.Bind(1, Value{Value::Kind::Text, 0, name});
        info.Bind(2, Value{Value::Kind::Text, 0, def.schema});
        bool usable = true;
        while (info.Step()) {
            int cid = static_cast<int>(info.Int(0));
            if (cid < 0) {
                // One such column rules out the whole index, but the loop runs on to the end of
                // the rows.
                usable = false; // expression indexes are not ours
                continue;
            }
            std::string coll = info.Column(2).s;
            if (info.Int(1) != 0 ||
                !SameName(coll, def.columns[static_cast<size_t>(cid)].collation))
                index.rowValues = false;
            index.columns.push_back(cid);
            index.collations.push_back(coll);
        }
        if (usable && !index.columns.empty()) def.indexes.push_back(std::move(index));
    }
}

Statement Connection::Prepare(const std::string& sql, Op op, const std::string& what) {
    // ReadTable comes back here while OpenFirstTable is still running; db_ is set by then, so the
    // opening does not start over.
    if (!db_) OpenFirstTable();
    if (!db_) Fail(TDbeError::TableNotFound, "No table in database directory " + dosDir_);
    // The exact SQL text is the key. Values should therefore be bound, not written into the text,
    // or each value adds a statement that stays until the connection closes.
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        int rc =
            sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) Raise(rc, op, what);
        it = cache_.emplace(sql, stmt).first;
    }
    return Statement(*this, it->second, false, op, what);
}

Statement Connection::PrepareOnce(const std::string& sql, const std::string& what) {
    if (!db_) OpenFirstTable();
    if (!db_) Fail(TDbeError::TableNotFound, "No table in database directory " + dosDir_);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        Raise(rc, Op::Read, what);
    }
    // Marked as owned, so the Statement finalizes it and cache_ does not grow; meant for text that
    // is unlikely to come again.
    return Statement(*this, stmt, true, Op::Read, what);
}

void Connection::Exec(const std::string& sql, Op op, const std::string& what) {
    Statement s = Prepare(sql, op, what);
    // Rows are thrown away, but stepping goes on to the end so that the statement completes.
    while (s.Step()) {
    }
}

void Connection::Raise(int rc, Op op, const std::string& what) {
    // Read first, because a later call on the connection would replace the message.
    std::string message = ErrorText(db_);
    FinishBusyWait();
    // Cases are chosen by the primary code, while the constraint tests use the full one: a unique
    // violation is 2067, and 2067 & 0xff = 19, SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        if (op == Op::Lock) Fail(TDbeError::RecordLocked, "Record locked by another user.");
        Fail(TDbeError::RecordLocked,
             op == Op::Write ? "Table locked by another user: " + what : "Table busy: " + what);
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            Fail(TDbeError::KeyViolation, "Key violation in " + what + ".");
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            Fail(TDbeError::General, "Field value required in " + what + ": " + message);
        Fail(TDbeError::General, message);
    case SQLITE_FULL:
        Fail(TDbeError::DiskFull, "Disk full: cannot write " + what + ".");
    case SQLITE_CORRUPT:
        Fail(TDbeError::Damaged, "Table file is damaged: " + what);
    case SQLITE_NOTADB:
        Fail(TDbeError::NotATable, "Not a table of this database engine: " + what);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        Fail(TDbeError::IoError, "Cannot access " + what + ": " + message);
    case SQLITE_ERROR:
        // A missing table shares the general code SQLITE_ERROR with syntax errors, so the start of
        // the message has to tell them apart.
        if (message.rfind("no such table", 0) == 0) Fail(TDbeError::TableNotFound, message);
        Fail(TDbeError::SqlError, message);
    default:
        Fail(TDbeError::General, message);
    }
}

// SQLite passes how often it has already called for the same lock. Returning 1 makes it try again;
// 0 makes the waiting call fail with SQLITE_BUSY.
int Connection::OnBusy(int count) {
    long long now = NowMs();
    if (count == 0 || busyStart_ < 0) busyStart_ = now;
    // The flag lets the wait cursor be shown once per wait, however many tries follow, so that one
    // EndBusyCursor balances it.
    if (!busyCursor_) {
        busyCursor_ = true;
        ShowWaitCursor(true);
    }
    if (now - busyStart_ >= Session->BusyTimeout()) return 0;
    // The pauses grow by a millisecond: 1 for count 0, 2 for count 1, up to 20 from count 19 on.
    // Short locks are noticed quickly and long ones cost little work. The time is checked before
    // the pause, so a wait can run over by about one pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(1 + count, 20)));
    return 1;
}

void Connection::EndBusyCursor() {
    busyCursor_ = false;
    ShowWaitCursor(false);
}

void Connection::AcquireWriteLock() {
    CheckWritable();
    // The first holder starts the transaction; IMMEDIATE takes the write lock at once instead of
    // at the first change. Later holders, or one inside a write transaction, are just counted. The
    // count goes up after the BEGIN, so a refused lock leaves it unchanged.
    if (txn_ == Txn::None && lockHolders_ == 0) Exec("BEGIN IMMEDIATE", Op::Lock, dosDir_);
    ++lockHolders_;
}

void Connection::ReleaseWriteLock() {
    if (lockHolders_ == 0) return;
    // With two holders the first release only lowers the count to 1 and the second commits. Inside
    // an explicit transaction the commit is left to CommitTransaction.
    if (--lockHolders_ > 0 || txn_ != Txn::None) return;
    EndTransaction("COMMIT", Op::Write);
}

void Connection::CheckWritable() const {
    if (txn_ == Txn::Read) Fail(TDbeError::InvalidState, "Cannot write inside a read transaction.");
}

void Connection::BeginTransaction(Txn kind) {
    if (txn_ != Txn::None) Fail(TDbeError::InvalidState, "A transaction is already active.");
    // A held row lock has already opened a write transaction, which cannot serve as a read
    // transaction.
    if (lockHolders_ > 0 && kind == Txn::Read)
        Fail(TDbeError::InvalidState, "A record is being edited.");
    if (!db_) OpenFirstTable();
    // SQLite does not nest BEGIN, so with a row lock held a write transaction simply joins the one
    // that is open.
    if (lockHolders_ == 0) {
        Exec(kind == Txn::Write ? "BEGIN IMMEDIATE" : "BEGIN", Op::Lock, dosDir_);
        if (kind == Txn::Read) {
            // Take every file's read lock now, so all of them are read as of one moment.
            try {
                for (const auto& [stem, def] : tables_)
                    Exec("SELECT count(*) FROM " + QuoteName(def->schema) + ".sqlite_master",
                         Op::Read, def->dosFile);
            } catch (...) {
                // Leaves SQLite without a transaction, to match txn_, which is still Txn::None.
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
    }
    // Set last, so a failure above does not leave a transaction recorded that was never begun.
    txn_ = kind;
    Changed();
}

void Connection::EndTransaction(const char* sql, Op op) {
    // SQLite may have undone the whole transaction after a failed write (a full disk).
    if (sqlite3_get_autocommit(db_)) return;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A commit that cannot finish is undone, so that nothing stays half written.
        int code = rc;
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Changed();
        Raise(code, op, dosDir_);
    }
    FinishBusyWait();
}

void Connection::CommitTransaction() {
    if (txn_ == Txn::None) Fail(TDbeError::InvalidState, "No transaction is active.");
    txn_ = Txn::None;
    // While a row lock is held the COMMIT waits for the last ReleaseWriteLock, and until then the
    // changes are not yet permanent.
    if (lockHolders_ == 0) EndTransaction("COMMIT", Op::Write);
}

void Connection::RollbackTransaction() {
    if (txn_ == Txn::None) Fail(TDbeError::InvalidState, "No transaction is active.");
    txn_ = Txn::None;
    // This undoes everything since the BEGIN, including changes made under a row lock before the
    // transaction was joined to it.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Changed();
    // A row still being edited keeps its lock.
    if (lockHolders_ > 0) Exec("BEGIN IMMEDIATE", Op::Lock, dosDir_);
}

void PinConnection(const std::shared_ptr<Connection>& connection) {
    // A connection pinned twice is stored twice, but a single UnpinConnection removes both
    // entries.
    Pins().push_back(connection);
}

void UnpinConnection(const Connection* connection) {
    auto& pins = Pins();
    // If the pin was the last strong reference, erasing it closes the connection right here, so
    // the pointer must not be used afterwards.
    pins.erase(std::remove_if(pins.begin(), pins.end(),
                              [connection](const auto& p) { return p.get() == connection; }),
               pins.end());
}

} // namespace dbe
