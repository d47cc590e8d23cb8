#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/loot/LootDropTable.h"
#include "levels/rows/IExportable.h"

namespace carom {

class Command;

// In which columns a generated row's blocks stand: weights for columns -3 to 3. Line:
// "defineBlockPositions" / "_dbp", id, the seven weights.
class BlockPositionsMeta : public IExportable {
 public:
  BlockPositionsMeta() = default;
  explicit BlockPositionsMeta(const Command& line);

  std::string exportConfig(std::optional<std::string_view> withName = std::nullopt) override;
  static std::shared_ptr<BlockPositionsMeta> makeCopy(BlockPositionsMeta& source, std::string_view withName);

  // A column drawn without replacement (the bag refills when empty); reset refills it first. 0 for
  // an empty table.
  std::int32_t newColumnPosition(bool reset);
  std::int32_t weightForPosition(std::int32_t position) const;
  void updateItem(std::string_view key, std::int32_t points) { positionTable.updateEntry(key, points); }
  void resetPositionTable() { positionTable.resetBag(); }

  std::string itemID;
  LootDropTable positionTable;
};

}  // namespace carom
