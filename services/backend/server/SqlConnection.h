#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace carom {

using SqlValue = std::variant<std::string, std::int64_t>;
// A result row: each column as text, none for NULL.
using SqlRow = std::vector<std::optional<std::string>>;

// One database connection that runs the backend's prepared statements (the texts of BackendSql)
// with bound values. Failures throw BackendStoreError. Not safe across threads: its user holds a lock.
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;

  virtual std::vector<SqlRow> run(const char* statement, const std::vector<SqlValue>& values) = 0;
  // Runs `work` in one transaction: committed when it returns, rolled back when it throws.
  virtual void transaction(const std::function<void()>& work) = 0;
};

}  // namespace carom
