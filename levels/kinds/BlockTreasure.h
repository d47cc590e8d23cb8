#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"

namespace carom {

// The fixed facts about treasures: their level-data names and the block kind that carries each.
class BlockTreasure {
 public:
  // Level-data name to treasure, exact and case-sensitive; "ball_sharp" is a second name of ball_gold.
  static const std::unordered_map<std::string, BlockTreasureType>& blockTreasureTypeMap();

  // The treasure named by raw, else defaultType; never logs.
  static BlockTreasureType fastParseBlockTreasure(std::string_view raw, BlockTreasureType defaultType);
  // A null text is a miss too.
  static BlockTreasureType fastParseBlockTreasure(const char* raw, BlockTreasureType defaultType);
  // The kind a block turns into when it receives the treasure; none for values without a carrier.
  static BlockType blockForTreasure(BlockTreasureType treasure);
  // The member name ("megaScope"); the number for unnamed values.
  static std::string memberName(BlockTreasureType treasure);
  // The level-data name ("megascope").
  static std::string levelDataName(BlockTreasureType treasure);
};

}  // namespace carom
