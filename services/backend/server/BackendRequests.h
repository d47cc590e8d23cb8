#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "services/backend/server/BackendStore.h"

namespace carom {

struct LeaderboardCode;

// An answer: the HTTP status and the JSON body. Failures carry {"error": {field: code}}.
struct BackendAnswer {
  int status = 200;
  nlohmann::json body = nlohmann::json::object();

  static BackendAnswer error(int status, std::string_view field, std::string_view code);
};

// What the backend does for each kind of request, once the body is a JSON object and, where a
// player is needed, the session token has named one. Every field is checked for type, length and
// form before it reaches the store; a request that fails a check changes nothing.
class BackendRequests {
 public:
  using UnixClock = std::function<std::int64_t()>;

  static constexpr std::size_t kMaxCloudEntries = 64;
  static constexpr std::size_t kMaxKeyLength = 64;
  static constexpr int kMaxEntryCount = 100;
  static constexpr std::size_t kMaxBoardsPerRequest = 10;

  BackendRequests(BackendStore& store, UnixClock clock);

  // The player a bearer token stands for; none for a malformed or unknown token.
  std::optional<std::string> playerForToken(std::string_view token);

  BackendAnswer deviceAuthentication(const nlohmann::json& request);
  BackendAnswer connect(const nlohmann::json& request);
  BackendAnswer accountDetails(const std::string& userId);
  BackendAnswer logEvent(const std::string& userId, const nlohmann::json& request);
  BackendAnswer leaderboardData(const nlohmann::json& request);
  BackendAnswer leaderboardEntries(const std::string& userId, const nlohmann::json& request);
  // A support code sent by the game's redeem form: {"message": "success", "data": [...]} once per
  // player, then {"message": "claimed"}; {"message": "not found"} for a code never issued.
  BackendAnswer redeemSupportCode(const std::string& userId, const std::string& code);

  // A support upload from the issue report: {"uuid", "gameid", "systemDeviceId", "data"}, kept for
  // support staff under its uuid; answers {"Code": 200, "requestId": uuid}.
  BackendAnswer submitSupportData(const nlohmann::json& request);
  // A developer build's uploaded log, any JSON object, kept like a support upload under a fresh
  // "debuglog_" id; answers {"requestId": id}.
  BackendAnswer submitDebugLog(const nlohmann::json& request);

  // Support codes are 1 to 64 letters, digits and dashes.
  static bool isSupportCode(std::string_view code);
  // Issues a code; false for a malformed code or grants that are not an array of objects.
  bool issueSupportCode(std::string_view code, const nlohmann::json& grants);

 private:
  BackendAnswer updateCloudSave(const std::string& userId, const nlohmann::json& request);
  BackendAnswer updateBall(const std::string& userId, const nlohmann::json& request);
  BackendAnswer postLevelScore(const std::string& userId, const nlohmann::json& request);
  BackendAnswer postHighLevel(const std::string& userId, const nlohmann::json& request);
  // A score on a board of the outside score services' local stand-ins ("PSE": BOARD, SCORE).
  BackendAnswer postPlatformScore(const std::string& userId, const nlohmann::json& request);
  BackendAnswer postDailyScore(const std::string& userId, const nlohmann::json& request);
  BackendAnswer highestDailyTier(const std::string& userId, const nlohmann::json& request);
  std::optional<std::string> checkedBall(const nlohmann::json& scriptData, bool& malformed) const;
  nlohmann::json rowJson(const BackendLeaderboardRow& row, const LeaderboardCode& board) const;

  BackendStore& store_;
  UnixClock clock_;
};

}  // namespace carom
