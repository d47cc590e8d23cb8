/*
 * Turns weighted entries into a loot table and presses the button whose name the table drops. The
 * table is built on first need through the virtual fillTable, so a subclass can change the entries
 * without touching the pressing.
 */
#include "devtools/tasks/AutotestLootButton.h"

namespace carom {

void AutotestLootButton::fillFrom(LootDropTable& table, const std::vector<LootEntry>& entries) {
  for (const LootEntry& entry : entries) table.addEntry(entry.lootKey, entry.lootPoints);
}

void AutotestLootButton::fillTable() {
  lootTable = std::make_unique<LootDropTable>();
  fillFrom(*lootTable, lootTableEntries);
}

void AutotestLootButton::ensureTable() {
  if (!lootTable) fillTable();
}

void AutotestLootButton::pickButton() {
  ensureTable();
  pressButtonWithName(lootTable->dropLoot(true));
}

void AutotestLootButton::queueTasks() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->queueWait();
  queue(&AutotestLootButton::pickButton);
  bot->queueWait();
}

void AutotestLootButton::fillActionList() {
  ensureTable();
  const Ref<AutotestLootButton> self(this);
  actions.emplace_back("Pick Button from Loot Table", [self] {
    if (self) self->pickButton();
  });
  // These entries skip the draw and ignore the weights. The key is copied into each action because
  // a subclass may replace the table before the action runs.
  for (const std::string& key : lootTable->allEntries()) {
    actions.emplace_back("[" + key + "]", [self, key] {
      if (self) self->pressButtonWithName(key);
    });
  }
}

}  // namespace carom
