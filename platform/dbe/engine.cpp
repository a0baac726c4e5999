/*
 * Registers the engine in WIN.INI and builds table files with SQLite. A build replaces the old
 * file, runs the caller's SQL in one transaction and then looks up the promised table. SQL errors
 * and a missing table both raise through Fail.
 */
#include "dbe/engine.h"

#include "dbe/private/connection.h"

#include "win16/profile.h"

#include <cstdio>
#include <filesystem>

namespace dbe {

bool EngineRegistered() {
    // Returned when the key is missing, so an empty DLLPATH still counts as registered.
    const std::string absent = "\x01";
    return win16::GetProfileString("IDAPI", "DLLPATH", absent) != absent;
}

bool RegisterEngine(const std::string& dosDir) {
    return win16::WriteProfileString("IDAPI", "DLLPATH", dosDir);
}

namespace {

struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

[[noreturn]] void FailOn(sqlite3* db, const std::string& hostPath) {
    Fail(TDbeError::General, "Cannot create table file " + hostPath + ": " +
                                 (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

void CreateTableFile(const std::string& hostPath, const std::string& tableName,
                     const std::string& sql) {
    std::error_code ec;
    std::filesystem::remove(hostPath, ec);
    // SQLite could roll a leftover journal back into the new file.
    std::filesystem::remove(hostPath + "-journal", ec);
    Handle h;
    if (sqlite3_open_v2(hostPath.c_str(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        FailOn(h.db, hostPath);
    // The journal mode cannot change inside a transaction, so it is set before BEGIN; sql must not
    // begin one itself.
    std::string script =
        "PRAGMA journal_mode=DELETE; PRAGMA application_id=" + std::to_string(kApplicationId) +
        "; BEGIN; " + sql + "; COMMIT;";
    if (sqlite3_exec(h.db, script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        FailOn(h.db, hostPath);
    sqlite3_stmt* stmt = nullptr;
    // NOCASE lets a table created as "Folder" satisfy "FOLDER".
    sqlite3_prepare_v2(
        h.db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1,
        &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, tableName.c_str(), -1, SQLITE_TRANSIENT);
    bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    if (!found)
        Fail(TDbeError::General,
             "The schema of " + hostPath + " does not create table " + tableName);
}

} // namespace dbe
