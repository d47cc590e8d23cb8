#pragma once

#include <vector>

namespace carom {

class BallLauncher;
class LevelMeta;
class PlaytimeOverseer;

// The playfield's numbers as the HUD reads them, found without complaint when there is no level
// scene: the displays show their neutral state instead.
class HudDirector {
 public:
  static PlaytimeOverseer* director();
  // The director's current level; none without a director or a level.
  static const LevelMeta* level();
  static BallLauncher* launcher();
  // The score needed for each of the level's stars, first star first.
  static std::vector<int> starThresholds(const LevelMeta& level);
};

}  // namespace carom
