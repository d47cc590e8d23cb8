/*
 * Keeps a weighted table of treasure names, read from and written as pairs on one line, and draws
 * treasure names from it.
 */
#include "levels/rows/LootSetMeta.h"

#include "engine/commands/Command.h"
#include "levels/kinds/BlockTreasure.h"
#include "levels/rows/RowLineText.h"

namespace carom {

LootSetMeta::LootSetMeta(const Command& line) : itemID(RowLineText::textField(line, 1)) {
  // Names stand at even arguments from 2 on, each followed by its weight.
  for (int i = 2; i < line.argCount(); i += 2) lootTable.addEntry(RowLineText::textField(line, i), line.intForArg(i + 1));
}

std::string LootSetMeta::exportConfig(std::optional<std::string_view> withName) {
  std::vector<std::string> fields{"_dlsv1", RowLineText::nameFor(withName, itemID)};
  for (const auto& entry : lootTable.entries()) {
    // Treasures without a positive weight are left out of the line and so of any copy made from
    // it.
    if (entry->lootPoints <= 0) continue;
    fields.push_back(entry->lootKey);
    fields.push_back(std::to_string(entry->lootPoints));
  }
  return RowLineText::joinFields(fields);
}

std::shared_ptr<LootSetMeta> LootSetMeta::makeCopy(LootSetMeta& source, std::string_view withName) {
  return std::make_shared<LootSetMeta>(Command(source.exportConfig(withName), true, true, false));
}

// The empty table is caught before drawing, so the caller gets a treasure name in either case.
std::string LootSetMeta::newLootType() { return lootTable.tableIsEmpty() ? "none" : lootTable.dropLoot(true); }

std::int32_t LootSetMeta::weightForType(BlockTreasureType treasure) const {
  return lootTable.weightForEntry(BlockTreasure::levelDataName(treasure));
}

}  // namespace carom
