#pragma once

#include <filesystem>
#include <map>

#include "services/backend/server/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace carom {

// A SQLite database file in write-ahead-log mode, created readable by its owner only. Statements
// are prepared once and kept.
class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  std::vector<SqlRow> run(const char* statement, const std::vector<SqlValue>& values) override;
  void transaction(const std::function<void()>& work) override;

 private:
  sqlite3_stmt* prepared(const char* statement);
  void execute(const char* plain);
  [[noreturn]] void fail(const char* what) const;

  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace carom
