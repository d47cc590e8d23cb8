#pragma once

#include <map>
#include <string>

#include "services/backend/server/SqlConnection.h"

struct pg_conn;

namespace carom {

// A PostgreSQL server reached through libpq with a connection string ("host=... dbname=...").
// Statements are prepared on the server once per connection; a dropped connection is opened
// again before the next statement.
class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(std::string connectionString);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  std::vector<SqlRow> run(const char* statement, const std::vector<SqlValue>& values) override;
  void transaction(const std::function<void()>& work) override;

 private:
  void connect();
  void ensureConnected();
  void execute(const char* plain);
  const std::string& prepared(const char* statement);

  std::string connectionString_;
  pg_conn* connection_ = nullptr;
  std::map<const char*, std::string> statementNames_;
  bool inTransaction_ = false;
};

}  // namespace carom
