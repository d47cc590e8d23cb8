/*
 * Runs bound statements on one libpq connection and turns failures into BackendStoreError. run
 * reconnects if needed, prepares a statement on its first use and copies the rows out; transaction
 * puts BEGIN and COMMIT around a callback that calls run. The connection and its table of
 * statement names are renewed together, since prepared names last only as long as the server
 * session.
 */
#include "services/backend/server/PostgresConnection.h"

#include <libpq-fe.h>

#include <memory>

#include "services/backend/server/BackendStore.h"

namespace carom {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Takes ownership of the result before looking at it, so it is cleared on the throwing path too. A
// null result counts as a fatal error.
Result checked(PGresult* raw, PGconn* connection, const char* what) {
  Result result(raw, &PQclear);
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw BackendStoreError(std::string(what) + ": " + PQerrorMessage(connection));
  }
  return result;
}

}  // namespace

PostgresConnection::PostgresConnection(std::string connectionString) : connectionString_(std::move(connectionString)) {
  connect();
}

PostgresConnection::~PostgresConnection() { PQfinish(connection_); }

void PostgresConnection::connect() {
  // PQfinish accepts null, as on the first call. The names go with the old session, so each
  // statement is prepared anew.
  PQfinish(connection_);
  statementNames_.clear();
  connection_ = PQconnectdb(connectionString_.c_str());
  if (PQstatus(connection_) != CONNECTION_OK) {
    // The message names the server, never the password.
    throw BackendStoreError(std::string("cannot reach PostgreSQL: ") + PQerrorMessage(connection_));
  }
  execute("SET client_min_messages TO WARNING");
}

void PostgresConnection::ensureConnected() {
  // PQstatus reads libpq's own record without asking the server, so a drop shows only after a call
  // has run into it.
  if (PQstatus(connection_) == CONNECTION_OK) return;
  // Inside a transaction the work so far is gone with the old connection: let it fail whole.
  if (inTransaction_) throw BackendStoreError("the PostgreSQL connection was lost");
  connect();
}

void PostgresConnection::execute(const char* plain) { checked(PQexec(connection_, plain), connection_, plain); }

// Keyed by the pointer, not the characters: callers must pass constants that keep their address.
const std::string& PostgresConnection::prepared(const char* statement) {
  if (const auto it = statementNames_.find(statement); it != statementNames_.end()) return it->second;
  const std::string name = "carom_" + std::to_string(statementNames_.size());
  checked(PQprepare(connection_, name.c_str(), statement, 0, nullptr), connection_, "prepare");
  return statementNames_.emplace(statement, name).first->second;
}

std::vector<SqlRow> PostgresConnection::run(const char* statement, const std::vector<SqlValue>& values) {
  // Comes before prepared, because a reconnect empties the name table.
  ensureConnected();
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const SqlValue& value : values) {
    texts.push_back(std::holds_alternative<std::int64_t>(value) ? std::to_string(std::get<std::int64_t>(value))
                                                                : std::get<std::string>(value));
  }
  std::vector<const char*> pointers;
  // Pointers are taken once texts is complete, and texts must outlive the call that reads them.
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  const std::string& name = prepared(statement);
  const Result result = checked(PQexecPrepared(connection_, name.c_str(), static_cast<int>(pointers.size()),
                                               pointers.data(), nullptr, nullptr, 0),
                                connection_, "statement");
  std::vector<SqlRow> rows;
  const int rowCount = PQntuples(result.get());
  const int columnCount = PQnfields(result.get());
  for (int r = 0; r < rowCount; ++r) {
    SqlRow row;
    for (int c = 0; c < columnCount; ++c) {
      if (PQgetisnull(result.get(), r, c)) {
        row.emplace_back();
      } else {
        row.emplace_back(
            std::string(PQgetvalue(result.get(), r, c), static_cast<std::size_t>(PQgetlength(result.get(), r, c))));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void PostgresConnection::transaction(const std::function<void()>& work) {
  ensureConnected();
  execute("BEGIN");
  // Set only after BEGIN has succeeded; from here a lost connection throws instead of
  // reconnecting.
  inTransaction_ = true;
  try {
    work();
    execute("COMMIT");
  } catch (...) {
    inTransaction_ = false;
    // The rollback's own result is dropped, so the first exception is the one passed on.
    if (PQstatus(connection_) == CONNECTION_OK) PQclear(PQexec(connection_, "ROLLBACK"));
    throw;
  }
  inTransaction_ = false;
}

}  // namespace carom
