#pragma once

#include <memory>
#include <vector>

#include "devtools/bot/AutotestTask.h"
#include "engine/loot/LootDropTable.h"
#include "engine/loot/LootEntry.h"

namespace carom {

// Presses the buttons of its panel by weight: each press draws a button name from a loot table.
class AutotestLootButton : public AutotestTask {
 public:
  // Scene data: button names with their weights.
  std::vector<LootEntry> lootTableEntries;
  std::unique_ptr<LootDropTable> lootTable;

  void queueTasks() override;
  void fillActionList() override;
  virtual void pickButton();
  virtual void fillTable();

 protected:
  void ensureTable();
  static void fillFrom(LootDropTable& table, const std::vector<LootEntry>& entries);
};

}  // namespace carom
