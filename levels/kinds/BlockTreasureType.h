#pragma once

#include <cstdint>

namespace carom {

// What a block carries and drops when destroyed. Values are part of stored level data.
enum class BlockTreasureType : std::int32_t {
  none = 0,
  ball_standard = 1,
  ball_gold = 2,
  ball_magic = 3,
  extra_life = 6,
  bomb = 7,
  exploding_box = 8,
  exploding_row = 9,
  exploding_column = 10,
  life = 12,
  megaScope = 13,
  score_x2 = 14,
  score_x4 = 15,
  damage_x2 = 16,
  damage_x4 = 17,
  collectable = 18,
  key = 19,
  gem = 21,
  pineapple = 22,
};

}  // namespace carom
