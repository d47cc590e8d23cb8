#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// A store failure (lost connection, full disk, broken file); the service answers it as unavailable.
class BackendStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BackendPlayer {
  std::string userId;
  std::string displayName;
};

struct BackendLogin {
  std::string kind;
  std::string identityHash;
  BackendPlayer newPlayer;
  std::string tokenHash;
  std::optional<std::string> ballId;
  std::int64_t createdUnix = 0;
};

struct BackendLeaderboardRow {
  std::int64_t rank = 0;
  std::string userId;
  std::string userName;
  std::int64_t score = 0;
};

// What a support-code redeem found: the code unknown, already redeemed by this player, or redeemed
// now with its grants (JSON text).
struct BackendRedemption {
  enum class Outcome { notFound, claimed, redeemed };
  Outcome outcome = Outcome::notFound;
  std::string grants;
};

// Where the backend keeps accounts, sessions, cloud copies and leaderboards. Every write is one
// transaction; values travel as bound parameters only. Implementations are safe to call from the
// service's worker threads.
class BackendStore {
 public:
  virtual ~BackendStore() = default;

  // One login, in one transaction: finds the player behind a login identity (its kind and the
  // hash of its credential), made from `newPlayer` when the identity is new, notes the equipped
  // ball when one is given, and opens a session under the token's hash. Answers the player's id.
  virtual std::string logIn(const BackendLogin& login) = 0;
  virtual std::optional<BackendPlayer> player(std::string_view userId) = 0;
  virtual std::optional<std::string> playerForSession(std::string_view tokenHash) = 0;

  // The cloud copy as JSON text, when the player has uploaded one.
  virtual std::optional<std::string> cloudSave(std::string_view userId) = 0;
  virtual void putCloudSave(std::string_view userId, std::string_view json) = 0;

  virtual void setEquippedBall(std::string_view userId, std::string_view ballId) = 0;
  virtual std::optional<std::string> equippedBall(std::string_view userId) = 0;

  // Keeps the player's best score on the board; ties rank by who got there first.
  virtual void postScore(std::string_view board, std::string_view userId, std::int64_t score,
                         std::int64_t postedUnix) = 0;
  virtual std::vector<BackendLeaderboardRow> topRows(std::string_view board, int count) = 0;
  virtual std::optional<BackendLeaderboardRow> rowFor(std::string_view board, std::string_view userId) = 0;

  // Issues (or re-issues) a support code with its grants as JSON text.
  virtual void putSupportCode(std::string_view code, std::string_view grants) = 0;
  // One transaction: each code is redeemed at most once per player.
  virtual BackendRedemption redeemSupportCode(std::string_view code, std::string_view userId,
                                              std::int64_t redeemedUnix) = 0;

  // Keeps a support upload (JSON text) under its id; a second upload under the same id is ignored.
  virtual void putSupportUpload(std::string_view uuid, std::string_view document, std::int64_t receivedUnix) = 0;
  virtual std::optional<std::string> supportUpload(std::string_view uuid) = 0;
};

}  // namespace carom
