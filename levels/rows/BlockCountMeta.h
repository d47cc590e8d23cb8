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

// How many blocks a generated row gets: weights for 1 to 7 blocks. Line: "defineBlockCount" /
// "_dbc", id, the seven weights.
class BlockCountMeta : public IExportable {
 public:
  static constexpr std::string_view kDefaultID = "defaultBlockCount_generated";

  // The built-in table for rows that name no known one: always 2 blocks.
  BlockCountMeta();
  explicit BlockCountMeta(const Command& line);

  std::string exportConfig(std::optional<std::string_view> withName = std::nullopt) override;
  static std::shared_ptr<BlockCountMeta> makeCopy(BlockCountMeta& source, std::string_view withName);

  // 1 for a table without chances; a repeat of the last draw is drawn once more.
  std::int32_t newBlockCount();
  std::int32_t weightForCount(std::int32_t count) const;
  void updateItem(std::string_view key, std::int32_t points) { countTable.updateEntry(key, points); }
  void resetCountTable() { countTable.resetBag(); }

  std::string itemID;
  LootDropTable countTable;
};

}  // namespace carom
