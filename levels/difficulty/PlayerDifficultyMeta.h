#pragma once

#include "levels/difficulty/PlayerDifficulty.h"

namespace carom {

class Command;

// The board generator's parameters at one difficulty level, from a "definePlayerDifficulty" line:
// 1 level name (unknown names define normal), 2 ball drop adjust, 3 HP adjust, 4 extra blocks.
struct PlayerDifficultyMeta {
  explicit PlayerDifficultyMeta(const Command& line);

  PlayerDifficulty difficultyLevel = PlayerDifficulty::normal;
  // Multiplies each generated row's ball-crate counter increment.
  float ballDropAdjust = 0;
  // Multiplies block hit points at every level but normal.
  float normalHPAdjust = 0;
  // Added per row to a fractional counter; each whole one is an extra block.
  float extraBlocks = 0;
};

}  // namespace carom
