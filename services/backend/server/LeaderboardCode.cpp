/*
 * Builds and checks the short codes that name leaderboards. The factory functions validate their
 * parts and join them into a code, answering none for a part out of range. parse goes the other
 * way: it picks a kind by prefix, splits the text and hands the pieces to the same factories, so
 * both directions obey the same limits.
 */
#include "services/backend/server/LeaderboardCode.h"

#include <charconv>

namespace carom {

// Also checks daily types. The dot is refused because it separates the parts of a code.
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
  return LeaderboardCode{"HSL.LEVEL." + std::to_string(level) + ".MAP." + std::string(map), "SCORE", std::nullopt};
}

std::optional<LeaderboardCode> LeaderboardCode::highLevels(std::string_view map) {
  if (!isMapId(map)) return std::nullopt;
  return LeaderboardCode{"HLL.MAP." + std::string(map), "LEVEL", std::nullopt};
}

// Splits the number by division: 20240315 / 100 % 100 is month 3 and 20240315 % 100 is date 15.
bool LeaderboardCode::isDayNumber(long long day) {
  const long long month = day / 100 % 100;
  const long long date = day % 100;
  return day >= 19700101 && day <= 99991231 && month >= 1 && month <= 12 && date >= 1 && date <= 31;
}

std::optional<LeaderboardCode> LeaderboardCode::dailyTierScores(long long day, long long tier, std::string_view type) {
  if (!isDayNumber(day) || tier < 1 || tier > kMaxTier || !isMapId(type)) return std::nullopt;
  return LeaderboardCode{
      "TDHSL.DAY." + std::to_string(day) + ".TIER." + std::to_string(tier) + ".TYPE." + std::string(type), "SCORE",
      tier};
}

std::optional<LeaderboardCode> LeaderboardCode::dailyTiers(long long day, std::string_view type) {
  if (!isDayNumber(day) || !isMapId(type)) return std::nullopt;
  return LeaderboardCode{"TDHT.DAY." + std::to_string(day) + ".TYPE." + std::string(type), "TIER", std::nullopt};
}

std::optional<LeaderboardCode> LeaderboardCode::platformScores(std::string_view board) {
  if (board.empty() || board.size() > 64) return std::nullopt;
  for (const char c : board) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return std::nullopt;
  }
  return LeaderboardCode{"PSL." + std::string(board), "SCORE", std::nullopt};
}

namespace {

// The whole of `digits` as a number, or -1.
long long wholeNumber(std::string_view digits) {
  long long number = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The number must use up the text: "12x" and an empty text both give -1, which the day and tier
  // ranges refuse.
  return error == std::errc() && end == digits.data() + digits.size() ? number : -1;
}

std::optional<LeaderboardCode> parseDaily(std::string_view rest) {
  const std::size_t tierAt = rest.find(".TIER.");
  const std::size_t typeAt = rest.find(".TYPE.");
  if (tierAt == std::string_view::npos || typeAt == std::string_view::npos || typeAt < tierAt) return std::nullopt;
  // For "20240315.TIER.2.TYPE.duel" tierAt is 8 and typeAt 15, so the tier is the 1 character at
  // 14 and the type starts at 21; 6 is the length of either marker.
  const long long day = wholeNumber(rest.substr(0, tierAt));
  // In ".TIER.TYPE." the markers share a dot and the length wraps around; substr then takes the
  // rest, which is no number, and the code is refused.
  const long long tier = wholeNumber(rest.substr(tierAt + 6, typeAt - tierAt - 6));
  return LeaderboardCode::dailyTierScores(day, tier, rest.substr(typeAt + 6));
}

}  // namespace

std::optional<LeaderboardCode> LeaderboardCode::parse(std::string_view text) {
  constexpr std::string_view kLevelPrefix = "HSL.LEVEL.";
  constexpr std::string_view kMapPrefix = "HLL.MAP.";
  constexpr std::string_view kDailyPrefix = "TDHSL.DAY.";
  constexpr std::string_view kPlatformPrefix = "PSL.";
  // This kind and the next need no spelling check: the text after the prefix goes into the code
  // unchanged.
  if (text.starts_with(kPlatformPrefix)) return platformScores(text.substr(kPlatformPrefix.size()));
  if (text.starts_with(kMapPrefix)) return highLevels(text.substr(kMapPrefix.size()));
  if (text.starts_with(kDailyPrefix)) {
    std::optional<LeaderboardCode> code = parseDaily(text.substr(kDailyPrefix.size()));
    // A tier written "02" is read as 2 and rebuilt as "2", so the texts differ and the code is
    // refused.
    if (code && code->code != text) return std::nullopt;
    return code;
  }
  // Codes made by dailyTiers end here too, as no branch takes their prefix.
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
