/*
 * Starts and ends transactions on the connection that belongs to a database name. The session
 * keeps no transaction state itself: each call looks up the connection and asks it. A connection
 * is pinned once its transaction has begun and unpinned when Commit or Rollback ends it.
 */
#include "dbe/private/connection.h"
#include "dbe/dbtables.h"

#include "win16/files.h"

namespace {
TSession defaultSession;
} // namespace

TSession* Session = &defaultSession;

TSession::TSession() = default;
TSession::~TSession() = default;

void TSession::SetNetFileDir(const std::string& dir) {
    // An empty name is accepted unchecked; if the check fails, the old directory stays set.
    if (!dir.empty() && !win16::DirectoryExists(dir))
        dbe::Fail(TDbeError::IoError, "Network control directory not found: " + dir);
    netFileDir_ = dir;
}

void TSession::StartTransaction(const std::string& databaseName) {
    auto connection = dbe::Connection::ForDirectory(databaseName);
    connection->BeginTransaction(dbe::Connection::Txn::Write);
    // Pinned only after the begin has succeeded, so a failed start leaves no pin behind.
    dbe::PinConnection(connection);
}

void TSession::StartReadTransaction(const std::string& databaseName) {
    auto connection = dbe::Connection::ForDirectory(databaseName);
    connection->BeginTransaction(dbe::Connection::Txn::Read);
    dbe::PinConnection(connection);
}

namespace {
// No connection at all counts the same as one without a transaction, so Commit and Rollback fail
// alike in both cases.
std::shared_ptr<dbe::Connection> ActiveTransaction(const std::string& databaseName) {
    auto connection = dbe::Connection::Existing(databaseName);
    if (!connection || connection->Transaction() == dbe::Connection::Txn::None)
        dbe::Fail(TDbeError::InvalidState, "No transaction is active on " + databaseName + ".");
    return connection;
}
} // namespace

void TSession::Commit(const std::string& databaseName) {
    auto connection = ActiveTransaction(databaseName);
    // The local shared pointer still holds the connection after the unpinning, so the commit below
    // has a live object to work on.
    dbe::UnpinConnection(connection.get());
    connection->CommitTransaction();
}

void TSession::Rollback(const std::string& databaseName) {
    auto connection = ActiveTransaction(databaseName);
    dbe::UnpinConnection(connection.get());
    connection->RollbackTransaction();
}

bool TSession::InTransaction(const std::string& databaseName) const {
    auto connection = dbe::Connection::Existing(databaseName);
    return connection && connection->Transaction() != dbe::Connection::Txn::None;
}
