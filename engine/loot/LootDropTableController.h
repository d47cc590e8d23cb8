#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/AsciiCase.h"
#include "engine/loot/LootDropTable.h"
#include "engine/loot/LootDropTableChunkHolder.h"

namespace carom {

// The process-wide registry of named loot tables and chunked tables, filled by the configuration
// commands "lootEntry" and "chunkedLootEntry". Names are case-insensitive. An unknown name logs and
// answers "none" (a missing table), while an empty table answers "". Main thread only.
class LootDropTableController {
 public:
  static LootDropTableController& instance();

  // Starts from empty registries, then registers the two loot commands.
  void registerConfigsMethods();

  // Configuration handlers. A missing name or key, or points ≤ 0, add nothing and log why.
  void addLootEntry(std::optional<std::string_view> tableName, std::optional<std::string_view> lootKey,
                    std::int32_t points);
  void addChunkedLootEntry(std::optional<std::string_view> tableName, std::int32_t chunkValue,
                           std::optional<std::string_view> lootKey, std::int32_t weight);

  std::shared_ptr<LootDropTable> tableWithName(std::string_view tableName) const;
  void clearLootTable(std::string_view tableName);

  std::string dropLoot(std::string_view tableName);
  std::string dropLootFromBag(std::string_view tableName);
  void removeEntriesFromLootBag(std::string_view tableName, const std::vector<std::string>& keys);
  bool lootBagIsEmpty(std::string_view tableName);
  void resetBag(std::string_view tableName);
  // None (nullopt) for an unknown table.
  std::optional<std::vector<std::string>> allLootInTable(std::string_view tableName);
  std::optional<std::vector<std::string>> remainingLootInBag(std::string_view tableName);

  std::shared_ptr<LootDropTable> chunkedTableWithNameAndValue(std::string_view tableName, std::int32_t chunkValue);
  std::string dropChunkedLoot(std::string_view tableName, std::int32_t chunkValue);
  std::string dropChunkedLootFromBag(std::string_view tableName, std::int32_t chunkValue);
  void resetChunkedBag(std::string_view tableName, std::int32_t chunkValue);
  std::optional<std::vector<std::string>> allLootInChunkedTable(std::string_view tableName, std::int32_t chunkValue);

 private:
  LootDropTableController();
  std::shared_ptr<LootDropTable> bagTable(std::string_view tableName);
  std::shared_ptr<LootDropTable> chunkedTableOrLog(std::string_view tableName, std::int32_t chunkValue);

  template <class V>
  using NameMap = std::unordered_map<std::string, V, AsciiCaseHash, AsciiCaseEqual>;
  NameMap<std::shared_ptr<LootDropTable>> allTables_;
  NameMap<std::shared_ptr<LootDropTableChunkHolder>> chunkedTables_;
};

}  // namespace carom
