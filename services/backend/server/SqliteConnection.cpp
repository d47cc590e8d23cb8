/*
 * Runs bound statements on one SQLite database file and turns failures into BackendStoreError. The
 * constructor opens and configures the handle; run compiles a statement on first use, then resets,
 * binds and steps it; transaction wraps a callback in BEGIN and COMMIT. Compiled statements are
 * kept until the destructor. The handle is opened without SQLite's own mutexes, so its user must
 * make the calls take turns.
 */
#include "services/backend/server/SqliteConnection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include "services/backend/server/BackendStore.h"

namespace carom {
namespace {

// BackendSql's "$n" parameters in SQLite's own numbered form "?n".
std::string sqliteText(const char* statement) {
  // Each "$" is replaced, so a statement may use it for parameters only: "$2" becomes "?2".
  std::string text(statement);
  for (char& c : text) {
    if (c == '$') c = '?';
  }
  return text;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
  // Players' saves and sessions: the owner alone reads the file.
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // The mode counts only when the file is created here. A failed open is left for sqlite3_open_v2
  // to report.
  if (descriptor >= 0) ::close(descriptor);
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // SQLite can hand back a handle even on failure, so the message is copied before closing.
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw BackendStoreError("cannot open " + file.string() + ": " + reason);
  }
  sqlite3_busy_timeout(db_, 5000);
  execute("PRAGMA journal_mode=WAL");
  execute("PRAGMA synchronous=FULL");
  execute("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
  // Comes first because sqlite3_close refuses while statements are unfinalised.
  for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteConnection::fail(const char* what) const {
  throw BackendStoreError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void SqliteConnection::execute(const char* plain) {
  if (sqlite3_exec(db_, plain, nullptr, nullptr, nullptr) != SQLITE_OK) fail(plain);
}

sqlite3_stmt* SqliteConnection::prepared(const char* statement) {
  // Found by pointer, so callers pass constants with a fixed address.
  if (const auto it = statements_.find(statement); it != statements_.end()) return it->second;
  sqlite3_stmt* compiled = nullptr;
  if (sqlite3_prepare_v3(db_, sqliteText(statement).c_str(), -1, SQLITE_PREPARE_PERSISTENT, &compiled, nullptr) !=
      SQLITE_OK) {
    fail("prepare");
  }
  statements_.emplace(statement, compiled);
  return compiled;
}

std::vector<SqlRow> SqliteConnection::run(const char* statement, const std::vector<SqlValue>& values) {
  sqlite3_stmt* compiled = prepared(statement);
  // A used statement must be reset before binding, and a reset alone keeps the old values.
  sqlite3_reset(compiled);
  sqlite3_clear_bindings(compiled);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    const int status =
        std::holds_alternative<std::int64_t>(values[i])
            ? sqlite3_bind_int64(compiled, index, std::get<std::int64_t>(values[i]))
            : sqlite3_bind_text(compiled, index, std::get<std::string>(values[i]).data(),
                                static_cast<int>(std::get<std::string>(values[i]).size()), SQLITE_TRANSIENT);
    if (status != SQLITE_OK) fail("bind");
  }
  std::vector<SqlRow> rows;
  for (;;) {
    const int status = sqlite3_step(compiled);
    if (status == SQLITE_DONE) break;
    if (status != SQLITE_ROW) {
      sqlite3_reset(compiled);
      fail("step");
    }
    SqlRow row;
    for (int column = 0; column < sqlite3_column_count(compiled); ++column) {
      const unsigned char* text = sqlite3_column_text(compiled, column);
      if (text == nullptr) {
        row.emplace_back();
      } else {
        // The length is asked after the text, since turning a number into text can change it.
        row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                     static_cast<std::size_t>(sqlite3_column_bytes(compiled, column))));
      }
    }
    rows.push_back(std::move(row));
  }
  sqlite3_reset(compiled);
  return rows;
}

void SqliteConnection::transaction(const std::function<void()>& work) {
  // Takes the write lock at the start, so a read followed by a write, as in postScore, cannot lose
  // the race for it halfway.
  execute("BEGIN IMMEDIATE");
  try {
    work();
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Copied first, as the rollback would overwrite it. A failed commit can leave the transaction
    // open, and the next BEGIN would then fail.
    const std::string reason = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw BackendStoreError("commit: " + reason);
  }
}

}  // namespace carom
