#pragma once

namespace carom {

class LevelMeta;

// The map screen's pattern drop after a level: the pattern defined for the level (a random one for
// "pattern_unlock") is queued for its reveal unless the player owns it already; the tutorial's first
// pattern also brings the ingredients it needs.
class CraftingMapUnlocks {
 public:
  // True when a pattern dropped (its reveal is then due).
  static bool tryLevelPatternDrop(const LevelMeta* lastLevelPlayed);
};

}  // namespace carom
