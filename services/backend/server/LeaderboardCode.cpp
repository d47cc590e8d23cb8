#include "services/backend/server/LeaderboardCode.h"

#include <charconv>

namespace carom {

bool LeaderboardCode::isMapId(std::string_view text) {
  if (text.empty() || text.size() > 32) return false;
  for (const char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<LeaderboardCode> LeaderboardCode::levelScores(std::string_view map, long long level) {
  if (!isMapId(map) || level < 0 || level > kMaxLevel) return std::nullopt;
  return LeaderboardCode{"HSL.LEVEL." + std::to_string(level) + ".MAP." + std::string(map), "SCORE"};
}

std::optional<LeaderboardCode> LeaderboardCode::highLevels(std::string_view map) {
  if (!isMapId(map)) return std::nullopt;
  return LeaderboardCode{"HLL.MAP." + std::string(map), "LEVEL"};
}

std::optional<LeaderboardCode> LeaderboardCode::parse(std::string_view text) {
  constexpr std::string_view kLevelPrefix = "HSL.LEVEL.";
  constexpr std::string_view kMapPrefix = "HLL.MAP.";
  if (text.starts_with(kMapPrefix)) return highLevels(text.substr(kMapPrefix.size()));
  if (!text.starts_with(kLevelPrefix)) return std::nullopt;
  const std::string_view rest = text.substr(kLevelPrefix.size());
  const std::size_t dot = rest.find(".MAP.");
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view digits = rest.substr(0, dot);
  long long level = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  std::optional<LeaderboardCode> code = levelScores(rest.substr(dot + 5), level);
  // One spelling per board: "HSL.LEVEL.007..." is not a second board of level 7.
  if (code && code->code != text) return std::nullopt;
  return code;
}

}  // namespace carom
