#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loot/LootDropTable.h"
#include "levels/kinds/BlockTreasureType.h"
#include "levels/rows/IExportable.h"

namespace carom {

class Command;

// A weighted set of treasures. Its line, "_dlsv1", id, then pairs of a treasure name and its
// weight, is written for the editor; no command reads it.
class LootSetMeta : public IExportable {
 public:
  LootSetMeta() = default;
  explicit LootSetMeta(const Command& line);

  std::string exportConfig(std::optional<std::string_view> withName = std::nullopt) override;
  static std::shared_ptr<LootSetMeta> makeCopy(LootSetMeta& source, std::string_view withName);

  // "none" for a table without chances.
  std::string newLootType();
  std::int32_t weightForType(BlockTreasureType treasure) const;
  std::int32_t weightForType(std::string_view treasure) const { return lootTable.weightForEntry(treasure); }
  const std::vector<std::string>& allTypeStrings() { return lootTable.allEntries(); }
  void updateItem(std::string_view key, std::int32_t points) { lootTable.updateEntry(key, points); }

  std::string itemID;
  LootDropTable lootTable;
};

}  // namespace carom
