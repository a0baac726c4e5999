/*
 * Runs SQL text as a read-only data set. Opening binds a value to each parameter, steps the
 * statement to its end and keeps the rows in memory, so later cursor moves only change a position
 * in that list. A change of the SQL text closes an open query and marks the parameter list stale;
 * the next call of Params scans the text again and carries over values by name.
 */
#include "dbe/private/connection.h"
#include "dbe/dbtables.h"

using dbe::Connection;
using dbe::Value;

namespace {

// Bytes from 0x80 up count as name characters, so a name with accented letters is not cut short at
// the first of them.
bool IdentChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           (c & 0x80);
}

// ":Name" parameters in order of first use, outside quotes and comments.
std::vector<std::string> ScanParams(const std::string& sql) {
    std::vector<std::string> names;
    size_t i = 0, n = sql.size();
    // Moves i just past the next `end`, or to the end of the text if there is none, so an unclosed
    // quote or comment still ends the scan.
    auto skipTo = [&](const char* end) {
        size_t at = sql.find(end, i);
        i = at == std::string::npos ? n : at + std::string(end).size();
    };
    while (i < n) {
        char c = sql[i];
        // A doubled quote needs no case of its own: 'it''s :x' is skipped as two strings, one
        // right after the other, and :x is not taken for a parameter.
        if (c == '\'' || c == '"' || c == '`') {
            ++i;
            skipTo(std::string(1, c).c_str());
        } else if (c == '[') {
            ++i;
            skipTo("]");
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            skipTo("\n");
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            i += 2;
            skipTo("*/");
        } else if (c == ':' && i + 1 < n && IdentChar(sql[i + 1])) {
            size_t start = ++i;
            while (i < n && IdentChar(sql[i]))
                ++i;
            std::string name = sql.substr(start, i - start);
            bool known = false;
            // A repeated name is listed once: "a = :X OR b = :Y OR c = :X" gives X, Y.
            for (const auto& k : names)
                known = known || dbe::SameName(k, name);
            if (!known) names.push_back(name);
        } else {
            ++i;
        }
    }
    return names;
}

// A result column taken straight from a table has a declared type; an expression has none and gets
// its type from the first row holding an integer or text. Values NULL, NULL, 7 give ftInteger;
// with no such row the field is ftMemo.
TFieldType QueryFieldType(sqlite3_stmt* stmt, int column, const std::vector<dbe::Row>& rows,
                          int& size) {
    size = 0;
    if (const char* declared = sqlite3_column_decltype(stmt, column)) {
        bool integerKey = false;
        const char* table = sqlite3_column_table_name(stmt, column);
        const char* origin = sqlite3_column_origin_name(stmt, column);
        const char* schema = sqlite3_column_database_name(stmt, column);
        int pk = 0;
        if (table && origin)
            sqlite3_table_column_metadata(sqlite3_db_handle(stmt), schema, table, origin, nullptr,
                                          nullptr, nullptr, &pk, nullptr);
        // In SQLite a primary key column stands for the row id only if its type is exactly
        // INTEGER, not INT.
        integerKey = pk && dbe::SameName(declared, "INTEGER");
        return dbe::FieldTypeOf(declared, integerKey, size);
    }
    for (const auto& row : rows) {
        const Value& v = row[static_cast<size_t>(column)];
        if (v.kind == Value::Kind::Int) return ftInteger;
        if (v.kind == Value::Kind::Text) return ftMemo;
    }
    return ftMemo;
}

} // namespace

// --- parameters ---

void TParam::SetAsInteger(std::int32_t value) {
    value_ = dbe::Value{dbe::Value::Kind::Int, value, {}};
}
void TParam::SetAsString(const std::string& value) {
    value_ = dbe::Value{dbe::Value::Kind::Text, 0, dbe::ToUtf8(value)};
}
std::int32_t TParam::AsInteger() const {
    if (value_.kind == dbe::Value::Kind::Text)
        return static_cast<std::int32_t>(StrToInt(AsString()));
    return static_cast<std::int32_t>(value_.i);
}
std::string TParam::AsString() const {
    if (value_.kind == dbe::Value::Kind::Int) return std::to_string(value_.i);
    return dbe::ToAnsi(value_.s);
}

TParam& TParams::Items(int index) {
    if (index < 0 || index >= Count())
        dbe::Fail(TDbeError::General, "Parameter index out of range: " + std::to_string(index));
    return items_[static_cast<size_t>(index)];
}

TParam* TParams::FindParam(const std::string& name) {
    for (auto& p : items_)
        if (dbe::SameName(p.Name(), name)) return &p;
    return nullptr;
}

TParam& TParams::ParamByName(const std::string& name) {
    TParam* p = FindParam(name);
    if (!p) dbe::Fail(TDbeError::General, "Parameter '" + name + "' not found.");
    return *p;
}

// Parameters whose names still occur keep their values, the others are dropped. The new list is
// built apart because FindParam still searches the old one. References got from Items or
// ParamByName do not outlive this call.
void TParams::Rebuild(const std::vector<std::string>& names) {
    std::vector<TParam> items;
    for (const auto& name : names) {
        TParam* old = FindParam(name);
        items.push_back(old ? *old : TParam(name));
    }
    items_ = std::move(items);
}

// --- queries ---

// The whole result of an open query, walked in memory.
struct TQuery::Result : TDBDataSet::RowCursor {
    std::vector<dbe::Row> rows;
    std::size_t pos = 0;

    bool First() override {
        pos = 0;
        return !rows.empty();
    }
    bool Last() override {
        pos = rows.empty() ? 0 : rows.size() - 1;
        return !rows.empty();
    }
    bool Next() override {
        // Written as pos + 1 because size() - 1 would wrap around on an empty result. On the last
        // of 3 rows, 3 >= 3 leaves pos at 2.
        if (pos + 1 >= rows.size()) return false;
        ++pos;
        return true;
    }
    bool Prior() override {
        if (pos == 0) return false;
        --pos;
        return true;
    }
    bool HasCurrent() const override { return pos < rows.size(); }
    const dbe::Row& Current() override { return rows[pos]; }
};

TQuery::TQuery(TComponent* AOwner) : TDBDataSet(AOwner), sql_(std::make_unique<TStringList>()) {
    sql_->OnChange = [this](TObject*) {
        paramsStale_ = true;
        if (Active()) Close();
    };
}

TQuery::~TQuery() {
    // The handler captures this, so it is detached before the members are torn down.
    sql_->OnChange = nullptr;
    try {
        Close();
    } catch (...) {
    }
}

TParams& TQuery::Params() {
    if (paramsStale_) {
        params_.Rebuild(ScanParams(sql_->Text()));
        paramsStale_ = false;
    }
    return params_;
}

// Rows are collected in a local list first: if binding or stepping fails, neither the fields nor
// result_ have been touched.
void TQuery::InternalOpen() {
    std::string text = dbe::ToUtf8(sql_->Text());
    TParams& params = Params();
    auto connection = Connection::ForDirectory(DatabaseName());
    dbe::Statement s = connection->PrepareOnce(text, DatabaseName());
    if (!sqlite3_stmt_readonly(s.Handle()))
        dbe::Fail(TDbeError::SqlError, "A query may only read: " + sql_->Text());
    // SQLite numbers parameters from 1 and gives a repeated :Name one number, so it is bound once.
    // Parameters of another form, such as a bare "?", find no match here and fail like one without
    // a value.
    for (int i = 1; i <= sqlite3_bind_parameter_count(s.Handle()); ++i) {
        const char* name = sqlite3_bind_parameter_name(s.Handle(), i);
        TParam* p = name && name[0] == ':' ? params.FindParam(dbe::ToAnsi(name + 1)) : nullptr;
        if (!p || p->IsNull())
            dbe::Fail(TDbeError::SqlError,
                      std::string("No value for parameter '") + (name ? name + 1 : "?") + "'.");
        s.Bind(i, p->Value());
    }
    std::vector<dbe::Row> rows;
    int columns = s.ColumnCount();
    while (s.Step()) {
        dbe::Row row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(s.Column(c));
        rows.push_back(std::move(row));
    }
    ResetFields();
    for (int c = 0; c < columns; ++c) {
        int size = 0;
        // Runs after the stepping, since the type of an expression is judged from the rows, and
        // while the statement is still there to be asked about its columns.
        TFieldType type = QueryFieldType(s.Handle(), c, rows, size);
        AddField(dbe::ToAnsi(sqlite3_column_name(s.Handle(), c)), type, size);
    }
    auto result = std::make_unique<Result>();
    result->rows = std::move(rows);
    result_ = std::move(result);
    SetRows(result_.get());
    connection_ = std::move(connection);
}

void TQuery::InternalClose() {
    // Detaches the row cursor before result_, which owns it, is destroyed.
    SetRows(nullptr);
    result_.reset();
    connection_.reset();
}

int TQuery::RecordCount() {
    CheckActive();
    return static_cast<int>(result_->rows.size());
}

