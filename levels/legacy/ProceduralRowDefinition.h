#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/loot/LootDropTable.h"
#include "levels/kinds/BlockTreasureType.h"
#include "levels/rows/BlockMeta.h"

namespace carom {

class Command;

// A row definition of the older generator, carrying its own weight tables or explicit cells. Line
// fields: group, row id, difficulty, pick weight, weights of 2 to 7 blocks, of the seven columns, of
// twelve block kinds, of "loot", of ten treasures, then explicit cell texts.
class ProceduralRowDefinition {
 public:
  explicit ProceduralRowDefinition(const Command& line);

  void reset() { positionTable.resetBag(); }
  std::int32_t nextBlockCount();
  std::int32_t nextColumnPosition();
  BlockTreasureType nextBlockTreasure();
  // A blob or ooze met while blobs are counting down becomes a sliding ice block; one met at 0
  // stays and starts the countdown. The countdown carries only within the row.
  std::vector<BlockMeta> generateRow(std::int32_t ballCount, std::int32_t activeBlobCountdown);
  std::vector<BlockMeta> generateSpecificRow(std::int32_t activeBlobCountdown);

  std::string groupID;
  std::string rowID;
  std::int32_t difficulty = 0;
  std::int32_t lootWeight = 0;
  LootDropTable countTable;
  LootDropTable positionTable;
  LootDropTable typeTable;
  LootDropTable lootTable;
  std::vector<std::string> args;

 private:
  static void applyBlobRule(BlockMeta& meta, std::int32_t& blobCountdown);
};

}  // namespace carom
