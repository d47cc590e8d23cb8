#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsRecord.h"

namespace carom {

// The values many events share, read at the moment of the call from the director, the level
// catalogue, the device preferences and the installed readings. Main thread only.
class AnalyticsGameValues {
 public:
  static constexpr const char* kMainMap = "main";

  // None where the controller behind the value does not exist.
  static std::optional<std::int32_t> coinBalance();
  static std::optional<std::int32_t> heartBalance();
  static std::optional<std::int32_t> maxLevel();
  static std::optional<std::int32_t> powerups();

  static std::int32_t openCount();
  static std::int32_t winStreak();
  static std::int32_t continuesUsed();
  static std::int32_t powerupsUsedThisLevel();
  // The compound id of the director's current level, or "0".
  static std::string currentLevelID();
  // While a level is being played and not yet complete, its compound id without the revision; else "0".
  static std::string playingLevelIDWithoutRevision();
  // The objective's completed fraction in [0, 1], to two decimals.
  static float objectiveFraction();
  static bool forwardAimStyle();
  // Whether the level has been completed more than once.
  static bool levelCompletedBefore(int levelNumber, std::string_view revision, std::string_view mapID);

  // "coin_balance", "heart_bal", "max_level", "powerups": 0 for a missing controller, or, with
  // `optional`, no value.
  static void setBalances(AnalyticsRecord& record, bool optional = false);
};

}  // namespace carom
