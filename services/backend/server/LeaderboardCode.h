#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// A leaderboard short code the backend keeps: "HSL.LEVEL.<level>.MAP.<map>" (best score of a
// level, its rows' field "SCORE"), "HLL.MAP.<map>" (highest level of a map, field "LEVEL") or
// "TDHSL.DAY.<day>.TIER.<tier>.TYPE.<type>" (best daily scores of the players in one tier of one
// day, field "SCORE", each row with its "TIER"). Map ids and daily types are 1 to 32 letters,
// digits, "_" or "-"; levels 0 to 1,000,000, days date numbers (year x 10000 + month x 100 + day)
// and tiers 1 to kMaxTier, all without leading zeros. The players' tiers of a day are a board of
// its own, "TDHT.DAY.<day>.TYPE.<type>", kept by the service and never read from outside.
// "PSL.<board>" is a board of the local stand-ins of the outside score services (the social
// network's app scores, the store's game-services leaderboards), field "SCORE"; board names are 1 to
// 64 letters, digits, "_" or "-".
struct LeaderboardCode {
  static constexpr int kMaxLevel = 1000000;
  static constexpr int kMaxTier = 99;

  std::string code;
  std::string field;
  // The tier of a daily board's rows.
  std::optional<long long> tier;

  static std::optional<LeaderboardCode> parse(std::string_view text);
  static std::optional<LeaderboardCode> levelScores(std::string_view map, long long level);
  static std::optional<LeaderboardCode> highLevels(std::string_view map);
  static std::optional<LeaderboardCode> dailyTierScores(long long day, long long tier, std::string_view type);
  static std::optional<LeaderboardCode> dailyTiers(long long day, std::string_view type);
  static std::optional<LeaderboardCode> platformScores(std::string_view board);
  static bool isMapId(std::string_view text);
  static bool isDayNumber(long long day);
};

}  // namespace carom
