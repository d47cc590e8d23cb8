/*
 * Carries out the store's operations as BackendSql statements on one connection. Public methods
 * take the mutex, either themselves or through write; reads go straight to the connection or
 * through single, while writes run inside a transaction. Scores are also grouped into bands:
 * postScore updates the bands with each accepted score, and rowFor uses them to work out a rank.
 */
#include "services/backend/server/SqlBackendStore.h"

#include <charconv>

#include "services/backend/server/BackendSql.h"

namespace carom {
namespace {

// Absent text, or text with no leading number, counts as 0, so a missing value adds nothing to
// rowFor's sum.
std::int64_t toInt(const std::optional<std::string>& text) {
  std::int64_t value = 0;
  if (text) std::from_chars(text->data(), text->data() + text->size(), value);
  return value;
}

SqlValue text(std::string_view value) { return std::string(value); }

}  // namespace

SqlBackendStore::SqlBackendStore(std::unique_ptr<SqlConnection> connection) : connection_(std::move(connection)) {
  // Runs at each construction, also on a database set up before. Each statement runs before the
  // next is prepared, so later ones can refer to what earlier ones made.
  connection_->transaction([this] {
    for (const char* statement : BackendSql::kSchema) connection_->run(statement, {});
  });
}

// Takes no lock: callers already hold mutex_, which one thread cannot lock twice. No row and a
// NULL first column both answer none.
std::optional<std::string> SqlBackendStore::single(const char* statement, const std::vector<SqlValue>& values) {
  const std::vector<SqlRow> rows = connection_->run(statement, values);
  if (rows.empty() || rows.front().empty()) return std::nullopt;
  return rows.front().front();
}

// Locks by itself, so a method that holds mutex_ must not call it.
void SqlBackendStore::write(const char* statement, const std::vector<SqlValue>& values) {
  std::lock_guard lock(mutex_);
  connection_->transaction([&] { connection_->run(statement, values); });
}

std::string SqlBackendStore::logIn(const BackendLogin& login) {
  std::lock_guard lock(mutex_);
  std::string userId;
  connection_->transaction([&] {
    // Lookup and insert share one lock and transaction, so two first logins of one identity
    // through this store cannot both find it unknown.
    if (auto known = single(BackendSql::kFindIdentity, {login.kind, login.identityHash})) {
      userId = *known;
    } else {
      connection_->run(BackendSql::kAddPlayer, {login.newPlayer.userId, login.newPlayer.displayName});
      connection_->run(BackendSql::kAddIdentity, {login.kind, login.identityHash, login.newPlayer.userId});
      userId = login.newPlayer.userId;
    }
    if (login.ballId) connection_->run(BackendSql::kSetBall, {userId, *login.ballId});
    connection_->run(BackendSql::kAddSession, {login.tokenHash, userId, login.createdUnix});
  });
  return userId;
}

std::optional<BackendPlayer> SqlBackendStore::player(std::string_view userId) {
  std::lock_guard lock(mutex_);
  const std::vector<SqlRow> rows = connection_->run(BackendSql::kPlayer, {text(userId)});
  if (rows.empty()) return std::nullopt;
  return BackendPlayer{rows[0][0].value_or(""), rows[0][1].value_or("")};
}

std::optional<std::string> SqlBackendStore::playerForSession(std::string_view tokenHash) {
  std::lock_guard lock(mutex_);
  return single(BackendSql::kSessionPlayer, {text(tokenHash)});
}

std::optional<std::string> SqlBackendStore::cloudSave(std::string_view userId) {
  std::lock_guard lock(mutex_);
  return single(BackendSql::kCloudSave, {text(userId)});
}

void SqlBackendStore::putCloudSave(std::string_view userId, std::string_view json) {
  write(BackendSql::kPutCloudSave, {text(userId), text(json)});
}

void SqlBackendStore::setEquippedBall(std::string_view userId, std::string_view ballId) {
  write(BackendSql::kSetBall, {text(userId), text(ballId)});
}

std::optional<std::string> SqlBackendStore::equippedBall(std::string_view userId) {
  std::lock_guard lock(mutex_);
  return single(BackendSql::kBall, {text(userId)});
}

void SqlBackendStore::postScore(std::string_view board, std::string_view userId, std::int64_t score,
                                std::int64_t postedUnix) {
  std::lock_guard lock(mutex_);
  connection_->transaction([&] {
    const std::optional<std::string> before = single(BackendSql::kScoreOf, {text(board), text(userId)});
    // An equal score is dropped too, keeping the earlier post time that decides ties. The return
    // leaves only the callback, and the transaction commits with nothing written.
    if (before && toInt(before) >= score) return;
    connection_->run(BackendSql::kPostScore, {text(board), text(userId), score, postedUnix});
    // Both bands come from integer division. If the band width were 100, going from 250 to 420
    // would leave band 2 and join band 4; a first score only joins.
    if (before) connection_->run(BackendSql::kLeaveBand, {text(board), toInt(before) / BackendSql::kScoreBand});
    connection_->run(BackendSql::kJoinBand, {text(board), score / BackendSql::kScoreBand});
  });
}

std::vector<BackendLeaderboardRow> SqlBackendStore::topRows(std::string_view board, int count) {
  std::lock_guard lock(mutex_);
  std::vector<BackendLeaderboardRow> rows;
  std::int64_t rank = 0;
  for (const SqlRow& row : connection_->run(BackendSql::kTopRows, {text(board), std::int64_t{count}})) {
    // Rank is the position in the result, so kTopRows must order rows the same way rowFor counts
    // them.
    rows.push_back({++rank, row[0].value_or(""), row[1].value_or(""), toInt(row[2])});
  }
  return rows;
}

std::optional<BackendLeaderboardRow> SqlBackendStore::rowFor(std::string_view board, std::string_view userId) {
  std::lock_guard lock(mutex_);
  const std::vector<SqlRow> own = connection_->run(BackendSql::kOwnRow, {text(board), text(userId)});
  if (own.empty()) return std::nullopt;
  const std::int64_t score = toInt(own[0][0]);
  const std::int64_t posted = toInt(own[0][1]);
  const std::int64_t band = score / BackendSql::kScoreBand;
  // Adds the rows in higher bands to the rows ahead within the player's own band. If the width
  // were 100, a score of 250 would give band 2 and a last bound value of 300, where the next band
  // starts.
  const std::int64_t ahead = toInt(single(BackendSql::kRowsInBandsAbove, {text(board), band})) +
                             toInt(single(BackendSql::kRowsAhead, {text(board), score, posted, text(userId),
                                                                   (band + 1) * BackendSql::kScoreBand}));
  return BackendLeaderboardRow{ahead + 1, std::string(userId), own[0][2].value_or(""), score};
}

void SqlBackendStore::putSupportCode(std::string_view code, std::string_view grants) {
  write(BackendSql::kPutSupportCode, {text(code), text(grants)});
}

BackendRedemption SqlBackendStore::redeemSupportCode(std::string_view code, std::string_view userId,
                                                     std::int64_t redeemedUnix) {
  std::lock_guard lock(mutex_);
  BackendRedemption result;
  connection_->transaction([&] {
    const std::optional<std::string> grants = single(BackendSql::kSupportCode, {text(code)});
    if (!grants) return;
    if (!connection_->run(BackendSql::kRedemption, {text(code), text(userId)}).empty()) {
      result.outcome = BackendRedemption::Outcome::claimed;
      return;
    }
    connection_->run(BackendSql::kAddRedemption, {text(code), text(userId), redeemedUnix});
    // Set before the commit; if that fails, the exception leaves the method and no grants are
    // handed out.
    result = {BackendRedemption::Outcome::redeemed, *grants};
  });
  return result;
}

// No lookup comes first and nothing is returned, so the caller cannot tell a kept upload from a
// repeat.
void SqlBackendStore::putSupportUpload(std::string_view uuid, std::string_view document, std::int64_t receivedUnix) {
  write(BackendSql::kAddSupportUpload, {text(uuid), text(document), receivedUnix});
}

std::optional<std::string> SqlBackendStore::supportUpload(std::string_view uuid) {
  std::lock_guard lock(mutex_);
  return single(BackendSql::kSupportUpload, {text(uuid)});
}

}  // namespace carom
