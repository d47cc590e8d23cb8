#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace carom {

class Command;

// One "defineAchievement" line. Columns are read lower-cased except the two platform ids, which
// keep their letter case. Missing integer columns read -99999; a missing reward or next link reads
// empty. `progress` is the run-time percentage (0..100) its handler writes.
struct AchievementDefinition {
  static constexpr const char* kCommand = "defineAchievement";
  static constexpr const char* kChainEnd = "none";

  AchievementDefinition() = default;
  explicit AchievementDefinition(const Command& line);

  std::string achievementID;
  std::string englishLoc;
  std::string flavorLocKey;
  std::string englishFlavor;
  std::string iconName;
  std::string behaviourKey;
  std::int32_t goalCount = 0;
  std::string reward;
  std::string nextAchievementInChain;
  std::int32_t chainNumber = 0;
  std::int32_t chainTotal = 0;
  std::string gpgsID;
  std::string steamID;
  std::vector<std::string> args;
  float progress = 0.0f;

  // Whether a next level is named (neither empty nor "none").
  bool hasNextInChain() const;
  // Why the id cannot be an achievement id: empty, or another owner's state key. None when it can.
  static std::optional<std::string> unusableID(const std::string& id);
};

}  // namespace carom
