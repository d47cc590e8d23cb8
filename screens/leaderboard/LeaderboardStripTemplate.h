#pragma once

#include <functional>

#include "platform/core/Vector.h"

namespace carom {

class LevelLeaderboardStrip;
class Transform;

// Builds a level's leaderboard strip (log-in prompt, loading dots, scrolling row of scores with its
// separator and template row) under a screen's card. Registers the rows' recipes.
class LeaderboardStripTemplate {
 public:
  static constexpr const char* kRowTemplate = "LeaderboardRow";
  // The rows' faces: the player's own, marked, and everyone else's.
  static constexpr const char* kOwnRowArt = "screens_score_row_me";
  static constexpr const char* kOtherRowArt = "screens_score_row";
  // The highest-level board's row ("LeaderboardLevelRow", a GameSparksLevelDisplay) and its faces.
  static constexpr const char* kLevelRowTemplate = "LeaderboardLevelRow";
  static constexpr const char* kOwnLevelRowArt = "screens_level_row_me";
  static constexpr const char* kOtherLevelRowArt = "screens_level_row";
  static void registerRow();
  // logInPressed runs when the player taps the log-in prompt.
  static LevelLeaderboardStrip* build(Transform* parent, Vector2 position, std::function<void()> logInPressed);
};

}  // namespace carom
