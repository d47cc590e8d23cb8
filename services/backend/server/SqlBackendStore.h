/*
 * Declares a store that puts one mutex in front of one owned connection, because the connection
 * itself does no locking. The public methods are where an operation takes its turn; of the private
 * helpers, single expects the lock to be held and write takes it.
 */
#pragma once

#include <memory>
#include <mutex>

#include "services/backend/server/BackendStore.h"
#include "services/backend/server/SqlConnection.h"

namespace carom {

// The backend store over one SQL connection (SQLite or PostgreSQL): the same statements, the
// same answers. Calls from the service's threads take turns on the connection.
class SqlBackendStore : public BackendStore {
 public:
  // Takes ownership; the connection must not be null, since the schema is run on it at once.
  explicit SqlBackendStore(std::unique_ptr<SqlConnection> connection);

  std::string logIn(const BackendLogin& login) override;
  std::optional<BackendPlayer> player(std::string_view userId) override;
  std::optional<std::string> playerForSession(std::string_view tokenHash) override;
  std::optional<std::string> cloudSave(std::string_view userId) override;
  void putCloudSave(std::string_view userId, std::string_view json) override;
  void setEquippedBall(std::string_view userId, std::string_view ballId) override;
  std::optional<std::string> equippedBall(std::string_view userId) override;
  void postScore(std::string_view board, std::string_view userId, std::int64_t score, std::int64_t postedUnix) override;
  std::vector<BackendLeaderboardRow> topRows(std::string_view board, int count) override;
  std::optional<BackendLeaderboardRow> rowFor(std::string_view board, std::string_view userId) override;
  void putSupportCode(std::string_view code, std::string_view grants) override;
  BackendRedemption redeemSupportCode(std::string_view code, std::string_view userId,
                                      std::int64_t redeemedUnix) override;
  void putSupportUpload(std::string_view uuid, std::string_view document, std::int64_t receivedUnix) override;
  std::optional<std::string> supportUpload(std::string_view uuid) override;

 private:
  // The first column of the first row; call with mutex_ held.
  std::optional<std::string> single(const char* statement, const std::vector<SqlValue>& values);
  // One statement in its own transaction; call without mutex_ held.
  void write(const char* statement, const std::vector<SqlValue>& values);

  // Held through a whole operation, so the statements of one call are not mixed with another
  // thread's.
  std::mutex mutex_;
  std::unique_ptr<SqlConnection> connection_;
};

}  // namespace carom
