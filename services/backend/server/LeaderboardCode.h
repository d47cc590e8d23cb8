#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// A leaderboard short code the backend keeps: "HSL.LEVEL.<level>.MAP.<map>" (best score of a
// level, its rows' field "SCORE") or "HLL.MAP.<map>" (highest level of a map, field "LEVEL").
// Map ids are 1 to 32 letters, digits, "_" or "-"; levels 0 to 1,000,000 without leading zeros.
struct LeaderboardCode {
  static constexpr int kMaxLevel = 1000000;

  std::string code;
  std::string field;

  static std::optional<LeaderboardCode> parse(std::string_view text);
  static std::optional<LeaderboardCode> levelScores(std::string_view map, long long level);
  static std::optional<LeaderboardCode> highLevels(std::string_view map);
  static bool isMapId(std::string_view text);
};

}  // namespace carom
